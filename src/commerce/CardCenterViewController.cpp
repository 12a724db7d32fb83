/*
 * Builds the recharge screen: a balance band, the rules, an amount field, a live coin preview, the
 * payment method choice and a confirm button. The validator only admits amounts that
 * isAcceptableAmount passes. Confirm takes the button through OneTap and asks the back end for an
 * order number. orderDone checks that number, and appPayWitMoney checks the number and the amount
 * again, signs the order string and hands it to the payment kit. On the failure paths orderDone
 * sees, the button is given back. The balance label starts from vekMoney and changes on appear
 * only when the cached balance has moved.
 */
#include "CardCenterViewController.h"

#include "AlipayHandler.h"
#include "BusinessModel.h"
#include "CommerceLog.h"
#include "CommerceViews.h"
#include "PaymentOrder.h"
#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "app/VekCurrency.h"
#include "app/Views.h"
#include "kits/Kits.h"
#include "net/Envelope.h"
#include "platform/AlertView.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/ScrollView.h"
#include "platform/StateButton.h"

#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QValidator>

namespace {

// The same colour is written as #d44d3c in the rich-text coin preview, so both must change
// together.
const QColor kRed(212, 77, 60);

// Judges the field's text as it stands after each edit, wherever the
// insertion point was: what the member sees is what is checked.
class AmountValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // Only Acceptable or Invalid is returned, never Intermediate, so a half-typed text like "12."
    // must pass isAcceptableAmount itself, and it does.
    State validate(QString &input, int &) const override
    {
        return CardCenterViewController::isAcceptableAmount(input) ? Acceptable : Invalid;
    }
};

} // namespace

CardCenterViewController::CardCenterViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("充值中心"));
}

void CardCenterViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    const int W = Device::screenWidth();
    const int H = Device::screenHeight();
    ScrollView *content = contentView();
    content->setContentSize(QSize(W, 504));
    QWidget *plane = content->contentWidget();

    QWidget *balance = Views::panel(plane, QRectF(0, 0, W, 41), Qt::white, QStringLiteral("balanceBand"));
    Views::label(balance, QRectF(10, 5, 90, 30), QStringLiteral("您的Vek币余额"), 14, Qt::black);
    m_moneyLabel = Views::label(balance, QRectF(120, 5, 190, 30), QString(), 14, kRed, 2,
                                QStringLiteral("vekMoneyLabel"));

    QWidget *rules = Views::panel(plane, QRectF(0, 51, W, 132), Qt::white, QStringLiteral("rulesBand"));
    const QStringList lines{
        QStringLiteral("充值须知"), QStringLiteral("1) Vek币将在充值后5分钟内到账，一旦充值无法退款"),
        QStringLiteral("2) Vek币可在本平台购买产品，也可以用于线下支付"),
        QStringLiteral("3) Vek币没有使用期限，请放心使用"), QStringLiteral("4) 10000Vek币等于人民币1元")};
    // Row 0 is the heading at 14 pt and the rest are 12 pt, with rows 21 px apart.
    for (int i = 0; i < lines.size(); ++i)
        Views::label(rules, QRectF(10, 2 + 21 * i, 300, 22), lines.at(i), i == 0 ? 14 : 12,
                     CommerceViews::lightGrey());

    QWidget *amount = Views::panel(plane, QRectF(0, 191, W, 70), Qt::white, QStringLiteral("amountBand"));
    Views::label(amount, QRectF(10, 5, 150, 30), QStringLiteral("请输入充值金额"), 14, Qt::black);
    Views::icon(amount, QRectF(W - 120, 5, 90, 30), QStringLiteral("psd_textBox"));
    m_amountField = BaseInfo::textFieldWithFrame(QRectF(W - 120, 5, 85, 30), 12, kRed, 2,
                                                 QStringLiteral("输入充值金额"), QColor());
    m_amountField->setParent(amount);
    m_amountField->setObjectName(QStringLiteral("amountField"));
    m_amountField->setValidator(new AmountValidator(m_amountField));
    m_amountField->show();
    // Every text change, including each accepted keystroke, recomputes the coin preview.
    connect(m_amountField, &QLineEdit::textChanged, this, [this] { addtextFiled(); });
    Views::label(amount, QRectF(W - 20, 5, 20, 30), QStringLiteral("元"), 14, Qt::black);
    m_coinsLabel = Views::label(amount, QRectF(10, 35, W - 20, 30), QStringLiteral("您将获得0Vek币"), 14,
                                Qt::black, 0, QStringLiteral("coinsLabel"));

    QWidget *method = Views::panel(plane, QRectF(0, 270, W, 156), Qt::white, QStringLiteral("methodBand"));
    Views::label(method, QRectF(10, 5, 150, 20), QStringLiteral("请选择支付方式"), 13, QColor(106, 214, 156));
    Views::icon(method, QRectF(10, 25, 60, 33), QStringLiteral("pic_zhifubao"));
    StateButton *choice = BaseInfo::buttonWithFrame(QRectF(W - 60, 25, 60, 30), 12, Qt::black, QString(),
                                                    Pictures::pixmap(QStringLiteral("normal"), QSize(22, 22)),
                                                    Pictures::pixmap(QStringLiteral("select"), QSize(22, 22)),
                                                    QPixmap(), QColor());
    choice->setParent(method);
    choice->setObjectName(QStringLiteral("methodButton"));
    choice->setAccessibleName(QStringLiteral("支付宝"));
    choice->setSelected(true);
    choice->show();
    connect(choice, &QPushButton::clicked, this, [this, choice] { chooessbankButton(choice); });
    m_methods.append(choice);
    Views::line(method, QRectF(10, 60, W - 20, 0.5), QColor::fromRgbF(0.9, 0.9, 0.9));

    StateButton *confirm =
        CommerceViews::wideButton(plane, QRectF(10, H - 123, W - 20, 41), QStringLiteral("确认支付"), 15,
                                  QStringLiteral("redBtn_normal"), QStringLiteral("comfybutton"));
    connect(confirm, &QPushButton::clicked, this, [this] { comfybutton(); });
    m_confirmButton = confirm;
    // A null vekMoney shows "(null)", the same as setVekMoney does.
    m_moneyLabel->setText(m_vekMoney.isNull() ? QStringLiteral("(null)") : m_vekMoney);
    // Taking the cached balance as the baseline means the first viewWillAppear keeps the
    // handed-over balance unless the cache differs.
    m_balanceShown = VekCurrency::cached();
}

void CardCenterViewController::viewWillAppear(bool animated)
{
    BVBaseViewController::viewWillAppear(animated);
    // The opener hands over the balance stored as the screen opens. Coins spent
    // since (a package bought on another tab) show when it is in front again,
    // written as the personal centre writes them.
    const QVariant stored = VekCurrency::cached();
    const QString balance = VekCurrency::balanceText(stored);
    // An unchanged cache or a balance with no text leaves the label as it is.
    if (stored == m_balanceShown || balance.isNull())
        return;
    m_balanceShown = stored;
    m_moneyLabel->setText(separatedDigitStringWithStr(balance));
}

void CardCenterViewController::setVekMoney(const QString &money)
{
    m_vekMoney = money;
    // Before viewDidLoad there is no label yet, so the value is only stored and shown once the
    // view loads.
    if (m_moneyLabel)
        m_moneyLabel->setText(money.isNull() ? QStringLiteral("(null)") : money);
}

// Amount ---------------------------------------------------------------------

int CardCenterViewController::countOfChar(const QString &character, const QString &text)
{
    // An empty search string is counted as 0 occurrences.
    return character.isEmpty() ? 0 : int(text.count(character));
}

int CardCenterViewController::digitsAfterDotOfString(const QString &text)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    // The count starts at the point and includes it: "1.2345" gives 5 and passes, "1.23456" gives
    // 6 and fails, so at most four decimals get through.
    return dot < 0 ? 0 : int(text.size() - dot);
}

bool CardCenterViewController::isAcceptableAmount(const QString &text)
{
    // The pattern also matches the empty text, which the checks below accept.
    static const QRegularExpression digitsAndPoints(QStringLiteral("^[0-9.]*$"));
    if (!digitsAndPoints.match(text).hasMatch())
        return false;
    // A leading point is refused: ".5" fails, "0.5" passes.
    if (text.startsWith(QLatin1Char('.')))
        return false;
    if (countOfChar(QStringLiteral("."), text) > 1)
        return false;
    if (digitsAfterDotOfString(text) > 5)
        return false;
    // Counted in whole coins: 1000000.01 yuan is more than the limit, however
    // near a floating-point reading of it comes to 1000000.
    if (text.isEmpty())
        return true;
    const std::optional<qint64> coins = VekCurrency::coinsOfYuan(text);
    // A text coinsOfYuan cannot convert gives no value and is refused.
    return coins && *coins <= kMaxYuan * VekCurrency::kCoinsPerYuan;
}

qint64 CardCenterViewController::coinsForAmount(const QString &text)
{
    // A text that cannot be converted shows 0 coins.
    return VekCurrency::coinsOfYuan(text).value_or(0);
}

void CardCenterViewController::addtextFiled()
{
    const QString text = m_amountField->text();
    if (text.isEmpty()) {
        // Plain text when empty, rich text otherwise, so only a real count is shown in red.
        m_coinsLabel->setTextFormat(Qt::PlainText);
        m_coinsLabel->setText(QStringLiteral("您将获得0Vek币"));
        return;
    }
    m_coinsLabel->setTextFormat(Qt::RichText);
    m_coinsLabel->setText(
        QStringLiteral("您将获得<span style=\"color:#d44d3c\">%1</span>Vek币").arg(coinsForAmount(text)));
}

void CardCenterViewController::chooessbankButton(StateButton *button)
{
    // Works like a radio group: exactly the tapped method ends up selected.
    for (StateButton *b : m_methods)
        b->setSelected(false);
    button->setSelected(true);
}

// Order ------------------------------------------------------------------------

void CardCenterViewController::comfybutton()
{
    const QString money = m_amountField->text();
    // An empty amount raises an alert and sends no request. Any other text has already passed the
    // validator.
    if (money.isEmpty()) {
        AlertView::show(QStringLiteral("温馨提示"), QStringLiteral("请输入充值金额"), QStringLiteral("OK"));
        return;
    }
    payOrderWithMoney(money);
}

void CardCenterViewController::payOrderWithMoney(const QString &money)
{
    const QString memberId = CurrentMember::id();
    // One order per confirm: once one has gone to the payment kit, this screen
    // hands it no other.
    const OneTap tap = OneTap::take(m_confirmButton);
    BVNetwokAPI::getUserPayOrderWithMemberId(memberId,
                                             reply(tap, &CardCenterViewController::orderDone, money, tap),
                                             onFailure(tap, &CardCenterViewController::orderFailed), true);
}

void CardCenterViewController::orderDone(const QVariant &answer, const QString &money, const OneTap &tap)
{
    const Envelope envelope(answer);
    // The order number is a text or a number; no "data", a null, a blank or a
    // record in its place names no order, and nothing is signed for it.
    const QVariant number = envelope.data();
    // Only a non-blank text value is taken as an order number. Any other answer shows the failure
    // message and frees the button.
    if (!envelope.ok() || number.typeId() != QMetaType::QString || BusinessModel::isBlank(number)) {
        orderFailed();
        tap.giveBack();
        return;
    }
    // On success the button stays taken. It is freed only when signing or the checks refuse the
    // order.
    if (!appPayWitMoney(money, number.toString()))
        tap.giveBack();
}

void CardCenterViewController::orderFailed()
{
    showHUDWithString(kOrderFailed);
}

bool CardCenterViewController::appPayWitMoney(const QString &money, const QString &order)
{
    // The order number and the amount go between quotes of the signed text:
    // a quote or an "&" would change what the member's signature says, and no
    // order number at all names no order.
    if (BusinessModel::isBlank(order) || !PaymentOrder::isSafeValue(order) || !isAcceptableAmount(money)) {
        Log::line(lcCommerce(),
                  QStringLiteral("recharge: refused an order number or amount that cannot be signed"));
        orderFailed();
        return false;
    }
    // The order text is built from the number and amount before the key is fetched; why collects
    // the reason if no key comes back.
    const QString orderString = PaymentOrder::orderString(PaymentOrder::orderPairs(order, money));
    QString why;
    const QByteArray key = PaymentOrder::signingKey(&why);
    // A missing key gives an empty signature and takes the same refusal path as a failed signing.
    const QString signature = key.isEmpty() ? QString() : PaymentOrder::sign(orderString, key);
    if (signature.isEmpty()) {
        Log::line(lcCommerce(),
                  QStringLiteral("recharge: the order was not signed (%1)")
                      .arg(why.isEmpty() ? QStringLiteral("the signing key does not sign") : why));
        orderFailed();
        return false;
    }
    // The signature is escaped before it is joined to the order text.
    const QString signedOrder = PaymentOrder::signedOrder(orderString, PaymentOrder::escape(signature));
    // The service's signed result counts only for the order handed to it here.
    AlipayHandler::shareInstance()->orderSent(order);
    // The kit's result is only logged here; this screen does not change on it.
    Kits::payment().pay(signedOrder, kScheme, [](const QVariantMap &result) {
        Log::line(lcCommerce(), QStringLiteral("reslut = %1")
                                    .arg(QString::fromUtf8(
                                        QJsonDocument::fromVariant(result).toJson(QJsonDocument::Compact))));
    });
    // True tells orderDone that the order reached the payment kit, so the button stays taken.
    return true;
}
