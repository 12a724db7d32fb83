#pragma once

class Driver;

// The activity and game screens: activity (opens an activity's page as the
// merchant page's activity row does), stroke (a finger through a list of
// points, as on the scratch card), page (the front web page asks for an
// address, as its links and scripts do), keys (arrow keys to the front web page).
class GameCommands
{
public:
    static void registerAll(Driver &driver);
};
