#pragma once

// How the messaging service notifies the member: quiet hours for groups and
// whether a notification shows what a message says.
struct ChatPushOptions
{
    enum DisplayStyle
    {
        SimpleBanner = 0,
        MessageSummary = 1
    };
    bool noDisturbing = false;
    int noDisturbingStartHour = 22; // 0-23, inclusive
    int noDisturbingEndHour = 7;    // 0-23, inclusive
    int displayStyle = SimpleBanner;
};
