/*
 * Builds the warnings shown when a preference change did not reach the disk: the disk problem in
 * words, a full-width comma, then the consequence. The result is either returned as text or shown
 * in an alert. The forms without a DiskProblem read the problem from the preferences store's own
 * writeProblem().
 */
#include "PreferenceSaving.h"

#include "platform/AlertView.h"
#include "platform/Preferences.h"

bool PreferenceSaving::kept()
{
    return Preferences::standardUserDefaults().synchronize();
}

QString PreferenceSaving::notKept(const QString &consequence)
{
    return notKept(Preferences::standardUserDefaults().writeProblem(), consequence);
}

QString PreferenceSaving::notKept(DiskProblem why, const QString &consequence)
{
    // For example, the words for the problem, then "，", then the text of settingNotKept().
    return diskProblemWords(why) + QStringLiteral("，") + consequence;
}

void PreferenceSaving::warn(const QString &consequence)
{
    warn(Preferences::standardUserDefaults().writeProblem(), consequence);
}

void PreferenceSaving::warn(DiskProblem why, const QString &consequence)
{
    // The alert gets a cancel title ("OK") and an empty fourth argument, and it is created here
    // without a parent.
    auto *alert =
        new AlertView(QStringLiteral("温馨提示"), notKept(why, consequence), QStringLiteral("OK"), {});
    alert->setObjectName(QStringLiteral("notKeptAlert"));
    alert->show();
}

QString PreferenceSaving::settingNotKept()
{
    return QStringLiteral("设置未能保存");
}

QString PreferenceSaving::loginNotKept()
{
    return QStringLiteral("登录状态未能保存，下次打开需重新登录");
}

QString PreferenceSaving::logOutNotKept()
{
    return QStringLiteral("退出登录未能保存，下次打开仍为登录状态");
}

QString PreferenceSaving::launchNotKept()
{
    return QStringLiteral("设置暂时无法保存");
}

QString PreferenceSaving::credentialsNotKept()
{
    return QStringLiteral("账号密码未能记住，下次登录请重新输入");
}
