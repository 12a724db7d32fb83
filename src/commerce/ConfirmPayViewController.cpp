/*
 * Builds the confirm-pay screen: an order block read from the package map, a quantity block with
 * plus, minus and a field, the rules and the pay button. setBusinessName and setDic must come
 * before viewDidLoad, since the labels read them only once. Every quantity change ends in
 * updateTotals, which recomputes through PackageModel::totals and stores the coin and yuan strings
 * that requestDirectPay later sends. A tap on pay takes a OneTap hold on the button; a new amount
 * gives it back. An accepted answer lowers the cached balance through VekCurrency::paid.
 */
#include "ConfirmPayViewController.h"

#include "BusinessModel.h"
#include "CommerceViews.h"
#include "PackageModel.h"
#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "app/VekCurrency.h"
#include "app/Views.h"
#include "net/Envelope.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/LooseValue.h"
#include "platform/ScrollView.h"
#include "platform/StateButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {
// File-local colours: red for the totals, grey for the row separators.
const QColor kRed(212, 77, 60);
const QColor kSeparator = QColor::fromRgbF(0.89, 0.89, 0.89);
} // namespace

ConfirmPayViewController::ConfirmPayViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("确认支付"));
}

void ConfirmPayViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    const int W = Device::screenWidth();
    const int H = Device::screenHeight();
    QWidget *plane = contentView()->contentWidget();

    // Rows are 39 apart: titles sit at y 11, 50 and 89, with separators at 38 and 77 between them.
    QWidget *first = Views::panel(plane, QRectF(0, 0, W, 118), Qt::white, QStringLiteral("orderBlock"));
    const QStringList titles{QStringLiteral("商家"), QStringLiteral("套餐"), QStringLiteral("单价")};
    for (int k = 0; k < 3; ++k)
        Views::label(first, QRectF(17, 39 * k + 11, 50, 15), titles.at(k), 13, Qt::black);
    Views::line(first, QRectF(0, 38, W, 0.5), kSeparator);
    Views::line(first, QRectF(0, 77, W, 0.5), kSeparator);
    Views::label(first, QRectF(W - 210, 12, 200, 15), m_businessName, 12, CommerceViews::lightGrey(), 2,
                 QStringLiteral("businessName"));
    Views::label(first, QRectF(W - 210, 51, 200, 15),
                 BusinessModel::describe(m_dic.value(PackageModel::Name)), 12, CommerceViews::lightGrey(), 2,
                 QStringLiteral("packageName"));
    // Kept so unitPriceLabel() can hand it out; the price comes from the same map the totals use.
    m_unitLabel = Views::label(first, QRectF(W - 210, 90, 200, 15),
                               PackageModel::unitPriceText(PackageModel::coinPrice(m_dic)), 14, Qt::red, 2,
                               QStringLiteral("unitPrice"));

    QWidget *second = Views::panel(plane, QRectF(0, 128, W, 118), Qt::white, QStringLiteral("totalBlock"));
    const QStringList second_titles{QStringLiteral("数量"), QStringLiteral("总金额"),
                                    QStringLiteral("等值人民币")};
    for (int k = 0; k < 3; ++k)
        Views::label(second, QRectF(17, 39 * k + 11, 120, 15), second_titles.at(k), 13, Qt::black);
    Views::line(second, QRectF(0, 38, W, 0.5), kSeparator);
    Views::line(second, QRectF(0, 77, W, 0.5), kSeparator);
    // A 38x38 button with margins of 8 draws a 22x22 picture; plus sits at W-132, the 39-wide
    // field at W-91 and minus at W-48.
    StateButton *plus =
        CommerceViews::barImageButton(QStringLiteral("addd"), QString(), QSize(38, 38), QMargins(8, 8, 8, 8),
                                      QStringLiteral("addBtn"), QStringLiteral("加一份"));
    plus->setParent(second);
    plus->move(W - 132, 0);
    plus->show();
    connect(plus, &QPushButton::clicked, this, [this] { addBtn(); });
    StateButton *minus = CommerceViews::barImageButton(
        QStringLiteral("subtraction"), QString(), QSize(38, 38), QMargins(8, 8, 8, 8),
        QStringLiteral("subtractionBtn"), QStringLiteral("减一份"));
    minus->setParent(second);
    minus->move(W - 48, 0);
    minus->show();
    connect(minus, &QPushButton::clicked, this, [this] { subtractionBtn(); });
    m_numTF = BaseInfo::textFieldWithFrame(QRectF(W - 91, 7, 39, 24), 14, Qt::black, 1, QString(), QColor());
    m_numTF->setParent(second);
    m_numTF->setObjectName(QStringLiteral("numTF"));
    m_numTF->setText(QStringLiteral("1"));
    // Accepts 1 to 9999: a leading 1–9 and up to three more digits, so zero and leading zeros
    // cannot be typed, and the upper end matches kMaxQuantity; the field can still be emptied.
    m_numTF->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9][0-9]{0,3}")), m_numTF));
    m_numTF->show();
    // Each keystroke recomputes the totals, so the strings sent always follow the field.
    connect(m_numTF, &QLineEdit::textChanged, this, [this] { quantityEdited(); });
    connect(m_numTF, &QLineEdit::editingFinished, this, [this] {
        // A cleared field means one package, and says so.
        if (m_numTF->text().isEmpty())
            m_numTF->setText(QStringLiteral("1"));
    });
    m_sumLa =
        Views::label(second, QRectF(W - 210, 51, 200, 15), QString(), 12, kRed, 2, QStringLiteral("sumLa"));
    m_RMBLa =
        Views::label(second, QRectF(W - 210, 90, 200, 15), QString(), 12, kRed, 2, QStringLiteral("RMBLa"));
    // Totals for one package are set before any tap, so the labels and both strings are filled
    // from the start.
    updateTotals(1);

    CommerceViews::rulesBlock(plane, 256, W, QStringLiteral("Korvel支付规则"),
                              {QStringLiteral("1)订购套餐必须使用Vek币全额支付"),
                               QStringLiteral("2)套餐一旦订购不能退回"),
                               QStringLiteral("3)支付成功后，您可以凭订单的消费码到点消费"),
                               QStringLiteral("4)10,000Vek币等值于1元人民币")});

    StateButton *pay =
        CommerceViews::wideButton(plane, QRectF(10, H - 139, W - 20, 40), QStringLiteral("立即支付"), 15,
                                  QStringLiteral("redBtn_normal"), QStringLiteral("immediateClick"));
    connect(pay, &QPushButton::clicked, this, [this] { immediateClick(); });
    // Held so a purchase can take its one-tap hold on this button.
    m_payButton = pay;
}

void ConfirmPayViewController::updateTotals(qint64 quantity)
{
    const PackageModel::Totals t = PackageModel::totals(PackageModel::coinPrice(m_dic), quantity);
    m_sumLa->setText(t.sumText);
    m_RMBLa->setText(t.rmbText);
    // Another amount is another purchase: the pay button may send it.
    if (m_purchase && t.vekString != m_vekStr)
        m_purchase->giveBack();
    m_vekStr = t.vekString;
    m_RMBStr = t.rmbString;
}

void ConfirmPayViewController::quantityEdited()
{
    // Anything below 1, a cleared field included, is priced as one package.
    const qint64 q = LooseValue::integer(m_numTF->text());
    updateTotals(qMax<qint64>(1, q));
}

void ConfirmPayViewController::addBtn()
{
    // Adds one, then clamps to 1..9999: "9999" stays 9999 and a cleared field becomes 1.
    const qint64 q = qMin<qint64>(kMaxQuantity, qMax<qint64>(1, LooseValue::integer(m_numTF->text()) + 1));
    m_numTF->setText(QString::number(q));
    updateTotals(q);
}

void ConfirmPayViewController::subtractionBtn()
{
    const qint64 q = LooseValue::integer(m_numTF->text());
    // At 1 or below the button does nothing, so it never takes the quantity under 1.
    if (q <= 1)
        return;
    m_numTF->setText(QString::number(q - 1));
    updateTotals(q - 1);
}

void ConfirmPayViewController::immediateClick()
{
    // The totals already stand for one package here, since quantityEdited counts an empty field as
    // 1.
    if (m_numTF->text().isEmpty())
        m_numTF->setText(QStringLiteral("1"));
    requestDirectPay();
}

void ConfirmPayViewController::requestDirectPay()
{
    const QString memberId = CurrentMember::id();
    // Bought, the same purchase is not sent again from this screen; refused, it may be.
    m_purchase = OneTap::take(m_payButton);
    // The business id comes from the map's Business key; the coin string goes along to the reply,
    // so the balance is lowered by the amount sent even if the field changes before the answer.
    BVNetwokAPI::directPayWithUserID(memberId, BusinessModel::describe(m_dic.value(PackageModel::Business)),
                                     m_vekStr, m_RMBStr,
                                     reply(*m_purchase, &ConfirmPayViewController::directPayDone, m_vekStr),
                                     ignoreFailure(*m_purchase), true);
}

void ConfirmPayViewController::directPayDone(const QVariant &answer, const QString &coins)
{
    const Envelope envelope(answer);
    // Only statuses 1 and 0 show their message; any other status shows nothing.
    if (envelope.status() == 1 || envelope.status() == 0)
        showHUDWithString(envelope.msg());
    // The coins are gone as surely as a transfer's: the cached balance says so,
    // and every screen showing it reads it when it is in front again.
    if (envelope.ok())
        VekCurrency::paid(coins.toLongLong());
}
