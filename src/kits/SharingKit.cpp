/*
 * Turns a platform code into its text name; a code outside the five named ones gives "platform"
 * and the number, so 7 gives "platform7".
 */
#include "SharingKit.h"

QString SharingKit::platformName(int platform)
{
    switch (platform) {
    case SinaWeibo:
        return QStringLiteral("sinaWeibo");
    case TencentWeibo:
        return QStringLiteral("tencentWeibo");
    case QQZone:
        return QStringLiteral("qqZone");
    case WeChatSession:
        return QStringLiteral("weChatSession");
    case QQ:
        return QStringLiteral("qq");
    }
    return QStringLiteral("platform%1").arg(platform);
}
