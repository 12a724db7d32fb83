#pragma once

#include "app/BVBaseViewController.h"
#include "platform/TableView.h"

#include <QPointer>
#include <QSharedPointer>
#include <QVariantList>
#include <QVariantMap>

// The official activity arena: the weekly prize rule of the official game
// ranking and the list of official games (the 2048 game); a row opens the
// game's contest page.
class ExerciseViewController : public BVBaseViewController,
                               public TableViewDataSource,
                               public TableViewDelegate
{
    Q_OBJECT
public:
    explicit ExerciseViewController(QObject *parent = nullptr);

    // The rows: each is the one record both replies fill.
    QVariantList dataArray() const;
    QVariantMap dataDic() const { return *m_dataDic; }
    TableView *tableview() const { return m_tableview; }

    void viewDidLoad() override;

    void requestGameTitleData();
    void requestGameDetailData();
    void requestRuleListWithPage(const QString &page);

    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void gameTitleDone(const QVariant &answer);
    void gameDetailDone(const QVariant &answer);

    // A row holds the record itself, so a title that comes after the detail
    // still reaches the row.
    QSharedPointer<QVariantMap> m_dataDic = QSharedPointer<QVariantMap>::create();
    QList<QSharedPointer<QVariantMap>> m_dataArray;
    QPointer<TableView> m_tableview;
};
