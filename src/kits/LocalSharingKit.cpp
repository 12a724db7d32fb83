/*
 * Acts as the social sharing kit with no platform applications present. registerApp and
 * connectPlatform set the state that share checks, in order: registered, platform connected, then
 * something to share. A refused share is answered at once. A successful share is also answered at
 * once, unless waiting is on; then it is queued until answerShare supplies the result. answerLater
 * delivers on a later turn of the main queue. For the first authorised success on each platform,
 * it first posts a user-info notification.
 */
#include "LocalSharingKit.h"

#include "KitJournal.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"

namespace {
const QString kKit = QStringLiteral("sharing");
}

LocalSharingKit::LocalSharingKit() : m_life(std::make_unique<QObject>()) {}

LocalSharingKit::~LocalSharingKit() = default;

void LocalSharingKit::registerApp(const QString &appKey)
{
    m_registered = true;
    KitJournal::record(kKit, QStringLiteral("register"), {{"hasAppKey", !appKey.isEmpty()}});
}

void LocalSharingKit::connectPlatform(Platform platform, const PlatformKeys &keys)
{
    // Connecting the same platform again leaves it connected. Keys are recorded only as present or
    // absent, and the redirect address as given.
    m_connected.insert(platform);
    KitJournal::record(kKit, QStringLiteral("connect"),
                       {{"platform", platformName(platform)},
                        {"hasAppKey", !keys.appKey.isEmpty()},
                        {"hasAppSecret", !keys.appSecret.isEmpty()},
                        {"redirectUrl", keys.redirectUrl}});
}

void LocalSharingKit::share(Platform platform, const ShareContent &content,
                            const std::optional<AuthOptions> &auth, bool statusBarTips, ResultHandler handler)
{
    KitJournal::record(kKit, QStringLiteral("share"),
                       {{"platform", platformName(platform)},
                        {"title", content.title},
                        {"url", content.url},
                        {"picture", !content.imagePath.isEmpty() ? content.imagePath : content.imageUrl},
                        {"mediaType", content.mediaType},
                        {"authorise", auth.has_value()},
                        {"statusBarTips", statusBarTips}});
    Result r;
    if (!m_registered) {
        r = {Failure, NotRegistered, QStringLiteral("sharing kit not registered")};
    } else if (!m_connected.contains(platform)) {
        r = {Failure, NotConnected, QStringLiteral("platform not connected")};
    } else if (content.text.isEmpty() && content.title.isEmpty() && content.url.isEmpty() &&
               content.imageUrl.isEmpty() && content.imagePath.isEmpty()) {
        // Content counts as empty only when text, title, url and both image fields are all empty,
        // so a lone image path is enough to share.
        r = {Failure, NothingToShare, QStringLiteral("nothing to share")};
    } else {
        r = {Success, 0, QString()};
    }
    // Authorisation is asked for only when auth options are given with autoAuthorize set; with no
    // options there is never an account report.
    const bool authorise = auth && auth->autoAuthorize;
    // Only a share that goes out waits for the platform; a refused one answers at once.
    if (m_waits && r.state == Success) {
        m_waiting.append({platform, authorise, std::move(handler)});
        return;
    }
    answerLater(platform, r, authorise, std::move(handler));
}

bool LocalSharingKit::answerShare(const Result &result)
{
    if (m_waiting.isEmpty())
        return false;
    // Waiting shares are answered oldest first. The result passed in may be a failure, and the
    // authorise choice comes from the original share.
    Waiting w = m_waiting.takeFirst();
    KitJournal::record(kKit, QStringLiteral("answer"),
                       {{"platform", platformName(w.platform)}, {"state", result.state}});
    answerLater(w.platform, result, w.authorise, std::move(w.handler));
    return true;
}

void LocalSharingKit::answerLater(Platform platform, const Result &r, bool authorise, ResultHandler handler)
{
    // The platform is marked authorised when the answer is queued, not when it runs, so two quick
    // successes on one platform post the notification only once.
    const bool reportAccount = r.state == Success && authorise && !m_authorised.contains(platform);
    if (reportAccount)
        m_authorised.insert(platform);
    MainQueue::async(m_life.get(), [platform, r, handler, reportAccount]() {
        // The account is known before the share completes, as with a real authorisation.
        if (reportAccount) {
            // Posted inside the same queued call just before the handler runs, so listeners see
            // the account first.
            NotificationCenter::defaultCenter().post(
                UserInfoUpdatedNotification,
                QVariantMap{{"type", int(platform)}, {"user", QVariantMap{{"nickname", kLocalNickname}}}});
        }
        if (handler)
            handler(r);
    });
}

bool LocalSharingKit::handleOpenUrl(const QUrl &url, const QString &sourceApplication,
                                    const QVariant &annotation)
{
    Q_UNUSED(annotation)
    // Only the scheme is recorded: a return address may carry an access token.
    KitJournal::record(kKit, QStringLiteral("openUrl"),
                       {{"scheme", url.scheme()}, {"source", sourceApplication}});
    // No platform application on this machine hands anything back to us.
    return false;
}
