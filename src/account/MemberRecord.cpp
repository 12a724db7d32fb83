#include "MemberRecord.h"

#include "app/BaseInfo.h"
#include "app/VekCurrency.h"
#include "kits/Kits.h"
#include "net/BBExtensions.h"
#include "platform/CredentialStore.h"
#include "platform/CurrentMember.h"
#include "platform/LooseValue.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"

namespace {

const QString kRememberedUserName = QStringLiteral("UserName");
const QString kRememberedPassword = QStringLiteral("passWord");

// The stripped member record holds texts only; a missing field stores nothing,
// which removes the key.
QVariant field(const QVariantMap &member, const QString &key)
{
    return member.contains(key) ? QVariant(member.value(key).toString()) : QVariant();
}

// The profile editor's picture addresses are one member's: they must never
// reach another member's profile.
const QStringList kProfilePictureKeys{"image1", "image2", "image3", "image4", "Array"};

} // namespace

QString MemberRecord::memberIdOf(const QVariant &id)
{
    const QString text = LooseValue::text(id);
    return BaseInfo::isBlankString(text) ? QString() : text;
}

void MemberRecord::storeLogin(const QVariantMap &member)
{
    Preferences &prefs = Preferences::standardUserDefaults();
    forgetOtherMembersPictures(member.value("id").toString());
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
    prefs.synchronize();
    logInToMessaging();
}

void MemberRecord::forgetOtherMembersPictures(const QString &memberId)
{
    Preferences &prefs = Preferences::standardUserDefaults();
    if (CurrentMember::id() == memberId)
        return;
    for (const QString &key : kProfilePictureKeys)
        prefs.removeObjectForKey(key);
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
    prefs.removeObjectForKey("USERID");
    prefs.synchronize();
    QStringList keys{"VEKNUMBER", "VEKCURRENCY", "USERID", "IMAGEHEAD", "USERNAME", "USERPHONE", "login"};
    keys.append(kProfilePictureKeys);
    if (clearComplementTask)
        keys.append("complementTaskOver");
    for (const QString &key : keys)
        prefs.setObject(QVariant(), key);
    prefs.setObject(QStringLiteral("0"), "index");
    prefs.synchronize();
    NotificationCenter::defaultCenter().post(QStringLiteral("ZHUXIAO"));
}

QString MemberRecord::rememberedUserName()
{
    return CredentialStore::shared().value(kRememberedUserName);
}

QString MemberRecord::rememberedPassword()
{
    return CredentialStore::shared().value(kRememberedPassword);
}

void MemberRecord::rememberUserName(const QString &phone)
{
    // An empty field is remembered as empty, so the login form shows it empty too.
    CredentialStore::shared().setValue(kRememberedUserName, phone.isNull() ? QString("") : phone);
}

void MemberRecord::rememberPassword(const QString &password)
{
    CredentialStore::shared().setValue(kRememberedPassword, password.isNull() ? QString("") : password);
}
