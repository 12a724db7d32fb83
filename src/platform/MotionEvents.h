#pragma once

class ViewController;

// Motions of the device. The phone hands a shake to the screen in front, as a
// motion began and then ended; a screen that wants shakes overrides
// ViewController::motionEnded. A desktop has no motion sensor, so shakes come
// from whatever stands in for one (the driver's "shake").
class MotionEvents
{
public:
    // The phone's motion subtypes.
    enum Motion
    {
        None = 0,
        Shake = 1
    };

    // The screen that takes motions now: the top of the front navigation stack,
    // or the front modal screen. Null without a window.
    static ViewController *frontScreen();
    // A whole shake, began then ended, to the front screen. Answers the screen
    // that got it, or null when no screen is there.
    static ViewController *shake();
};
