/*
 * Declares a controller that is its own table data source and delegate. It keeps the fetched
 * question list and a weak pointer to the table built in viewDidLoad. It answers the row count,
 * cell, header height and selection calls from that list.
 */
#pragma once

#include "app/BVBaseViewController.h"
#include "platform/TableView.h"

#include <QPointer>
#include <QVariantList>

// A plain list of the member's quiz questions; any row opens the quiz.
class AnswerListController : public BVBaseViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit AnswerListController(QObject *parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    QVariantList listArray() const { return m_listArray; }
    TableView *tableView() const { return m_table; }

    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(TableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void questionListDone(const QVariant &answer);

    QVariantList m_listArray;
    // Null before viewDidLoad and after the table is destroyed.
    QPointer<TableView> m_table;
};
