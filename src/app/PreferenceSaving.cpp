#include "PreferenceSaving.h"

#include "platform/AlertView.h"
#include "platform/Preferences.h"

bool PreferenceSaving::kept()
{
    return Preferences::standardUserDefaults().synchronize();
}

QString PreferenceSaving::notKept(const QString &consequence)
{
    QString reason;
    switch (Preferences::standardUserDefaults().writeProblem()) {
    case Preferences::WriteProblem::NoSpace:
        reason = QStringLiteral("存储空间不足");
        break;
    case Preferences::WriteProblem::NoAccess:
        reason = QStringLiteral("无法写入数据文件夹");
        break;
    case Preferences::WriteProblem::None:
    case Preferences::WriteProblem::Other:
        reason = QStringLiteral("数据写入失败");
        break;
    }
    return reason + QStringLiteral("，") + consequence;
}

void PreferenceSaving::warn(const QString &consequence)
{
    auto *alert = new AlertView(QStringLiteral("温馨提示"), notKept(consequence), QStringLiteral("OK"), {});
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
