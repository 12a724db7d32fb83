/*
 * Tells whether the driven app is busy in real time, checking in this order: back-end requests in
 * flight, a visible loading indicator in indeterminate mode, and active threads in the global
 * thread pool. The first one found becomes the text, and none gives an empty string. toastUp looks
 * at the same visible huds for one that is not indeterminate. waitHint turns busyWith's text into
 * a clause for a refusal.
 */
#include "AppActivity.h"

#include "WidgetFinder.h"

#include "net/BVNetworkHandler.h"
#include "net/BVNetworkItem.h"
#include "platform/ProgressHud.h"

#include <QStringList>
#include <QThreadPool>
#include <QUrl>

QString AppActivity::busyWith()
{
    const QList<BVNetworkItem *> &items = BVNetworkHandler::sharedInstance().networkItems();
    // For example, two requests give "2 requests in flight (/a, /b)"; only URL paths are listed,
    // with queries and hosts dropped.
    if (!items.isEmpty()) {
        QStringList paths;
        for (const BVNetworkItem *item : items)
            paths.append(QUrl(item->url()).path());
        return QStringLiteral("%1 request%2 in flight (%3)")
            .arg(items.size())
            .arg(items.size() == 1 ? "" : "s")
            .arg(paths.join(QStringLiteral(", ")));
    }
    for (ProgressHud *hud : ProgressHud::visibleHuds())
        if (hud->mode() == ProgressHud::Mode::Indeterminate)
            return QStringLiteral("the loading indicator %1 is up").arg(WidgetFinder::describe(hud));
    if (QThreadPool::globalInstance()->activeThreadCount() > 0)
        return QStringLiteral("work runs on a background thread");
    return QString();
}

bool AppActivity::toastUp()
{
    for (ProgressHud *hud : ProgressHud::visibleHuds())
        if (hud->mode() != ProgressHud::Mode::Indeterminate)
            return true;
    return false;
}

QString AppActivity::waitHint()
{
    const QString busy = busyWith();
    // When the app is idle a refusal gets no extra clause.
    if (busy.isEmpty())
        return QString();
    return QStringLiteral(" while %1: {\"cmd\":\"wait\",\"until\":\"idle\"} lets the app finish first")
        .arg(busy);
}
