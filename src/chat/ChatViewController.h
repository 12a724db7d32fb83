#pragma once

#include "app/BVBaseViewController.h"

// The one-to-one (or group) conversation with a chat partner; the message list
// comes with the chat issue.
class ChatViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    // Opens the messaging client's conversation with the partner (made when
    // there is none yet) and marks it read.
    ChatViewController(const QString &chatter, bool isGroup, QObject *parent = nullptr);
    void viewDidLoad() override;

    QString chatter() const { return m_chatter; }
    bool isGroup() const { return m_isGroup; }

private:
    QString m_chatter;
    bool m_isGroup = false;
};
