/*
 * Filters a list of QVariants by a search text on a single-thread pool owned by the one shared
 * instance. realtimeSearchWithSource stores the list, the key and the handler, then realtimeSearch
 * copies all three into a queued task that runs the static search and hands the matches to the
 * handler on the pool thread. Because the pool has one thread, each queued search finishes before
 * the next starts.
 */
#include "RealtimeSearchUtil.h"

#include <QtConcurrent>

RealtimeSearchUtil *RealtimeSearchUtil::currentUtil()
{
    // A function-local static, so C++ makes its first creation thread-safe; it is never deleted
    // and lasts for the run.
    static RealtimeSearchUtil *util = new RealtimeSearchUtil;
    return util;
}

RealtimeSearchUtil::RealtimeSearchUtil()
{
    // One search at a time, in the order asked.
    m_searchQueue.setMaxThreadCount(1);
    m_searchQueue.setObjectName(QStringLiteral("cn.realtimeSearch.queue"));
}

void RealtimeSearchUtil::realtimeSearchWithSource(const std::optional<QVariantList> &source,
                                                  const QString &searchText,
                                                  const Key &collationStringSelector,
                                                  const ResultBlock &resultBlock)
{
    // Nothing is searched here, and the stored handler, not the one passed in, is called on the
    // caller's thread. An absent source yields an empty list.
    if (!source || searchText.isNull() || !resultBlock) {
        if (m_resultBlock)
            m_resultBlock(source.value_or(QVariantList()));
        return;
    }
    m_source = *source;
    m_selector = collationStringSelector;
    m_resultBlock = resultBlock;
    realtimeSearch(searchText);
}

void RealtimeSearchUtil::realtimeSearch(const QString &text)
{
    // The task captures only these copies, so the pool thread never reads the members.
    const QVariantList source = m_source;
    const Key key = m_selector;
    const ResultBlock handler = m_resultBlock;
    (void)QtConcurrent::run(&m_searchQueue,
                            [source, key, handler, text] { handler(search(source, text, key)); });
}

void RealtimeSearchUtil::realtimeSearchStop() {}

void RealtimeSearchUtil::waitForSearches()
{
    m_searchQueue.waitForDone();
}

QVariantList RealtimeSearchUtil::search(const QVariantList &source, const QString &text, const Key &key)
{
    // An empty but non-null text matches everything, in list order.
    if (text.isEmpty())
        return source;
    const QString lower = text.toLower();
    QVariantList matches;
    for (const QVariant &element : source) {
        if (key) {
            const QVariant value = key(element);
            if (!value.isValid())
                continue;
            const QString keyText = value.toString();
            // Matching ignores case: with text "Ab" and a key giving "Cab", "cab" contains "ab",
            // so the element is kept.
            if (keyText.isNull() || keyText.toLower().contains(lower))
                matches.append(element);
        } else if (element.typeId() == QMetaType::QString) {
            if (element.toString().toLower().contains(lower))
                matches.append(element);
        }
    }
    return matches;
}
