/*
 * Builds the login form of phone and password rows with forgot, login and register buttons; a
 * login checks the input locally before one network request. Success stores the member through
 * MemberRecord and pushes the logged-in root screen, while a refusal or a failure shows a message
 * and stores nothing. Each time the view appears the fields are refilled from the remembered
 * credentials, and the position read from preferences at load goes out with every attempt. A
 * "buffer" notification pushes registration without animation and with type "push".
 */
#include "LoginViewController.h"

#include "AccountForm.h"
#include "ForgetPasswordViewController.h"
#include "MemberRecord.h"
#include "RegisterViewController.h"
#include "app/BaseInfo.h"
#include "app/DataHander.h"
#include "app/Pictures.h"
#include "app/PreferenceSaving.h"
#include "app/Screens.h"
#include "app/Utility.h"
#include "net/BBExtensions.h"
#include "net/BVNetwokAPI.h"
#include "net/Envelope.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"
#include "platform/ProgressHud.h"
#include "platform/StateButton.h"

#include <QLabel>
#include <QLineEdit>

LoginViewController::LoginViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("登录"));
}

void LoginViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    // Login is a root screen, so the tab bar and the back control are hidden.
    tabBar()->hide();
    leftButton()->hide();
    setLeftBarButton(nullptr);

    const int W = Device::screenWidth();
    const int boxWidth = W - 40;
    BoxedRowStyle row;
    row.iconFrame = QRect(10, 10, 16, 24);
    row.dividerX = 50;
    // Layout shared by both rows: icon at 10, divider at 50, field from 80 and 100 narrower than
    // the box; on a 375-wide screen the box is 335 and the field 235.
    row.fieldFrame = QRect(80, 2, boxWidth - 100, 40);

    row.icon = QStringLiteral("psd_Image");
    row.placeholder = QStringLiteral("请输入手机号");
    m_phoneField =
        addBoxedRow(contentView()->contentWidget(), QRect(20, 15, boxWidth, 44), row, "phoneField");

    row.icon = QStringLiteral("psd_Lock");
    row.placeholder = QStringLiteral("请输入密码");
    // Set only after the phone row is built, so the phone stays unmasked.
    row.secret = true;
    m_passwordField =
        addBoxedRow(contentView()->contentWidget(), QRect(20, 79, boxWidth, 44), row, "passwordField");

    // Return only drops focus; it neither moves to the next field nor submits.
    for (QLineEdit *field : {m_phoneField.data(), m_passwordField.data()})
        connect(field, &QLineEdit::returnPressed, field, [field] { field->clearFocus(); });
    // Editing the phone clears the password, so a refilled password never goes out with a
    // different number.
    onBeginEditing(m_phoneField, [this] {
        if (m_passwordField)
            m_passwordField->clear();
    });

    StateButton *forgot = BaseInfo::buttonWithFrame(QRectF(W - 100, 130, 100, 44), 13, QColor(58, 137, 236),
                                                    QStringLiteral("忘记密码？"), {}, {}, {}, QColor());
    forgot->setObjectName("forgrtPassButton");
    connect(forgot, &QPushButton::clicked, this, [this] { forgrtPassButton(); });
    addSubview(forgot);

    StateButton *login = BaseInfo::buttonWithFrame(
        QRectF(20, 200, boxWidth, 44), 14, QColor(Qt::white), QStringLiteral("登录"), {}, {},
        Pictures::pixmap("psd_ButtonBG", QSize(boxWidth, 44)), QColor());
    login->setObjectName("loginButton");
    connect(login, &QPushButton::clicked, this, [this] { loginButton(); });
    addSubview(login);

    const QColor green(79, 207, 138);
    StateButton *regist =
        BaseInfo::buttonWithFrame(QRectF(80, 260, W - 160, 44), 12, green,
                                  QStringLiteral("还没有账号，免费注册"), {}, {}, {}, QColor());
    regist->setObjectName("registButton");
    connect(regist, &QPushButton::clicked, this, [this] { registButton(); });
    addSubview(regist);
    addSubview(BaseInfo::lableWithFrame(QRectF(100, 290, W - 200, 1), QString(), 12, green, 0, green));

    // Another screen can post "buffer" to have registration pushed from here.
    NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("buffer"),
                                                    [this](const QVariant &) { pushToRegister(); });

    Preferences &prefs = Preferences::standardUserDefaults();
    m_lat = prefs.stringForKey("latitude");
    m_lng = prefs.stringForKey("longitude");
}

void LoginViewController::viewWillAppear(bool animated)
{
    BVBaseViewController::viewWillAppear(animated);
    // "appear" is posted before the fields are refilled; "disAppear" is its counterpart when the
    // view leaves.
    NotificationCenter::defaultCenter().post(QStringLiteral("appear"));
    // Registration, reset and change leave their credentials here for the form.
    m_phoneField->setText(MemberRecord::rememberedUserName());
    m_passwordField->setText(MemberRecord::rememberedPassword());
}

void LoginViewController::viewWillDisappear(bool animated)
{
    BVBaseViewController::viewWillDisappear(animated);
    NotificationCenter::defaultCenter().post(QStringLiteral("disAppear"));
}

bool LoginViewController::isValidatePassword(const QString &password)
{
    // The :: prefix calls the free function of the same name instead of recursing into this static
    // member.
    return ::isValidatePassword(password);
}

void LoginViewController::loginButton()
{
    // The keyboard is dismissed before any check, so it goes away on a rejected attempt too.
    keyboardHide();
    const QString phone = m_phoneField->text();
    const QString password = m_passwordField->text();
    // Checks run as phone, empty password, password rule; only the first failure is shown, so an
    // empty password gets its own message rather than the rule's.
    if (!Utility::validateUserPhone(phone)) {
        showWarning(QStringLiteral("手机号不正确"));
        return;
    }
    if (password.isEmpty()) {
        showWarning(QStringLiteral("密码不能为空"));
        return;
    }
    if (!isValidatePassword(password)) {
        showWarning(QStringLiteral("密码必须是6到14位数字或字母"));
        return;
    }
    // The typed pair is not copied anywhere: only an automatic login that
    // nothing starts would read it, and a password must not sit in the clear.
    resqusetLoginWithUSerName(phone, password, m_lat, m_lng, false);
}

void LoginViewController::resqusetLoginWithUSerName(const QString &phone, const QString &password,
                                                    const QString &lat, const QString &lng, bool isAutoLogin)
{
    // The flag has no effect on the request.
    Q_UNUSED(isAutoLogin);
    // The HUD stays up until loginDone or loginFailed, each of which hides it first.
    DataHander::sharedDataHander()->showHUDToView(nullptr, QStringLiteral("Korvel正在登录中..."));
    BVNetwokAPI::loginByUserName(phone, password, lat, lng, reply(&LoginViewController::loginDone),
                                 onFailure(&LoginViewController::loginFailed), false);
}

void LoginViewController::loginDone(const QVariant &answer)
{
    DataHander::sharedDataHander()->hiddenHUDToView(nullptr);
    const Envelope envelope(answer);
    const QVariantMap member = dictionaryIngoreNullWithDictionary(envelope.dataMap().value("member"));
    // A success without a member to log in would leave every later request
    // without one: it is a refusal like any other, and nothing is stored.
    if (!envelope.ok() || MemberRecord::memberIdOf(member.value("id")).isNull()) {
        showHUDWithString(QStringLiteral("用户名或密码错误, 请重新输入"));
        return;
    }
    // The member is stored before the push; the stored result only decides the warning afterwards.
    const bool kept = MemberRecord::storeLogin(member);
    if (NavigationController *nav = navigationController()) {
        // If Screens::make gives null, the member is stored but the login screen stays.
        if (ViewController *root = Screens::make(Screens::Role::LoggedInRoot))
            nav->pushViewController(root, true);
    }
    // The member goes on in this run; only the next launch would not know them.
    if (!kept)
        PreferenceSaving::warn(PreferenceSaving::loginNotKept());
}

void LoginViewController::loginFailed(const NetworkError &)
{
    DataHander::sharedDataHander()->hiddenHUDToView(nullptr);
    // The error passed in is not read; the message comes from NetworkError::text().
    showHUDWithString(NetworkError::text());
}

void LoginViewController::forgrtPassButton()
{
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new ForgetPasswordViewController, true);
}

void LoginViewController::registButton()
{
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new RegisterViewController, true);
}

// Unlike registButton, pushes without animation and marks the screen with type "push".
void LoginViewController::pushToRegister()
{
    if (NavigationController *nav = navigationController()) {
        auto *reg = new RegisterViewController;
        reg->setType(QStringLiteral("push"));
        nav->pushViewController(reg, false);
    }
}
