/*
 * Declares the help screen controller, which serves as its own table view data source and
 * delegate, so the table view asks it for the section count, rows per section, cells, row heights,
 * header heights and header widgets. Header button clicks arrive at btnClick by tag. The accessors
 * return the lists by value, and the table view is held through a QPointer.
 */
#pragma once

#include "app/BVBaseViewController.h"
#include "platform/TableView.h"

#include <QPointer>
#include <QStringList>

// The help screen: ten built-in questions, each opening and closing its answer.
class HelpCenterViewController : public BVBaseViewController,
                                 public TableViewDataSource,
                                 public TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kQuestionTagBase = 211;

    explicit HelpCenterViewController(QObject *parent = nullptr);
    void viewDidLoad() override;

    int numberOfSectionsInTableView(TableView *tableView) override;
    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(TableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(TableView *tableView, int section) override;

    // Opens or closes the question of the header button with that tag.
    void btnClick(int tag);

    QStringList sectionArray() const { return m_sectionArray; }
    QList<QStringList> titleArray() const { return m_titleArray; }
    QStringList stateArray() const { return m_stateArray; }
    QStringList imaegStaterry() const { return m_imaegStaterry; }
    TableView *tableView() const { return m_tableView; }

private:
    QStringList m_sectionArray;
    QList<QStringList> m_titleArray;
    QStringList m_stateArray;
    QStringList m_imaegStaterry;
    // Guarded pointer: it reads as null once the table view is destroyed, so tableView() cannot
    // hand out a dangling address.
    QPointer<TableView> m_tableView;
};
