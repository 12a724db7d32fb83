#pragma once

#include "app/BVBaseViewController.h"
#include "platform/TableView.h"

#include <QPointer>
#include <QStringList>

class CityViewControllerDelegate;

// "切换城市": the served cities under "热门城市". Picking one closes the chooser;
// once it has gone the city is kept under "cityString" and handed to the delegate.
class CityViewController : public BVBaseViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit CityViewController(QObject *parent = nullptr);
    ~CityViewController() override;

    void viewDidLoad() override;
    // The chooser's own back button: closes without a choice.
    void leftNavItemClick() override;

    int numberOfSectionsInTableView(TableView *tableView) override;
    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(TableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(TableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    // The grouped list by index letter from the "city_array" resource, with its
    // index column; the chooser shows the served cities instead.
    void getCityData();
    void creatRight();
    void rightButton(QWidget *sender);
    // The distinct texts of the list, in order of first appearance.
    static QStringList arrayWithMemberIsOnly(const QStringList &array);

    // Held weakly: a delegate that has gone is not told.
    CityViewControllerDelegate *delegate() const;
    void setDelegate(CityViewControllerDelegate *delegate);
    int selected() const { return m_selected; }
    void setSelected(int selected) { m_selected = selected; }
    QList<QStringList> dataArray() const { return m_dataArray; }
    QStringList sectionArray() const { return m_sectionArray; }
    TableView *tableView() const { return _tableView; }

private:
    QList<QStringList> m_dataArray;
    QStringList m_sectionArray;
    TableView *_tableView = nullptr;
    CityViewControllerDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    int m_selected = 0;
};
