#pragma once

// What the client shows while requests run. The app installs its loading
// indicator here at start-up; without one, requests run without an indicator.
class RequestIndicator
{
public:
    virtual ~RequestIndicator() = default;
    // A request that asked for the indicator has started.
    virtual void requestShowsIndicator() = 0;
    // A request has ended, whether or not it asked for the indicator.
    virtual void requestEnded() = 0;

    static void install(RequestIndicator *indicator);
    static RequestIndicator *installed();
};
