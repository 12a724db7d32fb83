#pragma once

#include <QString>
#include <QVariant>

// The logged-in member as the feed's screens read it: afresh from the
// preferences each time a request or a check needs it.
class FeedMember
{
public:
    FeedMember() = delete;

    // "USERID" as text ("" when nobody is logged in).
    static QString userId();
    // True when the id names the logged-in member, both read as whole numbers.
    static bool isSelf(const QVariant &memberId);
};
