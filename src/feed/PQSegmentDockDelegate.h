#pragma once

#include <QtGlobal>

// What the feed's segment bar tells its screen. Optional.
class PQSegmentDockDelegate
{
public:
    virtual ~PQSegmentDockDelegate() = default;
    // The tag of the tapped item (11 to 15), once the underline has arrived.
    virtual void segmentDockValueChanged(int tag) { Q_UNUSED(tag); }
};
