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
    return LooseValue::integer(memberId) ==
           LooseValue::integer(Preferences::standardUserDefaults().objectForKey(kKey));
}
