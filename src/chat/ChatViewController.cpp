#include "ChatViewController.h"

#include "app/PlaceholderContent.h"
#include "kits/Kits.h"

ChatViewController::ChatViewController(const QString &chatter, bool isGroup, QObject *parent)
    : BVBaseViewController(parent), m_chatter(chatter), m_isGroup(isGroup)
{
    MessagingKit &messaging = Kits::messaging();
    messaging.conversation(chatter, isGroup);
    messaging.markAllRead(chatter);
}

void ChatViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    addPlaceholderLabel(this);
}
