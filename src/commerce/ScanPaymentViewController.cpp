/*
 * Pays a scanned merchant order in Vek coins. viewDidLoad parses the code text, which must be set
 * before load, into m_code. It builds a five-row panel (merchant, bill, an amount field, its yuan
 * equivalent, the cached balance), then the transfer rules and the pay button. Typing refreshes
 * the yuan row, and leaving the field warns when the amount exceeds the bill. payAction checks the
 * code and the amount, then sends the request, and payDone lowers the stored balance and returns
 * to the root.
 */
#include "ScanPaymentViewController.h"

#include "BusinessModel.h"
#include "CommerceViews.h"
#include "TransferPaymentViewController.h"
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

namespace {
const QColor kRed(212, 77, 60);
} // namespace

ScanPaymentViewController::ScanPaymentViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("扫码支付"));
}

void ScanPaymentViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    // The code is parsed once, so a setCodeStr call after load does not reach m_code.
    m_code = OrderCode::parse(m_codeStr);
    const int W = Device::screenWidth();
    const int H = Device::screenHeight();
    QWidget *plane = contentView()->contentWidget();

    QWidget *panel = Views::panel(plane, QRectF(0, 0, W, 198), Qt::white, QStringLiteral("payPanel"));
    const QStringList titles{QStringLiteral("转入商家"), QStringLiteral("账单金额"),
                             QStringLiteral("转账金额"), QStringLiteral("等值人民币"),
                             QStringLiteral("您的存款")};
    const QStringList names{QStringLiteral("merchantName"), QStringLiteral("billAmount"), QString(),
                            QStringLiteral("yuanAmount"), QStringLiteral("balance")};
    const QStringList texts{m_code.merchantName(), QString::number(m_code.bill()), QString(), QString(),
                            QString()};
    // Row k sits at y 39·k, with its title 27 points above the row's line. For example, row 2's
    // title is at y 51 and its line at 78.
    for (int k = 1; k <= 5; ++k) {
        Views::line(panel, QRectF(0, 39 * k, W, 1), CommerceViews::lineGrey());
        Views::label(panel, QRectF(18, 39 * k - 27, 70, 14), titles.at(k - 1), 14, Qt::black);
        if (k == 3) {
            // Row 3 holds the amount field instead of a label; the null keeps m_values indexed by
            // row minus one.
            m_values.append(nullptr);
            continue;
        }
        // The merchant row is grey and the amount rows are red. The names give the labels object
        // names.
        m_values.append(Views::label(panel, QRectF(W - 210, 39 * k - 27, 200, 14), texts.at(k - 1), 13,
                                     k == 1 ? CommerceViews::lightGrey() : kRed, 2, names.at(k - 1)));
    }
    // The field sits in row 3, whose title is at y 90, with the "Vek币" unit just to its right.
    m_amountField =
        BaseInfo::textFieldWithFrame(QRectF(W - 105, 85, 65, 25), 13, Qt::black, 1, QString(), QColor());
    m_amountField->setParent(panel);
    m_amountField->setObjectName(QStringLiteral("amountField"));
    m_amountField->setAccessibleName(QStringLiteral("转账金额"));
    m_amountField->show();
    connect(m_amountField, &QLineEdit::textChanged, this, [this] { inputAction(); });
    connect(m_amountField, &QLineEdit::editingFinished, this, [this] { textFieldDidEndEditing(); });
    Views::label(panel, QRectF(W - 40, 90, 30, 14), QStringLiteral("Vek币"), 13, kRed, 2);

    CommerceViews::transferRules(plane, 208, W);

    StateButton *pay =
        CommerceViews::wideButton(plane, QRectF(10, H - 139, W - 20, 40), QStringLiteral("立即转账"), 15,
                                  QStringLiteral("redBtn_normal"), QStringLiteral("payAction"));
    connect(pay, &QPushButton::clicked, this, [this] { payAction(); });
    m_payButton = pay;
    showBalance();
}

void ScanPaymentViewController::viewWillAppear(bool animated)
{
    BVBaseViewController::viewWillAppear(animated);
    showBalance();
}

void ScanPaymentViewController::showBalance()
{
    // Coins spent elsewhere while this screen waited beneath show when it is in front again.
    balanceLabel()->setText(BusinessModel::describe(VekCurrency::cached()));
}

void ScanPaymentViewController::inputAction()
{
    // Recomputed on every keystroke, including partial or invalid input.
    yuanLabel()->setText(TransferPaymentViewController::yuanText(m_amountField->text()) +
                         QStringLiteral("元"));
}

void ScanPaymentViewController::textFieldDidEndEditing()
{
    // This only warns; payAction repeats the bill check before anything is sent.
    if (LooseValue::integer(m_amountField->text()) > m_code.bill())
        warn(QStringLiteral("您输入的金额不能超过订单金额"));
}

void ScanPaymentViewController::warn(const QString &message)
{
    // Leaving the field and tapping pay in one touch must not stack the same warning twice.
    if (m_warning && m_warning->message() == message)
        return;
    m_warning = AlertView::show(QStringLiteral("温馨提示"), message, QStringLiteral("OK"));
}

void ScanPaymentViewController::payAction()
{
    // An unreadable code blocks payment before the amount is even looked at.
    if (!m_code.isValid()) {
        AlertView::show(QStringLiteral("提示"), QStringLiteral("二维码无效"), QStringLiteral("确认"));
        return;
    }
    const QString amount = m_amountField->text();
    // Whole coins, no more than the bill: the member pays what the merchant asked, not a typo.
    if (!TransferPaymentViewController::isValidAmount(amount)) {
        warn(QStringLiteral("请输入正确的转账金额"));
        return;
    }
    // This runs only after isValidAmount passes. With a bill of 100, "150" warns and "100" goes
    // through.
    if (amount.toLongLong() > m_code.bill()) {
        warn(QStringLiteral("您输入的金额不能超过订单金额"));
        return;
    }
    const QString memberId = CurrentMember::id();
    requestScanCodePayWithBusinessId(m_code.merchantId(), memberId, amount, m_code.orderId());
}

void ScanPaymentViewController::requestScanCodePayWithBusinessId(const QString &businessId,
                                                                 const QString &memberId,
                                                                 const QString &vekMoney,
                                                                 const QString &orderId)
{
    // vekMoney goes to the request and on to payDone, so the shown balance is lowered by exactly
    // the amount sent.
    const OneTap tap = OneTap::take(m_payButton);
    BVNetwokAPI::scanCodePayWithBusinessId(businessId, memberId, vekMoney, orderId,
                                           reply(tap, &ScanPaymentViewController::payDone, vekMoney),
                                           ignoreFailure(tap), true);
}

void ScanPaymentViewController::payDone(const QVariant &answer, const QString &amount)
{
    const Envelope envelope(answer);
    // On a failed answer the server's message is shown and the screen stays, with the balance
    // unchanged.
    if (!envelope.ok()) {
        showHUDWithString(envelope.msg());
        return;
    }
    showHUDWithString(QStringLiteral("支付成功!"));
    // The balance shown is the one stored, lowered; with none stored, none is made up.
    if (const std::optional<qint64> left = VekCurrency::paid(amount.toLongLong()))
        balanceLabel()->setText(QString::number(*left));
    // Popping to the root also leaves the scanner screen beneath this one, whose reading was
    // already stopped.
    if (NavigationController *nav = navigationController())
        nav->popToRootViewControllerAnimated(true);
}
