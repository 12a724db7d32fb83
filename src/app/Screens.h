#pragma once

#include <functional>

class ViewController;

// The screens that shared code must show without depending on the screens
// themselves: the first screen of each tab, the login screen and the logged-in
// root. The composition root registers how each is made when the app starts.
namespace Screens {

enum class Role
{
    HomeTab,
    ChatTab,
    PelmoTab,
    TaskTab,
    PersonalTab,
    Login,
    LoggedInRoot,
};

using Maker = std::function<ViewController *()>;

void setMaker(Role role, Maker maker);
// A new screen for the role, or null when nothing is registered for it.
ViewController *make(Role role);
// The role of tab 0 to 4; any other index has none (false).
bool tabRole(int index, Role *role);

} // namespace Screens
