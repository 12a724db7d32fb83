#pragma once

#include "PQModel.h"
#include "PQSegmentDock.h"
#include "PQSegmentDockDelegate.h"
#include "app/BVBaseViewController.h"
#include "app/PagedRequests.h"
#include "platform/TableView.h"

#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QVariantList>

// The Pelmo tab: the photo feed as a list of post rows under a bar of five
// segments, of which "最新" and "最热" load posts and the other three are not
// open yet. Pulling down reloads page 1, pulling up loads the next page; a row
// opens the post, an avatar the member's page, the right button the member's
// own posts and the floating button publishing.
class PelmoForumViewController : public BVBaseViewController,
                                 public TableViewDataSource,
                                 public TableViewDelegate,
                                 public PQSegmentDockDelegate
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;
    static inline const QString kClosedSegment = QStringLiteral("即将开放，敬请期待。");

    explicit PelmoForumViewController(QObject *parent = nullptr);

    // Set by the task centre before the screen loads: the screen keeps its back
    // button and gives the tab bar's room to the list.
    bool isTaskIn() const { return m_isTaskIn; }
    void setIsTaskIn(bool taskIn) { m_isTaskIn = taskIn; }
    QString taskType() const { return m_taskType; }
    void setTaskType(const QString &taskType) { m_taskType = taskType; }
    // Set by a screen that returns to the feed: the feed reloads page 1 of its
    // segment when it next comes into view.
    const QMetaObject *popToClass() const { return m_popToClass; }
    void setPopToClass(const QMetaObject *screenClass) { m_popToClass = screenClass; }

    int selectItemIndex() const { return m_selectItemIndex; }
    bool isRefresh() const { return m_isRefresh; }
    QVariantList dataAry() const { return m_dataAry; }
    QList<PQModel> pqArray() const { return m_pqArray; }
    TableView *tableView() const { return m_tableView; }
    PQSegmentDock *segmentDock() const { return m_dock; }
    QPushButton *publishButton() const { return m_publishButton; }

    // Life cycle
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Actions
    void segmentDockValueChanged(int tag) override;
    void pullDownToRefresh();
    void pullUpToAddMore();
    void requestDataWithPageNum(const PageTicket &page, int selectItem);
    void endTableViewRefresh();
    void rightNavItemClick();
    void publishClick();
    void headButtonClick(QWidget *button);

    // Requests
    void requestForumDataWithPage(const PageTicket &page, bool refresh);
    void requestGetFroumListOfReply(const PageTicket &page, bool refresh);
    // Lists of segments this version keeps closed; nothing calls them yet.
    void requestAnonmousList(const PageTicket &page, bool refresh);
    void requestAppointmentWithpageNO(const PageTicket &page, bool refresh);
    void requestFriendsWithpageNO(const PageTicket &page, bool refresh);

    // Table
    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void listDone(const QVariant &answer, const PageTicket &page, bool refresh);
    void listFailed();
    void openPost(int row);

    bool m_isTaskIn = false;
    QString m_taskType;
    const QMetaObject *m_popToClass = nullptr;

    int m_selectItemIndex = 1;
    bool m_isRefresh = true;
    QVariantList m_dataAry;
    QList<PQModel> m_pqArray;
    // A segment or a reload starts the rows again; answers to what came before are dropped.
    PagedRequests m_pages;
    QPointer<TableView> m_tableView;
    QPointer<PQSegmentDock> m_dock;
    QPointer<QPushButton> m_publishButton;
};
