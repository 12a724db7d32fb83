#include "MemberRecord.h"

#include "app/BaseInfo.h"
#include "app/PreferenceSaving.h"
#include "app/VekCurrency.h"
#include "chat/ApplyViewController.h"
#include "kits/Kits.h"
#include "net/BBExtensions.h"
#include "platform/CredentialStore.h"
#include "platform/CurrentMember.h"
#include "platform/LooseValue.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"
#include "platform/WebView.h"

namespace {

const QString kRememberedUserName = QStringLiteral("UserName");
const QString kRememberedPassword = QStringLiteral("passWord");

// The stripped member record holds texts only; a missing field stores nothing,
// which removes the key.
QVariant field(const QVariantMap &member, const QString &key)
{
    return member.contains(key) ? QVariant(member.value(key).toString()) : QVariant();
}

// The member's own keys, cleared at log-out: the record of the login, the
// profile editor's picture addresses, the birthday the profile pickers last
// chose, the nickname publishing read from the member's profile, the task of
// the merchant the member last shared and the chat client's sign-in state as
// the app last heard it. A key a screen starts to keep for the member belongs
// here (or with the kept ones below), and log-out and login take care of it.
const QStringList kClearedAtLogOut{"VEKNUMBER", "VEKCURRENCY", "USERID",      "IMAGEHEAD",    "USERNAME",
                                   "USERPHONE", "login",       "image1",      "image2",       "image3",
                                   "image4",    "Array",       "yearcontent", "monthcontent", "daycontent",
                                   "nickname",  "TASKID",      "vek"};
// Left in place at log-out for the member's next login (whether the profile is
// complete, the profile task, invisibility), but never carried to another member.
const QStringList kKeptAtLogOut{"wanshan", "complementTaskOver", "THREESwitch"};

// Whose kept keys are stored while nobody is logged in.
const QString kKeptKeysOwner = QStringLiteral("memberKeysOwner");

// The member the stored member keys belong to; empty when nobody can tell
// (a first launch, or keys kept from before the owner was written down).
QString keysOwner()
{
    const QString member = CurrentMember::id();
    return member.isEmpty() ? Preferences::standardUserDefaults().stringForKey(kKeptKeysOwner) : member;
}

} // namespace

QString MemberRecord::memberIdOf(const QVariant &id)
{
    const QString text = LooseValue::text(id);
    return BaseInfo::isBlankString(text) ? QString() : text;
}

bool MemberRecord::storeLogin(const QVariantMap &member)
{
    Preferences &prefs = Preferences::standardUserDefaults();
    forgetOtherMembersKeys(member.value("id").toString());
    prefs.setObject(field(member, "vek_number"), "VEKNUMBER");
    prefs.setObject(field(member, "complementTaskOver"), "complementTaskOver");
    // Only a definite answer about the profile changes what the home screen asks for.
    const qint64 completion = integerForKey(member, "completion");
    if (completion == 1)
        prefs.setObject(QStringLiteral("1"), "wanshan");
    else if (completion == 0)
        prefs.setObject(QStringLiteral("0"), "wanshan");
    prefs.synchronize();
    // A balance the record does not state as a number is not known: no
    // balance of an earlier member may stand in for it.
    if (!VekCurrency::store(member.value("vek_currency")))
        prefs.removeObjectForKey("VEKCURRENCY");
    prefs.setObject(member.value("id").toString(), "USERID");
    prefs.setObject(field(member, "headImg"), "IMAGEHEAD");
    prefs.setObject(field(member, "name"), "USERNAME");
    prefs.setObject(field(member, "phone"), "USERPHONE");
    prefs.synchronize();
    prefs.setObject(QStringLiteral("1"), "login");
    const bool kept = prefs.synchronize();
    logInToMessaging();
    return kept;
}

QStringList MemberRecord::memberKeys()
{
    return kClearedAtLogOut + kKeptAtLogOut;
}

QStringList MemberRecord::keptAtLogOut()
{
    return kKeptAtLogOut;
}

void MemberRecord::forgetOtherMembersKeys(const QString &memberId)
{
    Preferences &prefs = Preferences::standardUserDefaults();
    const QString owner = keysOwner();
    if (owner != memberId) {
        for (const QString &key : kClearedAtLogOut)
            prefs.removeObjectForKey(key);
        // Kept keys of nobody known stay: they are most likely the same member's.
        if (!owner.isEmpty())
            for (const QString &key : kKeptAtLogOut)
                prefs.removeObjectForKey(key);
    }
    // From here on the logged-in member's id tells whose the keys are.
    prefs.removeObjectForKey(kKeptKeysOwner);
    prefs.synchronize();
}

void MemberRecord::logInToMessaging()
{
    const QString memberId = CurrentMember::id();
    if (memberId.trimmed().isEmpty())
        return;
    Kits::messaging().loginWithUsername(QStringLiteral("korvel%1").arg(memberId), nullptr);
}

void MemberRecord::logOut(bool clearComplementTask)
{
    Kits::messaging().logoff([clearComplementTask](const QString &) { clearRecord(clearComplementTask); });
}

void MemberRecord::clearRecord(bool clearComplementTask)
{
    Preferences &prefs = Preferences::standardUserDefaults();
    // The kept keys stay the leaving member's: the next login tells whether
    // they go on or go.
    const QString owner = keysOwner();
    if (!owner.isEmpty())
        prefs.setObject(owner, kKeptKeysOwner);
    prefs.removeObjectForKey("USERID");
    prefs.synchronize();
    QStringList keys = kClearedAtLogOut;
    if (clearComplementTask)
        keys.append("complementTaskOver");
    for (const QString &key : keys)
        prefs.setObject(QVariant(), key);
    prefs.setObject(QStringLiteral("0"), "index");
    const bool kept = prefs.synchronize();
    // What the member's pages kept (cookies, storage, cache) goes with the
    // rest, so the next member's pages neither see it nor send it.
    WebView::endSession();
    // The friend requests that came for the member wait in memory; the next
    // member's session must not find them.
    ApplyViewController::shareController()->clear();
    NotificationCenter::defaultCenter().post(QStringLiteral("ZHUXIAO"));
    // The member is logged out for this run either way; a login the disk
    // still holds is what the next launch would open on.
    if (!kept && LooseValue::integer(prefs.objectOnDisk("login")) == 1)
        PreferenceSaving::warn(PreferenceSaving::logOutNotKept());
}

QString MemberRecord::rememberedUserName()
{
    return CredentialStore::shared().value(kRememberedUserName);
}

QString MemberRecord::rememberedPassword()
{
    return CredentialStore::shared().value(kRememberedPassword);
}

bool MemberRecord::rememberUserName(const QString &phone)
{
    // An empty field is remembered as empty, so the login form shows it empty too.
    return CredentialStore::shared().setValue(kRememberedUserName, phone.isNull() ? QString("") : phone);
}

bool MemberRecord::rememberPassword(const QString &password)
{
    return CredentialStore::shared().setValue(kRememberedPassword,
                                              password.isNull() ? QString("") : password);
}

void MemberRecord::warnNotRemembered()
{
    PreferenceSaving::warn(CredentialStore::shared().writeProblem(), PreferenceSaving::credentialsNotKept());
}
