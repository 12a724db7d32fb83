#pragma once

#include "app/BVBaseViewController.h"
#include "app/PagedRequests.h"
#include "feed/PQModel.h"
#include "platform/TableView.h"

#include <QList>
#include <QPointer>
#include <QVariantList>

// An older list of the logged-in member's own posts: one page at a time (a
// pull-up shows the next page in place of this one), a tap opens the post.
class MyShowViewController : public BVBaseViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit MyShowViewController(QObject *parent = nullptr);

    QVariantList rowsArray() const { return m_rowsArray; }
    QList<PQModel> pqArray() const { return m_pqArray; }
    TableView *tableView() const { return m_tableView; }
    QString pushTitleName() const { return m_pushTitleName; }
    void setPushTitleName(const QString &name) { m_pushTitleName = name; }

    void viewDidLoad() override;
    void endTableRefresh();
    void headerRereshing();
    void footerRereshing();
    void requestForumDataWithRefresh(bool refresh);
    // The list's other request, for a given member's first page; nothing calls it.
    void requestForumDataWithMemberId(const QString &memberId);

    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void pageDone(const QVariant &answer, const PageTicket &page);
    void memberPageDone(const QVariant &answer);
    void endRefreshing();
    void setRows(const QVariantList &rows);

    QVariantList m_rowsArray;
    // A reload starts the pages again; answers to what came before are dropped.
    PagedRequests m_pages;
    QList<PQModel> m_pqArray;
    QPointer<TableView> m_tableView;
    QString m_pushTitleName;
};
