#pragma once

#include "platform/IndexPath.h"

// The two buttons of an application row.
class ApplyFriendCellDelegate
{
public:
    virtual ~ApplyFriendCellDelegate() = default;
    virtual void applyCellAddFriendAtIndexPath(const IndexPath &indexPath) = 0;
    virtual void applyCellRefuseFriendAtIndexPath(const IndexPath &indexPath) = 0;
};
