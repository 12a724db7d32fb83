#pragma once

class Driver;

// What a person reads and touches on the screen: get, list, tap, type, longpress.
class WidgetCommands
{
public:
    static void registerAll(Driver &driver);
};
