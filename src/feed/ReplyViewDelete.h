#pragma once

#include <QtGlobal>

// What a reply row tells the post screen: its replier's avatar was tapped.
class ReplyViewDelete
{
public:
    virtual ~ReplyViewDelete() = default;
    // The reply's row in the replies section. Optional.
    virtual void headViewClick(int row) { Q_UNUSED(row); }
};
