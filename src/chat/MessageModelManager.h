#pragma once

#include "MessageModel.h"

// Builds the record of a message of the messaging client.
class MessageModelManager
{
public:
    MessageModelManager() = delete;
    // A voice message seen for the first time is given {"isPlayed": false},
    // saved through the client at once.
    static MessageModelPtr modelWithMessage(const ChatMessage &message);
};
