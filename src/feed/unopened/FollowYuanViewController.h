#pragma once

#include "app/BVBaseViewController.h"
#include "platform/TableView.h"

#include <QList>
#include <QPointer>
#include <QStringList>

// The chance page: interests at the left, eight faces at the right and
// "缘分再起". A fixed sample: it asks the back end nothing, and only the
// interest groups fold and unfold.
class FollowYuanViewController : public BVBaseViewController,
                                 public TableViewDataSource,
                                 public TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kFirstFoldTag = 101;
    static constexpr int kListWidth = 106;

    explicit FollowYuanViewController(QObject *parent = nullptr);

    QList<QStringList> titAry() const { return m_titAry; }
    QList<bool> stateAry() const { return m_stateAry; }
    TableView *tableView() const { return m_tableView; }

    void viewDidLoad() override;
    void creatLeftSubViews();
    void initRightUILayout();
    void buildImageViewWithRect(const QRect &frame, int tag);
    // A fold button, tag 101 (sports) or 102 (entertainment).
    void sectionButtonClick(int tag);
    void refreshData() {}
    void yuanFenButton() {}
    // Opens the profile page the chance page offers; nothing calls it in this version.
    void headButton();

    int numberOfSectionsInTableView(TableView *tableView) override;
    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(TableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(TableView *tableView, int section) override;

private:
    QList<QStringList> m_titAry;
    QList<bool> m_stateAry;
    QPointer<TableView> m_tableView;
};
