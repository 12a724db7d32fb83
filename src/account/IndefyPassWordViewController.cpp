/*
 * Builds three secret boxed rows for the old, new and repeated password, tagged 10 to 12, plus a
 * confirm bar button. Confirm runs the local checks in order and stops at the first refusal, or
 * otherwise sends the member id with the old and new password. On an ok reply the new password is
 * remembered locally, a toast shows, and the stack pops to its root.
 */
#include "IndefyPassWordViewController.h"

#include "AccountForm.h"
#include "MemberRecord.h"
#include "net/BBExtensions.h"
#include "net/BVNetwokAPI.h"
#include "net/Envelope.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

IndefyPassWordViewController::IndefyPassWordViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("修改密码"));
}

void IndefyPassWordViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    const int W = Device::screenWidth();

    QPushButton *confirm = makeBarButton(QStringLiteral("确定修改"), "rightButotn");
    connect(confirm, &QPushButton::clicked, this, [this] { rightButotn(); });
    setRightBarButton(confirm);

    const char *names[] = {"oldPasswordField", "newPasswordField", "repeatPasswordField"};
    const QString placeholders[] = {QStringLiteral("| 请输入旧密码"), QStringLiteral("| 请输入新密码"),
                                    QStringLiteral("| 请再次输入新密码")};
    for (int i = 0; i < 3; ++i) {
        BoxedRowStyle style;
        style.icon = QStringLiteral("psd_Lock");
        style.iconFrame = QRect(10, 10, 18, 25);
        style.fieldFrame = QRect(38, 7, 200, 30);
        style.placeholder = placeholders[i];
        style.fontSize = 15;
        style.secret = true;
        style.clearButton = false;
        QLineEdit *f =
            addBoxedRow(contentView()->contentWidget(), QRect(20, 20 + 59 * i, W - 40, 44), style, names[i]);
        // field() subtracts 10 from the tag to index m_fields, so tags 10, 11 and 12 give the old,
        // new and repeat fields. Any other tag gives a null pointer from QList::value.
        f->setProperty("tag", 10 + i);
        m_fields.append(f);
    }
}

void IndefyPassWordViewController::rightButotn()
{
    const QString oldPass = field(10)->text();
    const QString newPass = field(11)->text();
    const QString remembered = MemberRecord::rememberedPassword();
    QString refusal;
    // The checks run top to bottom and only the first failure is reported. With an empty old
    // field, that refusal shows whatever the new fields hold.
    if (oldPass.isEmpty())
        refusal = QStringLiteral("旧密码不能为空");
    else if (!remembered.isNull() && newPass == remembered)
        refusal = QStringLiteral("旧密码不正确");
    else if (newPass.isEmpty())
        refusal = QStringLiteral("新密码不能为空");
    // The login screen refuses any other password, so a member could lock
    // themselves out with one.
    else if (!isValidatePassword(newPass))
        refusal = QStringLiteral("密码必须是6到14位数字或字母");
    else if (field(12)->text() != newPass)
        refusal = QStringLiteral("两次密码不一致");
    // One warning is shown and nothing is sent.
    if (!refusal.isEmpty()) {
        showWarning(refusal);
        return;
    }
    indefyPasswordwith(CurrentMember::id(), oldPass, newPass);
}

void IndefyPassWordViewController::indefyPasswordwith(const QString &memberId, const QString &oldPass,
                                                      const QString &newPass)
{
    // newPass is bound into the reply so the done handler can remember exactly the password that
    // was sent.
    BVNetwokAPI::indefyPassWordWithmemberID(memberId, oldPass, newPass,
                                            reply(&IndefyPassWordViewController::indefyPasswordDone, newPass),
                                            ignoreFailure(), true);
}

void IndefyPassWordViewController::indefyPasswordDone(const QVariant &answer, const QString &newPass)
{
    const Envelope envelope(answer);
    // On a reply that is not ok, nothing is remembered and the screen stays open.
    if (!envelope.ok())
        return;
    // The password is changed at the back end either way; the login form and
    // the next change would offer the old one.
    if (!MemberRecord::rememberPassword(newPass))
        MemberRecord::warnNotRemembered();
    // After the toast the stack pops all the way to its root, not just one screen back.
    showHUDWithString(envelope.msg(), [this, hold = keepAlive()] {
        if (NavigationController *nav = navigationController())
            nav->popToRootViewControllerAnimated(true);
    });
}
