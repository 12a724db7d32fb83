/*
 * Declares the controller for a merchant's offer-message list. It acts as both the table's data
 * source and its delegate, and it keeps the fetched messages, the paging state and a guarded
 * pointer to the table.
 */
#pragma once

#include "app/BVBaseViewController.h"
#include "app/PagedRequests.h"
#include "platform/TableView.h"

#include <QPointer>
#include <QVariantList>

// One merchant's offer messages, ten to a page, newest as the back end orders them.
class BuinessMangessViewController : public BVBaseViewController,
                                     public TableViewDataSource,
                                     public TableViewDelegate
{
    Q_OBJECT
public:
    // How many milliseconds a pull indicator stays up before the table reloads and the indicator
    // ends.
    static constexpr int kRefreshDelayMs = 1000;

    explicit BuinessMangessViewController(QObject *parent = nullptr);
    ~BuinessMangessViewController() override;

    QString businessId() const { return m_businessId; }
    // Must be set before viewDidLoad, which sends the first request with this id.
    void setBusinessId(const QString &id) { m_businessId = id; }
    QString titleStr() const { return m_titleStr; }
    // Read once, in viewDidLoad, for the screen title.
    void setTitleStr(const QString &title) { m_titleStr = title; }

    void viewDidLoad() override;
    void requestBuinessMessageWithBusinessId(const QString &businessId, bool refresh);
    void headerRereshing();
    void footerRereshing();

    QVariantList dateArray() const { return m_dateArray; }
    TableView *myTableView() const { return m_myTableView; }

    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void messagesDone(const QVariant &answer, const PageTicket &page);
    void messagesFailed();

    QString m_businessId;
    QString m_titleStr;
    QVariantList m_dateArray;
    // A pull down starts the messages again; answers to what came before are dropped.
    PagedRequests m_pages;
    // Guarded, so callbacks that arrive after the table is destroyed see null.
    QPointer<TableView> m_myTableView;
};
