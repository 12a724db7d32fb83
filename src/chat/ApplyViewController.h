#pragma once

#include "ApplyFriendCellDelegate.h"
#include "net/NetworkError.h"
#include "platform/TableView.h"
#include "platform/ViewController.h"

#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

// The shared list of received friend and group applications ("申请通知"),
// each accepted or refused through the messaging client. The applications are
// "ApplyEntity" records of the object store (applicantUsername, applicantNick,
// reason, receiverUsername, receiverNick, style 0 friend / 1 group invitation /
// 2 join application, groupId, groupSubject). A new friend application stays
// in memory until the store is next saved; every load drops the stored ones,
// since the messaging client hands pending requests over again at login.
class ApplyViewController : public ViewController,
                            public TableViewDataSource,
                            public TableViewDelegate,
                            public ApplyFriendCellDelegate
{
    Q_OBJECT
public:
    static ApplyViewController *shareController();

    // {"title", "username", "applyMessage", "applyStyle", "groupId", "groupname"}.
    void addNewApply(const QVariantMap &apply);
    void loadDataSourceFromLocalDB();
    // Empties the list and the member list in memory (a log-out); the store
    // is not touched.
    void clear();
    // Writes every application not yet stored and every changed one.
    void save();
    // Newest first; each entry a record of the store's fields.
    QVariantList dataSource() const { return m_dataSource; }
    QVariantList allMemberArr() const { return m_allMemberArr; }
    TableView *tableView();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void back();

    void applyCellAddFriendAtIndexPath(const IndexPath &indexPath) override;
    void applyCellRefuseFriendAtIndexPath(const IndexPath &indexPath) override;

    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    ApplyViewController();
    void reloadTable();
    void requestAllMemberDone(const QVariant &answer);
    void requestAllMemberFailed(const NetworkError &error);
    void answered(int row, bool accept, const QString &error);

    QVariantList m_dataSource;
    QVariantList m_allMemberArr;
    QPointer<TableView> m_tableView;
};
