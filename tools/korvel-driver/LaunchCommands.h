#pragma once

class Driver;

// Starting and quitting the app, addresses handed to it, and the command list:
// start, quit, open, help.
class LaunchCommands
{
public:
    static void registerAll(Driver &driver);
};
