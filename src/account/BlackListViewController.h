/*
 * Declares the black-list screen, which acts as its own table data source and delegate. The
 * grouping from Engine is kept raw in m_dataDictionary and mirrored as sorted section keys and
 * BackList rows for display. The getters return this state by value.
 */
#pragma once

#include "BackList.h"
#include "app/BVBaseViewController.h"
#include "platform/TableView.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

class QLineEdit;
class QPushButton;

// The members the logged-in member has blocked, in sections by initial, with
// an A to Z index at the right edge.
class BlackListViewController : public BVBaseViewController,
                                public TableViewDataSource,
                                public TableViewDelegate
{
    Q_OBJECT
public:
    explicit BlackListViewController(QObject *parent = nullptr);
    void viewDidLoad() override;

    void createSearchBar();
    // Sections from the grouping last received.
    void getKeyAndValue();
    void createIndex();
    void indexButtonClick(QPushButton *button);
    void searchButtonClick();

    int numberOfSectionsInTableView(TableView *tableView) override;
    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(TableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(TableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    QVariantMap dataDictionary() const { return m_dataDictionary; }
    QStringList letterArray() const { return m_letterArray; }
    QStringList dataArray() const { return m_dataArray; }
    QList<QList<BackList>> backListArray() const { return m_backListArray; }
    TableView *tableView() const { return m_tableView; }

private:
    QPointer<QLineEdit> m_searchField;
    // Maps each initial to its list of row objects, as Engine delivered them; row selection reads
    // member ids from here.
    QVariantMap m_dataDictionary;
    // The pointer is guarded, so the late answer callback can tell when the table is gone.
    QPointer<TableView> m_tableView;
    // The letters A to Z for the index strip, filled in viewDidLoad.
    QStringList m_letterArray;
    // The section keys in ascending order; index i is section i.
    QStringList m_dataArray;
    // The BackList rows for each section, parallel to m_dataArray.
    QList<QList<BackList>> m_backListArray;
};
