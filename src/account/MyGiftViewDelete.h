#pragma once

// Hears the gifts panel's one button.
class MyGiftViewDelete
{
public:
    virtual ~MyGiftViewDelete() = default;
    // Optional: the viewer wants to give this member a gift.
    virtual void sendGiftToSomeBody() {}
};
