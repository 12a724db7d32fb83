#pragma once

class Driver;

// A finger moving on the screen and the phone moving in the hand: drag, swipe,
// pull, shake.
class GestureCommands
{
public:
    static void registerAll(Driver &driver);
};
