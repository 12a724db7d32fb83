/*
 * Keeps a process-wide registry: setMaker stores one factory per role in a function-local hash,
 * make calls it to build a new screen, and tabRole maps tab positions 0 to 4 to roles.
 */
#include "Screens.h"

#include <QHash>

namespace Screens {

namespace {
QHash<int, Maker> &makers()
{
    static QHash<int, Maker> table;
    return table;
}
} // namespace

void setMaker(Role role, Maker maker)
{
    makers().insert(int(role), std::move(maker));
}

ViewController *make(Role role)
{
    const auto it = makers().constFind(int(role));
    return it != makers().constEnd() && *it ? (*it)() : nullptr;
}

bool tabRole(int index, Role *role)
{
    static constexpr Role tabs[] = {Role::HomeTab, Role::ChatTab, Role::PelmoTab, Role::TaskTab,
                                    Role::PersonalTab};
    if (index < 0 || index >= int(std::size(tabs)))
        return false;
    *role = tabs[index];
    return true;
}

} // namespace Screens
