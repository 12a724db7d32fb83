#pragma once

#include <functional>

// Brings the splash overlay back over the key window. The overlay itself
// belongs to the app shell, which installs the maker at start-up; until then
// showing it does nothing.
class SplashOverlay
{
public:
    using Maker = std::function<void()>;
    static void setMaker(Maker maker);
    static bool hasMaker();
    static void show();
};
