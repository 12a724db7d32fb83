#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// The logged-in member lives in the preferences store, not in memory. Every
// writer and remover of its keys goes through here, so the record keeps one
// shape whichever screen touches it. Remembered credentials (the login form's
// phone and password) live in the credential store instead.
class MemberRecord
{
public:
    // Writes the record of a successful login from the null-stripped member
    // dictionary; a field the member lacks removes its key. "login" goes last.
    // False when the record could not be written to disk: the member is
    // logged in for this run only.
    static bool storeLogin(const QVariantMap &member);
    // Every preference that is the logged-in member's own, in one list: the
    // record of the login and all that screens keep of the member (pictures,
    // nickname, birthday picks, task and chat state, flags). What is not
    // here belongs to the device (city, position, tab, intro, tokens, prompts,
    // sound and vibration) and stays whoever logs in.
    static QStringList memberKeys();
    // The member keys a log-out leaves in place for the member's next login;
    // a login or registration as anyone else forgets them too.
    static QStringList keptAtLogOut();
    // A login or registration as memberId: when the stored keys are another
    // member's, they go before the new member's record is written, so nothing
    // of one member reaches another's screens or requests.
    static void forgetOtherMembersKeys(const QString &memberId);
    // Logs the messaging client in as the stored member ("korvel" + USERID);
    // nothing without a member id. Sends and received messages need it.
    static void logInToMessaging();
    // The member id an answer carries, as text; a null text when it is missing
    // or blank (null, "", "<null>", a list or dictionary), which no screen may
    // take as a logged-in member.
    static QString memberIdOf(const QVariant &id);

    // Asks the messaging kit to log off; once it has answered (whatever it
    // says) every member key but those kept at log-out goes, the web pages'
    // session ends and "ZHUXIAO" is posted. Leaving an incomplete profile also
    // forgets the profile-task flag.
    // A log-out the disk did not take is said in an alert.
    static void logOut(bool clearComplementTask);
    // The clearing step itself, run by logOut's completion.
    static void clearRecord(bool clearComplementTask);

    // The login form's remembered phone and password.
    static QString rememberedUserName();
    static QString rememberedPassword();
    // False when the credential store did not keep it: the login form will
    // not offer it.
    static bool rememberUserName(const QString &phone);
    static bool rememberPassword(const QString &password);
    // Tells the member, in the alert of the other refused writes, that what
    // was to be remembered was not, and why.
    static void warnNotRemembered();
};
