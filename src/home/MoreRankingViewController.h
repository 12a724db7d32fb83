#pragma once

#include "app/BVBaseViewController.h"
#include "app/PagedRequests.h"
#include "platform/TableView.h"

#include <QPointer>
#include <QVariantList>

class LoveWeekListCell;
struct NetworkError;

// The full ranking of one honour roll, page by page: it opens with the rows
// the home screen showed, a pull down reloads page 1, a pull up adds the next
// page. Tapping a member's picture opens the member's page.
class MoreRankingViewController : public BVBaseViewController,
                                  public TableViewDataSource,
                                  public TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr const char *kPageSize = "10";
    static constexpr int kRefreshEndMs = 1000;

    explicit MoreRankingViewController(QObject *parent = nullptr);

    // Set by the opener before the push.
    QString titleStr() const { return m_titleStr; }
    void setTitleStr(const QString &title) { m_titleStr = title; }
    // The roll as decimal text, "0" to "3".
    QString type() const { return m_type; }
    void setType(const QString &type) { m_type = type; }
    QVariantList arr() const { return m_arr; }
    void setArr(const QVariantList &rows) { m_arr = rows; }

    // The last page that came (the rows handed over are page 1), which the next pull up asks after.
    int data() const { return int(m_pages.page()); }
    TableView *tableview() const { return m_tableview; }

    void viewDidLoad() override;

    void headerRereshing();
    void footerRereshing();
    void headBtnClick(int row);

    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    int mode() const;
    void requestPage(const PageTicket &page);
    void pageDone(const QVariant &answer, const PageTicket &page);
    void endRefreshingLater(bool header);

    QString m_titleStr;
    QString m_type;
    QVariantList m_arr;
    PagedRequests m_pages;
    QPointer<TableView> m_tableview;
};
