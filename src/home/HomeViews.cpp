#include "HomeViews.h"

#include "platform/Preferences.h"

namespace HomeViews {

QString memberId()
{
    return Preferences::standardUserDefaults().stringForKey(QStringLiteral("USERID"));
}

} // namespace HomeViews
