/*
 * Answers who is logged in by reading "USERID" from the preferences on each call, so a change of
 * member shows at once.
 */
#include "FeedMember.h"

#include "platform/LooseValue.h"
#include "platform/Preferences.h"

QString FeedMember::userId()
{
    return Preferences::standardUserDefaults().stringForKey(QStringLiteral("USERID"));
}

bool FeedMember::isSelf(const QVariant &memberId)
{
    const QVariant me = Preferences::standardUserDefaults().objectForKey(QStringLiteral("USERID"));
    // Compared as whole numbers, so the text "12" and the number 12 name the same member.
    return LooseValue::integer(memberId) == LooseValue::integer(me);
}
