/*
 * Delivers named notifications to handlers registered against a context object. An entry whose
 * context has gone null is never called and is pruned on add, on remove and after each post. Each
 * entry gets a rising id, which post uses to cope with handlers that change the list.
 */
#include "NotificationCenter.h"

#include <algorithm>

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::prune()
{
    m_entries.erase(
        std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry &e) { return !e.context; }),
        m_entries.end());
}

void NotificationCenter::addObserver(QObject *context, const QString &name, Handler handler)
{
    if (!context || !handler)
        return;
    prune();
    m_entries.push_back({m_nextId++, context, name, std::move(handler)});
}

void NotificationCenter::removeObserver(QObject *context)
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [context](const Entry &e) { return !e.context || e.context == context; }),
                    m_entries.end());
}

void NotificationCenter::removeObserver(QObject *context, const QString &name)
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [&](const Entry &e) {
                                       return !e.context || (e.context == context && e.name == name);
                                   }),
                    m_entries.end());
}

void NotificationCenter::post(const QString &name, const QVariant &object)
{
    // The spy sees every post, including names nobody observes.
    if (m_spy)
        m_spy(name, object);
    // Observers may add or remove observers while being called: work from a
    // snapshot of ids and look each one up again before calling it.
    std::vector<int> ids;
    for (const Entry &e : m_entries)
        if (e.name == name && e.context)
            ids.push_back(e.id);
    // An observer added during the post is not in the snapshot and first hears the next post.
    for (int id : ids) {
        auto it =
            std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry &e) { return e.id == id; });
        if (it == m_entries.end() || !it->context)
            continue;
        // Copied before the call so removing its own entry mid-call does not destroy the function
        // being run.
        Handler h = it->handler;
        h(object);
    }
    prune();
}

int NotificationCenter::observerCount(const QString &name) const
{
    // Counts only entries whose context is still alive.
    return int(std::count_if(m_entries.begin(), m_entries.end(),
                             [&](const Entry &e) { return e.context && e.name == name; }));
}
