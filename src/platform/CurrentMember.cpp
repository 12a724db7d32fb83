#include "CurrentMember.h"

#include "platform/LooseValue.h"
#include "platform/Preferences.h"

namespace {
const QString kKey = QStringLiteral("USERID");
}

QString CurrentMember::id()
{
    return Preferences::standardUserDefaults().stringForKey(kKey);
}

bool CurrentMember::is(const QString &memberId)
{
    return !memberId.isEmpty() && memberId == id();
}

bool CurrentMember::isByNumber(const QVariant &memberId)
{
    // By the numbers' digits, not a 64-bit reading: ids past its range would
    // all read as its largest value, and every such member would be "me".
    return LooseValue::wholeNumberText(memberId) ==
           LooseValue::wholeNumberText(Preferences::standardUserDefaults().objectForKey(kKey));
}
