#pragma once

#include <QVariant>
#include <optional>

// A post's count as a heart or brick answer states it. An accepted answer
// that states no count (the key missing, null, a blank or wordy text, a
// list) says nothing about the count, so the one shown stays.
class FeedCount
{
public:
    FeedCount() = delete;

    // The count, or nothing when the value states none.
    static std::optional<qint64> stated(const QVariant &value);
};
