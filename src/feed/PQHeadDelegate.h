#pragma once

// Who hears of a tap on the author's avatar in a post's head (the cell).
class PQHeadDelegate
{
public:
    virtual ~PQHeadDelegate() = default;
    virtual void selectHeadImage() = 0;
};
