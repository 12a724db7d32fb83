/*
 * Runs the transfer screen: a panel of four rows for the merchant, the amount, its yuan equivalent
 * and the cached coin balance, then the transfer rules and a pay button. Each edit of the amount
 * refreshes the yuan row. A tap first checks that the amount is a positive whole number, and only
 * then sends it with its yuan text, with the pay button taken as a one-tap hold. An accepted
 * answer passes the amount to VekCurrency::paid, shows the balance it returns, if any, and pops
 * the screen.
 */
#include "TransferPaymentViewController.h"

#include "BusinessModel.h"
#include "CommerceViews.h"
#include "app/BaseInfo.h"
#include "app/VekCurrency.h"
#include "app/Views.h"
#include "net/Envelope.h"
#include "platform/AlertView.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/LooseValue.h"
#include "platform/NavigationController.h"
#include "platform/ScrollView.h"
#include "platform/StateButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace {
const QColor kRed(212, 77, 60);
} // namespace

TransferPaymentViewController::TransferPaymentViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("转账支付"));
}

void TransferPaymentViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    const int W = Device::screenWidth();
    const int H = Device::screenHeight();
    QWidget *plane = contentView()->contentWidget();

    QWidget *panel = Views::panel(plane, QRectF(0, 0, W, 158), Qt::white, QStringLiteral("transferPanel"));
    const QStringList titles{QStringLiteral("转入商家"), QStringLiteral("转账金额"),
                             QStringLiteral("等值人民币"), QStringLiteral("您的存款")};
    // Row k's divider is at 39k (39, 78, 117, 156) and its title 27 points above it, so titles
    // land at 12, 51, 90 and 129, the same heights as the value labels.
    for (int k = 1; k <= 4; ++k) {
        Views::line(panel, QRectF(0, 39 * k, W, 1), CommerceViews::lineGrey());
        Views::label(panel, QRectF(18, 39 * k - 27, 70, 14), titles.at(k - 1), 14, Qt::black);
    }
    Views::label(panel, QRectF(W - 210, 12, 200, 14), m_businessName, 13, CommerceViews::lightGrey(), 2,
                 QStringLiteral("businessName"));
    m_textFiled =
        BaseInfo::textFieldWithFrame(QRectF(W - 240, 46, 200, 25), 13, Qt::black, 2, QString(), QColor());
    m_textFiled->setParent(panel);
    m_textFiled->setObjectName(QStringLiteral("textFiled"));
    m_textFiled->show();
    connect(m_textFiled, &QLineEdit::textChanged, this, [this] { textChangeValue(); });
    Views::label(panel, QRectF(W - 40, 51, 30, 14), QStringLiteral("Vek币"), 13, kRed, 2);
    m_RMBLa =
        Views::label(panel, QRectF(W - 210, 90, 200, 14), QString(), 13, kRed, 2, QStringLiteral("RMBLa"));
    m_vekMoneyLab = Views::label(panel, QRectF(W - 160, 129, 150, 14), QString(), 13, kRed, 2,
                                 QStringLiteral("vekMoneyLab"));
    showBalance();
    m_textFiled->setFocus();

    CommerceViews::transferRules(plane, 168, W);

    StateButton *pay =
        CommerceViews::wideButton(plane, QRectF(10, H - 139, W - 20, 40), QStringLiteral("立即转账"), 15,
                                  QStringLiteral("redBtn_normal"), QStringLiteral("immediateBtnClick"));
    connect(pay, &QPushButton::clicked, this, [this] { immediateBtnClick(); });
    m_payButton = pay;
}

void TransferPaymentViewController::viewWillAppear(bool animated)
{
    BVBaseViewController::viewWillAppear(animated);
    // Coins spent on a screen above, or on another tab, show when this one is in front again.
    showBalance();
}

void TransferPaymentViewController::showBalance()
{
    m_vekMoneyLab->setText(QStringLiteral("%1Vek币").arg(BusinessModel::describe(VekCurrency::cached())));
}

QString TransferPaymentViewController::yuanText(const QString &coins)
{
    return VekCurrency::yuanText(LooseValue::leadingInteger(coins));
}

bool TransferPaymentViewController::isValidAmount(const QString &coins)
{
    // toLongLong rejects text that overflows a 64-bit integer, and the pattern rejects signs,
    // spaces, leading zeros and zero itself: "0" and "007" fail, while "700" passes.
    static const QRegularExpression whole(QStringLiteral("^[1-9][0-9]*$"));
    bool ok = false;
    coins.toLongLong(&ok);
    return ok && whole.match(coins).hasMatch();
}

void TransferPaymentViewController::textChangeValue()
{
    const QString text = m_textFiled->text();
    // When LooseValue::integer reads the text as 0, the yuan row is blanked rather than showing a
    // zero amount.
    if (LooseValue::integer(text) == 0) {
        m_RMBLa->setText(QString());
        return;
    }
    // yuanText converts through LooseValue::leadingInteger, not isValidAmount, so this preview can
    // show for text that the pay check still refuses.
    m_RMBLa->setText(yuanText(text) + QStringLiteral("元"));
}

void TransferPaymentViewController::immediateBtnClick()
{
    requestDirectPay();
}

void TransferPaymentViewController::requestDirectPay()
{
    const QString amount = m_textFiled->text();
    // Only whole coins leave the phone: "-500", "1e3", "12abc" or nothing at all would ask the back end
    // to move an amount the member never meant.
    if (!isValidAmount(amount)) {
        AlertView::show(QStringLiteral("温馨提示"), QStringLiteral("请输入正确的转账金额"),
                        QStringLiteral("OK"));
        return;
    }
    const QString memberId = CurrentMember::id();
    // The tap is taken only after validation, so a refused amount leaves the button usable.
    const OneTap tap = OneTap::take(m_payButton);
    BVNetwokAPI::directPayWithUserID(
        memberId, BusinessModel::describe(m_businessId), amount, yuanText(amount),
        reply(tap, &TransferPaymentViewController::directPayDone, amount), ignoreFailure(tap), true);
}

void TransferPaymentViewController::directPayDone(const QVariant &answer, const QString &amount)
{
    const Envelope envelope(answer);
    // A status of 0 shows the message and stops before the ok check, so the balance and the screen
    // stay as they are.
    if (envelope.status() == 0) {
        showHUDWithString(envelope.msg());
        return;
    }
    if (!envelope.ok())
        return;
    showHUDWithString(envelope.msg());
    // The balance label is set only when paid returns a value; otherwise it keeps its old text.
    // The screen is popped either way.
    if (const std::optional<qint64> balance = VekCurrency::paid(amount.toLongLong()))
        m_vekMoneyLab->setText(QString::number(*balance));
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}
