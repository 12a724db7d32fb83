#pragma once

#include "PQModel.h"
#include "app/BVBaseViewController.h"
#include "app/PagedRequests.h"
#include "platform/GestureRecognizer.h"
#include "platform/TableView.h"

#include <QList>
#include <QPointer>

// The posts of one member, page by page: a card per post, a tap opens it. On
// the logged-in member's own list a one-second press on a post offers to
// delete it. The list reloads each time it comes into view; its back button
// returns to the first screen of the stack.
class MyPQViewController : public BVBaseViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;
    static constexpr qint64 kPressMs = 1000;
    static inline const QString kOwnTitle = QStringLiteral("我的Pelmo");

    explicit MyPQViewController(QObject *parent = nullptr);

    // Inputs: the title ("我的Pelmo" also means the member's own posts) and the member.
    QString pushTitle() const { return m_pushTitle; }
    void setPushTitle(const QString &title);
    QString userID() const { return m_userID; }
    void setUserID(const QString &userID) { m_userID = userID; }

    // The member listed and whether their posts may be deleted here.
    QString listedMember() const;
    bool offersDeletion() const;
    QList<PQModel> dataArray() const { return m_dataArray; }
    TableView *tableView() const { return m_tableView; }
    int selectIndex() const { return m_selectIndex; }
    QString fromuId() const { return m_fromuId; }
    GestureRecognizer *longPress() const { return m_longPress; }

    // Life cycle
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void createTableView();
    void headerRereshing();
    void footerRereshing();
    void requestForumDataWithRefresh(bool refresh);
    // Row height of a post: its text, its head and one or two lines of pictures.
    static double rowHeight(const PQModel &model);

    // Deleting
    void longPressToDo(GestureRecognizer *press);
    void alertViewClickedButtonAtIndex(int buttonIndex);
    void requestDateWithFromuId(const QString &fromuId, int row);
    void leftNavItemClick() override;

    // Table
    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void listDone(const QVariant &answer, const PageTicket &page, bool refresh);
    void endRefreshing();
    void deleteDone(const QVariant &answer, const QString &fromuId);
    int rowAt(const QPointF &pointInViewport) const;

    QString m_pushTitle;
    QString m_userID;
    QList<PQModel> m_dataArray;
    // A reload starts the posts again; answers to what came before are dropped.
    PagedRequests m_pages;
    QPointer<TableView> m_tableView;
    QPointer<GestureRecognizer> m_longPress;
    int m_selectIndex = -1;
    QString m_fromuId;
};
