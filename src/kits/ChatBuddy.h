#pragma once

#include <QString>

// An entry of the messaging buddy list.
struct ChatBuddy
{
    enum Follow
    {
        None = 0,
        To = 1,
        From = 2,
        Both = 3
    };
    QString userName;
    int followState = None;
    bool pendingApproval = false;
};

#include <QMetaType>
Q_DECLARE_METATYPE(ChatBuddy)
