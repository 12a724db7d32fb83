#pragma once

#include "MessageModel.h"

#include <QString>

// One row of the chat's message list: a time separator or a message.
struct ChatRow
{
    QString separator;
    MessageModelPtr model;
    bool isMessage() const { return bool(model); }
};
