#pragma once

#include "app/BVBaseViewController.h"
#include "kits/OfferWallKit.h"
#include "platform/TableView.h"

#include <QPointer>
#include <QStringList>

// The offer walls behind the task centre's offer-wall row: one row per wall of
// three networks. It configures and opens the walls and shows the points the
// recommendation wall reports; the back end and the cached balance are not
// touched (the networks credit the member themselves).
class Advertisingontroller : public BVBaseViewController,
                             public TableViewDataSource,
                             public TableViewDelegate,
                             public OfferWallKit::Listener
{
    Q_OBJECT
public:
    explicit Advertisingontroller(QObject *parent = nullptr);
    ~Advertisingontroller() override;

    // The row titles the task centre hands over: the list wall's, the
    // recommendation wall's and the second list wall's network.
    static QStringList wallTitles();

    // "two": the offer walls; "one": the ad screens.
    QString type() const { return m_type; }
    void setType(const QString &type) { m_type = type; }
    QString taskType() const { return m_taskType; }
    void setTaskType(const QString &taskType) { m_taskType = taskType; }
    QStringList datatArray() const { return m_datatArray; }
    void setDatatArray(const QStringList &titles) { m_datatArray = titles; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    TableView *tableView() const { return m_table; }
    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(TableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    // The walls' reports.
    void pointsReported(const QString &points) override;
    void wallClosed() override;

private:
    void listen(OfferWallKit::Id id);

    QString m_type;
    QString m_taskType;
    QStringList m_datatArray;
    QPointer<TableView> m_table;
    // Who listened to each wall before this screen, to hand back when it goes.
    QList<QPair<OfferWallKit::Id, OfferWallKit::Listener *>> m_previousListeners;
};
