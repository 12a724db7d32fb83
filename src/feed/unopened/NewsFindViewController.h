#pragma once

#include "app/BVBaseViewController.h"
#include "app/PagedRequests.h"
#include "platform/TableView.h"

#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QVariantList>

// The people near the member's stored position, page by page, all of them,
// the men or the women; a row opens that member's profile page.
class NewsFindViewController : public BVBaseViewController,
                               public TableViewDataSource,
                               public TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 10;
    static constexpr int kFirstTabTag = 120;
    static constexpr int kSlideMs = 300;

    explicit NewsFindViewController(QObject *parent = nullptr);

    QVariantList dataArr() const { return m_dataArr; }
    QString sex() const { return m_sex; }
    TableView *tableview() const { return m_tableview; }
    QList<QPushButton *> tabs() const { return m_tabs; }
    QWidget *lineView() const { return m_lineView; }

    void viewDidLoad() override;
    void initTopscrollView();
    void requestNearPeopleWithPageNo(const PageTicket &page, const QString &sex);
    void pullDownToRefresh();
    void pullUpAddMore();
    void honorBtnClick(QPushButton *tab);

    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void pageDone(const QVariant &answer, const PageTicket &page);
    void endRefreshing();

    QVariantList m_dataArr;
    QString m_sex;
    // A reload (another tab too) starts the rows again: a page asked before it does not land.
    PagedRequests m_pages;
    QPointer<TableView> m_tableview;
    QPointer<QWidget> m_bgView;
    QPointer<QWidget> m_lineView;
    QList<QPushButton *> m_tabs;
};
