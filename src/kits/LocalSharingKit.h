#pragma once

#include "SharingKit.h"

#include <QObject>
#include <QSet>
#include <memory>

// Sharing on this machine: no platform application to hand over to, so a share
// to a connected platform is taken as done. A share with authorisation options
// authorises a local account on that platform once and reports it. Unconnected
// platforms and empty content fail with a code and a description.
class LocalSharingKit : public SharingKit
{
public:
    LocalSharingKit();
    ~LocalSharingKit() override;

    void registerApp(const QString &appKey) override;
    void connectPlatform(Platform platform, const PlatformKeys &keys) override;
    void share(Platform platform, const ShareContent &content, const std::optional<AuthOptions> &auth,
               bool statusBarTips, ResultHandler handler) override;
    bool handleOpenUrl(const QUrl &url, const QString &sourceApplication,
                       const QVariant &annotation) override;

    static inline const QString kLocalNickname = QStringLiteral("本机账号");
    enum Error
    {
        NotRegistered = 100,
        NotConnected = 101,
        NothingToShare = 102
    };

private:
    std::unique_ptr<QObject> m_life;
    bool m_registered = false;
    QSet<int> m_connected;
    QSet<int> m_authorised;
};
