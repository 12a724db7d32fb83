#pragma once

#include "ChatMessage.h"

#include <optional>

// A snapshot of one conversation: its partner, the latest message and the count
// of received messages not read yet.
struct ChatConversation
{
    QString chatter;
    bool isGroup = false;
    std::optional<ChatMessage> latestMessage;
    int unreadCount = 0;
};

#include <QMetaType>
Q_DECLARE_METATYPE(ChatConversation)
