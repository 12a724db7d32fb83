#pragma once

#include <QString>

// What a member is to the viewing member, as the back end's "relation" code says.
class MemberRelation
{
public:
    // 0 "互粉", 1 "关注", 2 "粉丝", 3 "陌生人"; any other code gives "".
    static QString relationText(int relation);
    // The same for the code as the answer carries it. A missing, empty or
    // non-numeric code gives "" rather than reading as 0 ("互粉"): a member we
    // know nothing about is not a mutual follower.
    static QString relationText(const QString &relation);
};
