#pragma once

// Listener of the latest-post panel; the panel keeps it but has nothing to tell yet.
class LastPQViewDelegate
{
public:
    virtual ~LastPQViewDelegate() = default;
};
