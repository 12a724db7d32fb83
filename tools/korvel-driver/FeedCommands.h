#pragma once

class Driver;

// The photo feed's screens that no entry of the app opens (the find-friends
// hub and what stands behind it, the older post screen and own-post list):
// "feedScreen" pushes one on the front navigation stack so a script can use it.
class FeedCommands
{
public:
    static void registerAll(Driver &driver);
};
