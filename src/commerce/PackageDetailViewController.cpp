/*
 * Shows one package: a picture carousel, its name and details, its price in yuan and in Vek币, and
 * the member's cached coin balance, with a share sheet and a pay button. viewDidLoad builds the
 * fixed layout and then fills it from m_dic. The balance is read again each time the page appears.
 * Paying compares two numbers read back from the labels and, if the balance covers the price,
 * pushes ConfirmPayViewController with the same package and business name.
 */
#include "PackageDetailViewController.h"

#include "BusinessModel.h"
#include "CommerceViews.h"
#include "ConfirmPayViewController.h"
#include "PackageModel.h"
#include "app/ShareView.h"
#include "app/VekCurrency.h"
#include "app/Views.h"
#include "platform/AlertView.h"
#include "platform/Device.h"
#include "platform/LooseValue.h"
#include "platform/NavigationController.h"
#include "platform/ScrollView.h"
#include "platform/StateButton.h"

#include <QLabel>

namespace {
// Caption grey, red for the value in yuan, and green for the two coin figures.
const QColor kGrey(128, 128, 128);
const QColor kRed(212, 77, 60);
const QColor kGreen(29, 194, 117);
} // namespace

PackageDetailViewController::PackageDetailViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("套餐详情"));
}

void PackageDetailViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    const int W = Device::screenWidth();
    const int H = Device::screenHeight();

    StateButton *share = CommerceViews::barImageButton(QStringLiteral("share"), QString(), QSize(43, 43),
                                                       QMargins(20, 10, 0, 10), QStringLiteral("shareButton"),
                                                       QStringLiteral("分享"));
    connect(share, &QPushButton::clicked, this, [this] { rightNavItemClick(); });
    setRightBarButton(share);

    // The detail block, the pay button and the carousel all sit on this same content widget.
    QWidget *plane = contentView()->contentWidget();
    QWidget *block = Views::panel(plane, QRectF(0, 190, W, 248), Qt::white, QStringLiteral("detailBlock"));
    m_nameLabel = Views::label(block, QRectF(10, 10, W - 20, 13), QString(), 13, Qt::black, 0,
                               QStringLiteral("packageName"));
    Views::line(block, QRectF(10, 32, W - 20, 1), CommerceViews::lineGrey());
    m_detailsLabel = Views::label(block, QRectF(10, 41, W - 20, 72), QString(), 11,
                                  CommerceViews::lightGrey(), 0, QStringLiteral("packageDetails"));
    m_detailsLabel->setWordWrap(true);
    m_detailsLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Views::line(block, QRectF(10, 122, W - 20, 1), CommerceViews::lineGrey());
    const QStringList icons{QStringLiteral("swastika2"), QStringLiteral("swastika1"), QStringLiteral("vek")};
    const QStringList captions{QStringLiteral("套餐价值:"), QStringLiteral("Vek币购买:"),
                               QStringLiteral("您的Vek币:")};
    const QStringList names{QStringLiteral("packageValue"), QStringLiteral("packageCoins"),
                            QStringLiteral("memberBalance")};
    // Three rows 32 points apart, starting at y 137. m_values gets its labels in this order, so
    // index 0 is the value, 1 the coin price and 2 the balance, and showBalance and payBtn depend
    // on that order.
    for (int k = 0; k < 3; ++k) {
        const double y = 137 + 32 * k;
        // The coin row's icon is square; the other two rows use an 18 by 12 icon.
        Views::icon(block, k == 1 ? QRectF(83, y, 16, 16) : QRectF(83, y, 18, 12), icons.at(k));
        Views::label(block, QRectF(106, y, 65, 14), captions.at(k), 14, kGrey);
        m_values.append(Views::label(block, QRectF(195, y, 150, 14), QString(), 14, k == 0 ? kRed : kGreen, 0,
                                     names.at(k)));
    }
    Views::icon(block, QRectF(10, 228, 16, 12), QStringLiteral("warming"));
    Views::label(block, QRectF(30, 228, 200, 12), QStringLiteral("10,000元Vek币等值于1元人民币"), 11,
                 CommerceViews::lightGrey());

    StateButton *pay =
        CommerceViews::wideButton(plane, QRectF(10, H - 116, W - 20, 42), QStringLiteral("Vek币全额支付"), 15,
                                  QStringLiteral("normalBtn"), QStringLiteral("payBtn"));
    connect(pay, &QPushButton::clicked, this, [this] { payBtn(); });

    // Covers the whole screen but stays hidden until the share button shows it.
    m_shareView = new ShareView(QRect(0, 0, W, H), view());
    m_shareView->hide();

    // Filled only after every label exists, because both calls write into m_values.
    updateSubviewsWithData(m_dic);
    showBalance();
}

void PackageDetailViewController::viewWillAppear(bool animated)
{
    BVBaseViewController::viewWillAppear(animated);
    // Back from a purchase (or from coins spent on another tab) the balance is
    // the one left, and the pay button checks the price against that one.
    showBalance();
}

void PackageDetailViewController::showBalance()
{
    // Keeps the balance in m_vekNumber as well as showing it.
    m_vekNumber = VekCurrency::cached();
    m_values.at(2)->setText(QStringLiteral("%1Vek币").arg(BusinessModel::describe(m_vekNumber)));
}

void PackageDetailViewController::updateSubviewsWithData(const QVariantMap &package)
{
    const QVariant name = package.value(PackageModel::Name);
    // A blank name or blank details leave the label as it was, while both price labels are written
    // every time.
    if (!BusinessModel::isBlank(name))
        m_nameLabel->setText(BusinessModel::describe(name));
    const QVariant details = package.value(PackageModel::Details);
    if (!BusinessModel::isBlank(details)) {
        // Five points between the lines; the text itself stays text.
        QString html = BusinessModel::describe(details).toHtmlEscaped();
        // Rich text ignores plain line breaks, so each newline becomes <br>, after escaping so the
        // text's own characters are not read as markup.
        html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        m_detailsLabel->setTextFormat(Qt::RichText);
        m_detailsLabel->setText(
            QStringLiteral("<div style=\"-qt-line-height-type:line-distance; line-height:5px;\">%1</div>")
                .arg(html));
    }
    m_values.at(0)->setText(
        QStringLiteral("%1元").arg(BusinessModel::describe(package.value(PackageModel::Price))));
    // The coin price comes from PackageModel::coinPrice, not from the stored price field.
    m_values.at(1)->setText(QStringLiteral("%1Vek币").arg(PackageModel::coinPrice(package)));
    QStringList pictures;
    // Non-blank pictures in SrcOne to SrcFour order, with blanks skipped, so two filled keys give
    // a two-image carousel.
    for (const QString &key :
         {PackageModel::SrcOne, PackageModel::SrcTwo, PackageModel::SrcThree, PackageModel::SrcFour})
        if (!BusinessModel::isBlank(package.value(key)))
            pictures.append(BusinessModel::describe(package.value(key)));
    m_imageArray = pictures;
    // With no pictures, any earlier carousel stays as it is.
    if (!pictures.isEmpty())
        topViewWithArr(pictures);
}

void PackageDetailViewController::topViewWithArr(const QStringList &pictures)
{
    // deleteLater removes the old carousel once control returns to the event loop, after the new
    // one has taken its place.
    if (m_carousel)
        m_carousel->deleteLater();
    m_carousel = new EScrollerView(QRect(0, 0, 320, 180), pictures, {}, contentView()->contentWidget());
    m_carousel->setDelegate(this);
    m_carousel->show();
}

void PackageDetailViewController::payBtn()
{
    // Both numbers are read back from the label texts, so the check uses the balance and price
    // shown on screen.
    const qint64 balance = LooseValue::integer(m_values.at(2)->text());
    const qint64 price = LooseValue::integer(m_values.at(1)->text());
    // An equal balance is enough to pay; only a smaller balance brings up the alert.
    if (balance < price) {
        AlertView::show(QStringLiteral("温馨提示"), QStringLiteral("您的Vek币金额不足！"),
                        QStringLiteral("OK"));
        return;
    }
    auto *confirm = new ConfirmPayViewController;
    // The confirm page gets the same business name and package map that this page shows.
    confirm->setBusinessName(m_businessName);
    confirm->setDic(m_dic);
    navigationController()->pushViewController(confirm, true);
}

void PackageDetailViewController::rightNavItemClick()
{
    // Shown and raised above the rest of the page.
    m_shareView->setHidden(false);
    m_shareView->raise();
}
