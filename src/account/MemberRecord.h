#pragma once

#include <QString>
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
    static void storeLogin(const QVariantMap &member);
    // The profile editor's stored picture addresses belong to the stored
    // member: a login or registration as anyone else forgets them.
    static void forgetOtherMembersPictures(const QString &memberId);
    // Logs the messaging client in as the stored member ("korvel" + USERID);
    // nothing without a member id. Sends and received messages need it.
    static void logInToMessaging();
    // The member id an answer carries, as text; a null text when it is missing
    // or blank (null, "", "<null>", a list or dictionary), which no screen may
    // take as a logged-in member.
    static QString memberIdOf(const QVariant &id);

    // Asks the messaging kit to log off; once it has answered (whatever it
    // says) the record, the profile editor's picture addresses with it, goes
    // and "ZHUXIAO" is posted. Leaving an incomplete
    // profile also forgets the profile-task flag.
    static void logOut(bool clearComplementTask);
    // The clearing step itself, run by logOut's completion.
    static void clearRecord(bool clearComplementTask);

    // The login form's remembered phone and password.
    static QString rememberedUserName();
    static QString rememberedPassword();
    static void rememberUserName(const QString &phone);
    static void rememberPassword(const QString &password);
};
