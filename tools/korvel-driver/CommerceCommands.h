#pragma once

class Driver;

// The merchant and coin screens, for scripts: "commerce" opens one of them the
// way its opener in the app does (the merchant list as the home screen or the
// task centre opens it, writing the preferences they write), and "option"
// picks a row of the open pop-up list (the merchant list's filters) by its
// text, as a finger on the row does.
class CommerceCommands
{
public:
    static void registerAll(Driver &driver);
};
