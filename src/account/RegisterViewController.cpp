/*
 * Builds the sign-up form and runs its two requests. The five boxed fields carry tags 200 to 204
 * and are kept in m_fields in Field order. The send-code button checks the phone and asks for an
 * SMS. The answer's data becomes the expected code, and a countdown on the code button blocks a
 * resend. Confirm checks every field locally, including the typed code against the expected one,
 * and only then sends the registration. A success that carries a member id stores it, remembers
 * the credentials and pushes the completion screen.
 */
#include "RegisterViewController.h"

#include "AccountForm.h"
#include "IndifyFileViewController.h"
#include "MemberRecord.h"
#include "SeaverViewControler.h"
#include "app/BaseInfo.h"
#include "app/BufferView.h"
#include "app/Pictures.h"
#include "app/Utility.h"
#include "net/BBExtensions.h"
#include "net/BVNetwokAPI.h"
#include "net/Envelope.h"
#include "platform/Countdown.h"
#include "platform/Device.h"
#include "platform/MainQueue.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"
#include "platform/StateButton.h"
#include "platform/Window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Indexes into rows and m_fields, in row order; each field's tag is 200 plus its index.
enum Field
{
    Phone,
    Code,
    Password,
    RepeatPassword,
    Inviter
};

// The stored "token", or a null string when the key is absent.
QString registToken()
{
    Preferences &prefs = Preferences::standardUserDefaults();
    return prefs.hasKey("token") ? prefs.stringForKey("token") : QString();
}

} // namespace

RegisterViewController::RegisterViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("注册"));
}

RegisterViewController::~RegisterViewController() = default;

void RegisterViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    const int W = Device::screenWidth();
    QPalette grouped = view()->palette();
    grouped.setColor(QPalette::Window, QColor(239, 239, 244));
    view()->setPalette(grouped);
    view()->setAutoFillBackground(true);
    // Fixed 649-high content, matching the background image drawn at the same size.
    contentView()->setContentSize(QSize(W, 649));
    addSubview(BaseInfo::imageIVWithFrame(
        QRectF(0, 0, W, 649), Pictures::pixmap("p01_shouye_beijing", QSize(W, 649)), false, QColor()));

    QPushButton *confirm = makeBarButton(QStringLiteral("确认"), "rightBarbutton");
    connect(confirm, &QPushButton::clicked, this, [this] { rightBarbutton(); });
    setRightBarButton(confirm);
    // Kept so requestRegistWith can take the button through OneTap while a registration is in
    // flight.
    m_confirmButton = confirm;

    struct Row
    {
        const char *name;
        QString placeholder;
        QString icon;
        bool secret;
        bool required;
    };
    const Row rows[] = {
        {"phoneField", QStringLiteral("请输入手机号"), QStringLiteral("psd_Image"), false, true},
        {"codeField", QStringLiteral("验证码"), QStringLiteral("psd_indefy"), false, false},
        {"passwordField", QStringLiteral("请输入新密码"), QStringLiteral("psd_Lock"), true, true},
        {"repeatPasswordField", QStringLiteral("请再次输入新密码"), QStringLiteral("psd_Lock"), true, true},
        {"inviterField", QStringLiteral("请输入邀请手机号"), QStringLiteral("psd_Image"), false, false},
    };
    // Five passes, one per entry of rows and of Field.
    for (int i = 0; i < 5; ++i) {
        const Row &r = rows[i];
        // The code row is narrowed to 196 to leave room for the send-code button to its right.
        const int boxWidth = i == Code ? 196 : W - 40;
        BoxedRowStyle style;
        style.boxImage = i == Code ? QStringLiteral("psd_SamllBoox") : QStringLiteral("psd_Boox");
        style.icon = r.icon;
        style.iconFrame = QRect(12, 10, 16, 24);
        style.dividerX = 40;
        // The text field ends 55 before the box edge but is at most 150 wide; for example, a
        // 335-wide box gives 150 and the 196-wide code box gives 141.
        style.fieldFrame = QRect(50, 0, qMin(150, boxWidth - 55), 44);
        style.placeholder = r.placeholder;
        style.secret = r.secret;
        QLineEdit *f =
            addBoxedRow(contentView()->contentWidget(), QRect(20, 37 + 64 * i, boxWidth, 44), style, r.name);
        f->setProperty("tag", 200 + i);
        m_fields.append(f);
        // The red star sits in the last 20 of the box, and only phone and both password rows are
        // marked.
        if (r.required) {
            QLabel *star = BaseInfo::lableWithFrame(QRectF(boxWidth - 20, 0, 15, 44), QStringLiteral("*"), 15,
                                                    QColor(Qt::red), 1, QColor());
            star->setParent(f->parentWidget());
            star->show();
        }
    }
    // Starting to edit the phone clears the typed password. field() can return null, hence the
    // check.
    onBeginEditing(field(Phone), [this] {
        if (field(Password))
            field(Password)->clear();
    });

    StateButton *code = BaseInfo::buttonWithFrame(QRectF(W - 96, 103, 74, 44), 12, QColor(Qt::gray),
                                                  QStringLiteral("发送验证码"), {}, {},
                                                  Pictures::pixmap("psd_indentBG", QSize(74, 44)), QColor());
    code->setObjectName("identifyingButton");
    connect(code, &QPushButton::clicked, this, [this] { identifyingButton(); });
    addSubview(code);
    m_codeButton = code;

    StateButton *box = BaseInfo::buttonWithFrame(
        QRectF(20, 360, 20, 20), 12, QColor(), QString(), Pictures::pixmap("psd_BooxSamll", QSize(20, 20)),
        Pictures::pixmap("buttonSelected", QSize(20, 20)), {}, QColor());
    box->setObjectName("termsBox");
    box->setAccessibleName(QStringLiteral("同意服务条款"));
    box->setProperty("tag", 100);
    // The terms box starts ticked; validation refuses the form when it is unticked.
    box->setSelected(true);
    connect(box, &QPushButton::clicked, this, [this, box] { buttonClick(box); });
    addSubview(box);
    m_termsBox = box;

    const QColor green(79, 207, 138);
    StateButton *terms = BaseInfo::buttonWithFrame(QRectF(45, 360, 100, 20), 13, green,
                                                   QStringLiteral("同意“服务条款”"), {}, {}, {}, QColor());
    terms->setObjectName("severbutton");
    connect(terms, &QPushButton::clicked, this, [this] { severbutton(); });
    addSubview(terms);
    // A half-unit-high filled label acts as the underline of the terms link.
    addSubview(BaseInfo::lableWithFrame(QRectF(45, 379, 96, 0.5), QString(), 12, green, 0, green));
}

void RegisterViewController::identifyingButton()
{
    // Nothing is sent for an empty or malformed phone; the warning names which.
    const QString phone = field(Phone)->text();
    if (phone.isEmpty()) {
        showWarning(QStringLiteral("手机号不能为空"));
        return;
    }
    if (!Utility::validateUserPhone(phone)) {
        showWarning(QStringLiteral("手机号不正确"));
        return;
    }
    requestSendMassage(phone);
}

void RegisterViewController::requestSendMassage(const QString &phone)
{
    BVNetwokAPI::sendRegistMessageWithPhone(phone, registToken(), QStringLiteral("IOS"),
                                            reply(&RegisterViewController::sendMassageDone),
                                            onFailure(&RegisterViewController::sendMassageFailed), true);
}

void RegisterViewController::sendMassageDone(const QVariant &answer)
{
    // The code stays in this screen only; it is never logged or stored.
    const Envelope envelope(answer);
    // The expected code is replaced by every answer, whatever its status, so a code from an
    // earlier answer stops matching.
    m_valiadCode = answerText(envelope.data());
    // Any running wait ends first, so at most one countdown exists.
    stopTimer();
    const int status = envelope.status();
    if (status == 1) {
        // A step on every whole second from the answer: the first shows the
        // count, the one a second after "1秒" gives the button back.
        m_timer = new Countdown(Countdown::On::MonotonicClock, this);
        m_timer->setOnTick([this] { run(); });
        m_timerHold = keepAlive();
        // Runs one second longer than m_time; with m_time 60 that is 61 s. The first step reads
        // 61, which is more than 60, so it shows nothing; the next shows "60秒". A negative m_time
        // counts as 0.
        m_timer->startFor((qMax(0, m_time) + 1) * 1000LL);
    } else if (status == 0) {
        // An error page reads as status 0 with no "msg": say what went wrong.
        showHUDWithString(envelope.msgOr(NetworkError::text()), {});
    }
}

void RegisterViewController::sendMassageFailed(const NetworkError &)
{
    showWarning(QStringLiteral("验证码发送失败"));
    // A failed send also drops any running wait.
    stopTimer();
}

void RegisterViewController::stopTimer()
{
    // Calling it with no wait running does nothing, so it may be called repeatedly.
    if (!m_timer)
        return;
    m_timer->stop();
    // Deleted later rather than now, because this can run from inside the timer's own step.
    m_timer->deleteLater();
    m_timer = nullptr;
    // Let go of the screen only after the current step has returned.
    MainQueue::async([hold = std::move(m_timerHold)] {});
    // Clears the moved-from token so m_timerHold is surely empty afterwards.
    m_timerHold.reset();
}

// A step of the wait reads what is left from the clock, not from the steps
// taken, so the first step after a stall or a sleep shows the real wait, or
// ends it.
void RegisterViewController::run()
{
    // With no timer, the step is treated as finished.
    const qint64 left = m_timer ? m_timer->secondsLeft() : 0;
    if (left <= 0) {
        stopTimer();
        m_codeButton->setTitle(QStringLiteral("发送验证码"));
        // Resets the wait so the next send counts from 60 again.
        m_time = 60;
        m_codeButton->setEnabled(true);
        return;
    }
    // The first second after the answer shows nothing yet.
    if (left > m_time)
        return;
    m_codeButton->setTitle(QStringLiteral("%1秒").arg(left));
    m_codeButton->setEnabled(false);
    // Lowers the threshold to one below what was shown. For example, after "60秒" m_time is 59, so
    // a repeated step still reading 60 is skipped and 59 shows next.
    m_time = int(left) - 1;
}

bool RegisterViewController::panDuanTextFiled()
{
    const QString phone = field(Phone)->text();
    const QString code = field(Code)->text();
    const QString password = field(Password)->text();
    const QString inviter = field(Inviter)->text();
    QString refusal;
    // Checks run in this fixed order and only the first refusal is shown. The code is refused
    // until an answer has set a non-empty expected code. The inviter is optional: empty passes and
    // only a typed one must be a valid phone.
    if (phone.isEmpty())
        refusal = QStringLiteral("手机号不能为空");
    else if (!Utility::validateUserPhone(phone))
        refusal = QStringLiteral("手机号不正确");
    else if (code.isEmpty())
        refusal = QStringLiteral("验证码不能为空");
    else if (m_valiadCode.isEmpty() || code != m_valiadCode)
        refusal = QStringLiteral("验证码不正确");
    else if (password.isEmpty())
        refusal = QStringLiteral("密码不能为空");
    else if (!isValidatePassword(password))
        refusal = QStringLiteral("密码必须是6到14位数字或字母");
    else if (field(RepeatPassword)->text() != password)
        refusal = QStringLiteral("两次密码不一致");
    else if (!m_termsBox->isSelected())
        refusal = QStringLiteral("请勾选“服务条款”");
    else if (!inviter.isEmpty() && !Utility::validateUserPhone(inviter))
        refusal = QStringLiteral("邀请者手机号格式不正确");
    if (refusal.isEmpty())
        return true;
    showWarning(refusal);
    return false;
}

void RegisterViewController::rightBarbutton()
{
    // The registration is sent only when every check passes. The remembering below runs either
    // way.
    if (panDuanTextFiled())
        requestRegistWith(field(Phone)->text(), m_valiadCode, field(Password)->text(),
                          field(Inviter)->text());
    // The login form shows whatever was typed here, sent or not. A pair the
    // disk refuses is told once the member is registered, when it is written
    // again; a form refused or not sent leaves nothing to tell.
    MemberRecord::rememberUserName(field(Phone)->text());
    MemberRecord::rememberPassword(field(Password)->text());
}

void RegisterViewController::requestRegistWith(const QString &phone, const QString &code, const QString &pass,
                                               const QString &recomend)
{
    // The keyboard is closed before the request starts.
    keyboardHide();
    // One member per phone and confirm: registered, the form is not sent again.
    const OneTap tap = OneTap::take(m_confirmButton);
    // A null inviter is sent as an empty string. The same tap is passed on to registDone so it can
    // give the button back.
    BVNetwokAPI::registRequestNumber(phone, code, pass, recomend.isNull() ? QStringLiteral("") : recomend,
                                     registToken(), QStringLiteral("IOS"),
                                     reply(tap, &RegisterViewController::registDone, tap), ignoreFailure(tap),
                                     true);
}

void RegisterViewController::registDone(const QVariant &answer, const OneTap &tap)
{
    const Envelope envelope(answer);
    const int status = envelope.status();
    // Status 0 shows the answer's message; any other status except 1 is ignored silently.
    if (status == 0) {
        showHUDWithString(envelope.msgOr(NetworkError::text()));
        return;
    }
    if (status != 1)
        return;
    const QVariant id = envelope.dataMap().value("id");
    // A success that names no member is no registration: nothing of the
    // member is stored and the screen stays.
    if (MemberRecord::memberIdOf(id).isNull()) {
        showHUDWithString(NetworkError::text());
        tap.giveBack();
        return;
    }
    // Called with the new id's text before that id is stored under "USERID".
    MemberRecord::forgetOtherMembersKeys(answerText(id));
    Preferences &prefs = Preferences::standardUserDefaults();
    prefs.setObject(id, "USERID");
    prefs.synchronize();
    bool remembered = MemberRecord::rememberUserName(field(Phone)->text());
    // rememberPassword is evaluated first, so the password is written even when the user name was
    // refused; remembered is true only if both were kept.
    remembered = MemberRecord::rememberPassword(field(Password)->text()) && remembered;
    prefs.setObject(QStringLiteral("0"), "wanshan");
    prefs.synchronize();
    if (NavigationController *nav = navigationController()) {
        auto *completion = new IndifyFileViewController;
        completion->setUserid(answerText(id));
        nav->pushViewController(completion, true);
    }
    // The warning comes after the completion screen has been pushed.
    if (!remembered)
        MemberRecord::warnNotRemembered();
}

void RegisterViewController::buttonClick(StateButton *button)
{
    // Only flips the tick; the state is read by the form check.
    button->setSelected(!button->isSelected());
}

void RegisterViewController::severbutton()
{
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new SeaverViewControler, true);
}

void RegisterViewController::leftNavItemClick()
{
    BVBaseViewController::leftNavItemClick();
    // Opened from the splash: going back shows the splash again.
    if (m_type == QLatin1String("push"))
        Window::shared().addOverlay(new BufferView(Window::shared().rect()));
}
