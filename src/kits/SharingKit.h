#pragma once

#include "ShareContent.h"

#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <optional>

// The social-sharing service: registered with its key, then connected to each
// platform with that platform's own ids. A share answers once, on the main
// thread. When a platform account is authorised or refreshed the kit posts
// UserInfoUpdatedNotification on the default NotificationCenter; its object is
// a map {"type": platform code (int), "user": {"nickname": text}}.
class SharingKit
{
public:
    // The kit's platform codes.
    enum Platform
    {
        SinaWeibo = 1,
        TencentWeibo = 2,
        QQZone = 6,
        WeChatSession = 22,
        QQ = 24
    };
    enum State
    {
        Began = 0,
        Success = 1,
        Failure = 2,
        Cancelled = 3
    };

    static inline const QString UserInfoUpdatedNotification = QStringLiteral("SharingKitUserInfoUpdated");

    struct PlatformKeys
    {
        QString appKey; // or application id
        QString appSecret;
        QString redirectUrl;
    };
    struct AuthOptions
    {
        bool autoAuthorize = true;
        bool allowCallback = true;
        int viewStyle = 2;
    };
    struct Result
    {
        int state = Failure;
        int errorCode = 0;
        QString errorDescription;
    };
    using ResultHandler = std::function<void(const Result &result)>;

    virtual ~SharingKit() = default;
    virtual void registerApp(const QString &appKey) = 0;
    virtual void connectPlatform(Platform platform, const PlatformKeys &keys) = 0;
    virtual void share(Platform platform, const ShareContent &content, const std::optional<AuthOptions> &auth,
                       bool statusBarTips, ResultHandler handler) = 0;
    // An address that opened the application and is not ours: true when the kit
    // recognised it as a platform's return.
    virtual bool handleOpenUrl(const QUrl &url, const QString &sourceApplication = QString(),
                               const QVariant &annotation = QVariant()) = 0;

    static QString platformName(int platform);
};
