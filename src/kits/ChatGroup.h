#pragma once

#include <QString>

// A group of the messaging service the member belongs to.
struct ChatGroup
{
    QString groupId;
    QString subject;
    bool isPublic = false;
};
