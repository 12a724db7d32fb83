/*
 * The forgot-password screen has four boxed fields (phone, code, new password, repeat), tagged 100
 * to 103. It also has a send-code button with a 60-second resend wait and a confirm bar button.
 * Tapping send checks the phone, starts the wait and requests an SMS; the answer's data is kept in
 * m_data. Confirm runs the checks in a fixed order, compares the typed code with m_data, sends the
 * change request and remembers the phone and password locally. The wait runs on a monotonic
 * Countdown whose ticks call run().
 */
#include "ForgetPasswordViewController.h"

#include "AccountForm.h"
#include "MemberRecord.h"
#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "app/Utility.h"
#include "net/BBExtensions.h"
#include "net/BVNetwokAPI.h"
#include "net/Envelope.h"
#include "platform/Countdown.h"
#include "platform/Device.h"
#include "platform/MainQueue.h"
#include "platform/StateButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ForgetPasswordViewController::ForgetPasswordViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("忘记密码"));
}

ForgetPasswordViewController::~ForgetPasswordViewController() = default;

void ForgetPasswordViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    const int W = Device::screenWidth();
    // The content is 928 points tall, and the background picture matches that height.
    contentView()->setContentSize(QSize(W, 928));
    addSubview(BaseInfo::imageIVWithFrame(
        QRectF(0, 0, W, 928), Pictures::pixmap("p01_shouye_beijing", QSize(W, 928)), false, QColor()));

    QPushButton *confirm = makeBarButton(QStringLiteral("确认修改"), "rightBarbutton");
    connect(confirm, &QPushButton::clicked, this, [this] { rightBarbutton(); });
    setRightBarButton(confirm);

    struct Row
    {
        const char *name;
        QString placeholder;
        QString icon;
    };
    const Row rows[] = {
        {"phoneField", QStringLiteral("请输入手机号"), QStringLiteral("psd_Image")},
        {"codeField", QStringLiteral("验证码"), QStringLiteral("psd_indefy")},
        {"passwordField", QStringLiteral("请输入新密码"), QStringLiteral("psd_Lock")},
        {"repeatPasswordField", QStringLiteral("请再次输入新密码"), QStringLiteral("psd_Lock")},
    };
    for (int i = 0; i < 4; ++i) {
        // The code row (i == 1) is W − 160 wide against W − 40 for the others, which leaves room
        // for the send-code button at W − 120.
        const int boxWidth = i == 1 ? W - 160 : W - 40;
        BoxedRowStyle style;
        style.boxImage = i == 1 ? QStringLiteral("psd_SamllBoox") : QStringLiteral("psd_Boox");
        style.icon = rows[i].icon;
        style.iconFrame = QRect(10, 10, 16, 24);
        style.dividerX = 50;
        // The field width is capped at 150 and at 65 short of the box. For W = 320 the code box is
        // 160 wide, so its field gets min(150, 95) = 95.
        style.fieldFrame = QRect(60, 0, qMin(150, boxWidth - 65), 44);
        style.placeholder = rows[i].placeholder;
        QLineEdit *f = addBoxedRow(contentView()->contentWidget(), QRect(20, 30 + 64 * i, boxWidth, 44),
                                   style, rows[i].name);
        // Tags 100 to 103 match m_fields indexes 0 to 3, and field() relies on that.
        f->setProperty("tag", 100 + i);
        m_fields.append(f);
    }

    StateButton *code = BaseInfo::buttonWithFrame(QRectF(W - 120, 97, 100, 40), 13, QColor(Qt::gray),
                                                  QStringLiteral("发送验证码"), {}, {},
                                                  Pictures::pixmap("psd_indentBG", QSize(100, 40)), QColor());
    code->setObjectName("identifyingButton");
    connect(code, &QPushButton::clicked, this, [this] { identifyingButton(); });
    addSubview(code);
    m_codeButton = code;
}

QLineEdit *ForgetPasswordViewController::field(int tag) const
{
    // value() gives null for any tag outside 100 to 103.
    return m_fields.value(tag - 100);
}

void ForgetPasswordViewController::identifyingButton()
{
    const QString phone = field(100)->text();
    if (phone.isEmpty()) {
        showWarning(QStringLiteral("手机号不能为空"));
        return;
    }
    // The wait starts before the request is sent, so it runs whatever the request's outcome.
    startSendMsgTimer();
    requestSendMassage(phone);
}

void ForgetPasswordViewController::startSendMsgTimer()
{
    // A fresh wait starts at 60. If a timer already exists, it is left running as it is.
    if (m_time <= 0)
        m_time = 60;
    if (m_timer)
        return;
    // A step on every whole second from the tap: the first shows the count,
    // the one a second after "1秒" gives the button back.
    m_timer = new Countdown(Countdown::On::MonotonicClock, this);
    m_timer->setOnTick([this] { run(); });
    // The keep-alive handle is held while the timer runs and released in stopTimer.
    m_timerHold = keepAlive();
    // (60 + 1) × 1000 = 61000 ms. The first tick reads 61 left, which run() skips because 61 > 60,
    // so the button first shows 60.
    m_timer->startFor((m_time + 1) * 1000LL);
}

void ForgetPasswordViewController::stopTimer()
{
    if (!m_timer)
        return;
    m_timer->stop();
    // deleteLater is used because stopTimer is reached from inside the timer's own tick.
    m_timer->deleteLater();
    m_timer = nullptr;
    // The handle is moved into a call posted to MainQueue::async, so it is released after the
    // current tick returns.
    MainQueue::async([hold = std::move(m_timerHold)] {});
    m_timerHold.reset();
}

void ForgetPasswordViewController::requestSendMassage(const QString &phone)
{
    // A refused or failed request leaves the countdown running; nothing is shown.
    BVNetwokAPI::sendMessage(phone, reply(&ForgetPasswordViewController::sendMassageDone), ignoreFailure(),
                             true);
}

void ForgetPasswordViewController::sendMassageDone(const QVariant &answer)
{
    // Held in this screen only, never logged or stored.
    m_data = answer.toMap().value("data");
}

// A step of the wait reads what is left from the clock, not from the steps
// taken, so the first step after a stall or a sleep shows the real wait, or
// ends it.
void ForgetPasswordViewController::run()
{
    // A missing timer counts as no time left and ends the wait.
    const qint64 left = m_timer ? m_timer->secondsLeft() : 0;
    if (left <= 0) {
        stopTimer();
        m_codeButton->setTitle(QStringLiteral("发送验证码"));
        m_time = 0;
        m_codeButton->setEnabled(true);
        return;
    }
    // The first second after the tap shows nothing yet.
    if (left > m_time)
        return;
    m_codeButton->setTitle(QStringLiteral("%1秒").arg(left));
    // m_time becomes the next count expected. After "60秒" it is 59, so a repeat tick that still
    // reads 60 shows nothing new, while a stall that jumps to 40 shows 40.
    m_time = int(left) - 1;
    m_codeButton->setEnabled(false);
}

void ForgetPasswordViewController::rightBarbutton()
{
    keyboardHide();
    // Both password fields are masked before the checks run.
    field(102)->setEchoMode(QLineEdit::Password);
    field(103)->setEchoMode(QLineEdit::Password);

    const QString phone = field(100)->text();
    const QString code = field(101)->text();
    const QString password = field(102)->text();
    const QString received = answerText(m_data);
    QString refusal;
    // The first failing check is the only message shown; for example, an empty phone is reported
    // even if every other field is empty too.
    if (phone.isEmpty())
        refusal = QStringLiteral("手机号不能为空");
    else if (!Utility::validateUserPhone(phone))
        refusal = QStringLiteral("手机号不正确");
    else if (code.isEmpty())
        refusal = QStringLiteral("验证码不能为空");
    else if (received.isEmpty() || code != received)
        refusal = QStringLiteral("验证码不正确");
    else if (password.isEmpty())
        refusal = QStringLiteral("密码不能为空");
    else if (!isValidatePassword(password))
        refusal = QStringLiteral("密码必须是6到14位数字或字母");
    else if (field(103)->text() != password)
        refusal = QStringLiteral("两次密码不一致");
    if (!refusal.isEmpty()) {
        showWarning(refusal);
        return;
    }
    // The code sent is the received one, which by now equals the typed code. The repeat field's
    // text, which equals field 102 here, is the new password.
    requestForgetPassWord(phone, received, field(103)->text());
    // Phone and password are remembered right after the request is sent, before its answer. Both
    // are attempted even if the first fails, and one warning covers either failure.
    bool remembered = MemberRecord::rememberUserName(phone);
    remembered = MemberRecord::rememberPassword(field(103)->text()) && remembered;
    if (!remembered)
        MemberRecord::warnNotRemembered();
}

void ForgetPasswordViewController::requestForgetPassWord(const QString &phone, const QString &code,
                                                         const QString &newPassWord)
{
    BVNetwokAPI::changePassWord(phone, code, newPassWord,
                                reply(&ForgetPasswordViewController::forgetPassWordDone), ignoreFailure(),
                                true);
}

void ForgetPasswordViewController::forgetPassWordDone(const QVariant &answer)
{
    // Only a success is reported; a refusal shows nothing.
    if (Envelope(answer).ok())
        showHUDWithString(QStringLiteral("密码已找回"));
}
