#pragma once

#include "app/BVBaseViewController.h"
#include "kits/MessagingKit.h"
#include "platform/TableView.h"

#include <QPointer>
#include <QStringList>
#include <QVariantList>

class IMSearchBar;
class IMSearchDisplayController;

// "Vek聊记录": the member's conversations sorted into the relation rows
// ("商家", "系统", "关注", "粉丝", "陌生人") followed by one row per friend.
// Behind the closed chat tab in this version. Making one costs only empty
// lists: the tab bar makes one on every tab tap.
class ChatListViewController : public BVBaseViewController,
                               public TableViewDataSource,
                               public TableViewDelegate,
                               public MessagingKit::Listener
{
    Q_OBJECT
public:
    explicit ChatListViewController(QObject *parent = nullptr);
    ~ChatListViewController() override;

    QList<ChatConversation> dataSource() const { return m_dataSource; }
    QVariantList allArr() const { return m_allArr; }
    QStringList nameArr() const { return m_nameArr; }
    QVariantList attationArr() const { return m_attationArr; }
    QVariantList fansArr() const { return m_fansArr; }
    QVariantList stragerArr() const { return m_stragerArr; }
    QList<ChatBuddy> buddyArr() const { return m_buddyArr; }
    // Each row: {"type", "name", "param", "chatObjc"} (conversations as ChatConversation).
    QVariantList resultDataAry() const { return m_resultDataAry; }
    TableView *tableView() const { return m_tableView; }
    QWidget *networkStateView();
    IMSearchBar *searchBar();
    IMSearchDisplayController *searchController();

    // Life cycle
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Data
    void refreshDataSource();
    QList<ChatConversation> loadDataSource() const;
    void getBuddyList();
    void requestAllMember();
    void traversalWithArr(const QVariantList &records);
    void registerNotifications();
    void unregisterNotifications();
    void shareClick();
    // The hub's connection reports.
    void isConnect(bool connected);
    void networkChanged(int connectionState);

    // Rows
    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    bool tableViewCanEditRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void tableViewCommitDeleteRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    // Messaging client
    void unreadCountChanged() override;
    // Tells of a conversation the store would not let go.
    bool storeNotice(const MessagingKit::StoreNotice &notice) override;
    void groupListChanged() override;
    void offlineMessagesWillArrive() override;
    void offlineMessagesArrived(const QList<ChatMessage> &messages) override;

private:
    void requestAllMemberDone(const QVariant &answer);
    void searchTextChanged(const QString &text);

    QList<ChatConversation> m_dataSource;
    QVariantList m_allArr;
    QStringList m_nameArr;
    QVariantList m_attationArr;
    QVariantList m_fansArr;
    QVariantList m_stragerArr;
    QList<ChatBuddy> m_buddyArr;
    QVariantList m_friendAry;
    QVariantList m_resultDataAry;
    QPointer<TableView> m_tableView;
    QPointer<QWidget> m_networkStateView;
    QPointer<IMSearchBar> m_searchBar;
    QPointer<IMSearchDisplayController> m_searchController;
};
