#pragma once

#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QVariantList>
#include <functional>
#include <optional>

// Filters a list by a text as the member types, one search after another on a
// queue of its own, each search reporting its matches (in list order) to the
// result handler on that queue; owners move to the main thread themselves.
//
// Each search works on a snapshot of the list, the key and the handler taken
// when it was asked for, so a newer call never changes a search under way.
class RealtimeSearchUtil : public QObject
{
    Q_OBJECT
public:
    // The text an element is searched by; an invalid QVariant when the element
    // has no such text (it never matches), a null text when it has none (it
    // always matches).
    using Key = std::function<QVariant(const QVariant &element)>;
    using ResultBlock = std::function<void(const QVariantList &results)>;

    static RealtimeSearchUtil *currentUtil();

    // With the list, a text and a handler: searches. Without one of them (a
    // null text, a missing handler): no search; the handler kept from the last
    // call, if any, gets the list given, at once.
    void realtimeSearchWithSource(const std::optional<QVariantList> &source, const QString &searchText,
                                  const Key &collationStringSelector, const ResultBlock &resultBlock);
    // Stops waiting for nothing in particular: a search already queued still reports.
    void realtimeSearchStop();
    // Waits until every queued search has reported (tests).
    void waitForSearches();

    // The matching rule, on its own.
    static QVariantList search(const QVariantList &source, const QString &text, const Key &key);

private:
    RealtimeSearchUtil();
    void realtimeSearch(const QString &text);

    QVariantList m_source;
    Key m_selector;
    ResultBlock m_resultBlock;
    QThreadPool m_searchQueue;
};
