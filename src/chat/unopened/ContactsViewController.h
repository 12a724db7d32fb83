#pragma once

#include "app/BVBaseViewController.h"
#include "chat/BaseTableViewCell.h"
#include "kits/ChatBuddy.h"
#include "platform/TableView.h"

#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

class IMSearchBar;
class IMSearchDisplayController;
class QLabel;

// "通讯录": four group rows (merchants, followed, fans, applications) and the
// member's messaging buddies that are members of the community. A friend row
// opens the member's page; a swipe deletes the buddy; the search finds buddies
// by messaging name. No entry of this version shows it.
class ContactsViewController : public BVBaseViewController,
                               public TableViewDataSource,
                               public TableViewDelegate,
                               public BaseTableViewCellDelegate
{
    Q_OBJECT
public:
    explicit ContactsViewController(QObject *parent = nullptr);
    ~ContactsViewController() override;

    QVariantList allMemberArr() const { return m_allMemberArr; }
    QList<ChatBuddy> contactsSource() const { return m_contactsSource; }
    // Each entry: {"UserInfo": the member record, "BuddyInfo": the buddy (ChatBuddy)}.
    QVariantList dataSource() const { return m_dataSource; }
    QStringList nameArr() const { return m_nameArr; }
    QStringList idArr() const { return m_idArr; }
    QVariantList attetionArr() const { return m_attetionArr; }
    QVariantList fansArr() const { return m_fansArr; }
    // The applications row's badge while that row is built, else null.
    QLabel *unapplyCountLabel() const;
    TableView *tableView() const { return m_tableView; }
    IMSearchBar *searchBar();
    IMSearchDisplayController *searchController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void refreshData();
    void requestAllMember();
    void reloadDataSource();
    void traversalWithArr(const QList<ChatBuddy> &buddies);
    void reloadApplyView();
    void reloadGroupView() { reloadApplyView(); }
    void addFriendAction();

    int numberOfSectionsInTableView(TableView *tableView) override;
    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(TableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(TableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    bool tableViewCanEditRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void tableViewCommitDeleteRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    // A long press on a friend row offers the black list.
    void cellImageViewLongPressAtIndexPath(const IndexPath &indexPath) override;

private:
    void buddyListFetched(const QString &error);
    void requestAllMemberDone(const QVariant &answer);
    void requestAllMemberFailed();
    void buddyRemoved(const QVariant &entry, int row, const QString &error);
    void blockEntry(const QString &buddy);
    void searchTextChanged(const QString &text);
    QString ownUserName() const;
    QString buddyNameOf(const QVariant &entry) const;
    static void showApplyCount(QLabel *badge);

    QVariantList m_allMemberArr;
    QList<ChatBuddy> m_contactsSource;
    QVariantList m_dataSource;
    QStringList m_nameArr;
    QStringList m_idArr;
    QVariantList m_attetionArr;
    QVariantList m_fansArr;
    QPointer<TableView> m_tableView;
    QPointer<IMSearchBar> m_searchBar;
    QPointer<IMSearchDisplayController> m_searchController;
};
