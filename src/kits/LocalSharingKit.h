#pragma once

#include "SharingKit.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <memory>

// Sharing on this machine: no platform application to hand over to, so a share
// to a connected platform is taken as done. A share with authorisation options
// authorises a local account on that platform once and reports it. Unconnected
// platforms and empty content fail with a code and a description.
//
// Told to wait, the kit keeps each share that would go out and answers it only
// when answerShare() plays the platform's side (the driver's scripts do).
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

    void setWaitsForAnswers(bool waits) { m_waits = waits; }
    bool waitsForAnswers() const { return m_waits; }
    int waitingShares() const { return int(m_waiting.size()); }
    // The platform of the oldest waiting share, or 0.
    int waitingPlatform() const { return m_waiting.isEmpty() ? 0 : m_waiting.first().platform; }
    // Answers the oldest waiting share; false when none waits.
    bool answerShare(const Result &result);

    static inline const QString kLocalNickname = QStringLiteral("本机账号");
    enum Error
    {
        NotRegistered = 100,
        NotConnected = 101,
        NothingToShare = 102
    };

private:
    struct Waiting
    {
        Platform platform;
        bool authorise;
        ResultHandler handler;
    };
    void answerLater(Platform platform, const Result &result, bool authorise, ResultHandler handler);

    std::unique_ptr<QObject> m_life;
    bool m_waits = false;
    QList<Waiting> m_waiting;
    bool m_registered = false;
    QSet<int> m_connected;
    QSet<int> m_authorised;
};
