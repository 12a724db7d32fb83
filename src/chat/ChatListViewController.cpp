/*
 * Sets up the chat tab's screen with its title, no left bar button and a placeholder label.
 */
#include "ChatListViewController.h"

#include "app/PlaceholderContent.h"

ChatListViewController::ChatListViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("Vek聊"));
}

void ChatListViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    leftButton()->hide();
    setLeftBarButton(nullptr);
    addPlaceholderLabel(this);
}
