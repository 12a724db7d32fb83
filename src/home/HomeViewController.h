#pragma once

#include "app/BVBaseViewController.h"
#include "platform/TableView.h"

#include <QList>
#include <QPointer>
#include <QVariantList>

class ImageView;
class QLabel;
#include <QPushButton>

// The screen of the first tab, in the centre of the drawer: the merchant
// categories, four tiles (task centre, followed merchants, nearby merchants,
// official arena), the merchants with running activities and the four honour
// rolls. Until the member's profile is complete, every appearance sends the
// member to the completion screen.
class HomeViewController : public BVBaseViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kContentHeight = 653;
    static constexpr int kBackgroundHeight = 928;
    static constexpr int kRowHeight = 55;
    // Rows the honour-roll panel shows at most.
    static constexpr int kRollRows = 10;
    static constexpr int kHonorPanelTop = 458;
    static constexpr int kHonorListTop = 69;
    static constexpr int kHonorPanelBase = 125;
    static constexpr int kCategoryTag = 100;
    static constexpr int kTileTag = 110;
    static constexpr int kHonorTag = 120;
    static constexpr int kActivityTag = 130;

    explicit HomeViewController(QObject *parent = nullptr);

    // Life cycle
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // Hot-activity merchants
    void reloadBusinessList();
    void updateList(const QVariant &city);
    void requestListWithBtype(const QString &btype, double latitude, double longitude, const QString &city);
    void updateWithArr(const QVariantList &list);

    // Actions
    void topBtnClick(int tag);
    void swastikaBtnClick(int tag);
    void moreBtnClick();
    void activitiesBtnClick(int tag);

    // Honour rolls
    void requserLovewithNumber(const QString &pageNo, const QString &pageSize);
    void requestGiftWithPage(const QString &pageNo, const QString &pageSize);
    void requestRichmanwithPage(const QString &pageNo, const QString &pageSize);
    void requestNewsWithPage(const QString &pageNo, const QString &pageSize);
    void honorBtnClick(int tag);
    void headBtnClick(int row);
    void bottomMoreBtnClick();

    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    // State, for tests and the driver.
    int type() const { return m_type; }
    QVariantList arr() const { return m_arr; }
    QVariantList activityArr() const { return m_activityArr; }
    QList<ImageView *> imagepArr() const { return m_imagepArr; }
    QList<QLabel *> textArr() const { return m_textArr; }
    QList<QLabel *> detailArr() const { return m_detailArr; }
    TableView *tableview() const { return m_tableview; }
    QWidget *hbackView() const { return m_hbackView; }
    QWidget *greenLine() const { return m_greenLine; }
    QPushButton *hmoreBtn() const { return m_hmoreBtn; }

private:
    void initTop();
    void initSwastikaGrid();
    void initBusinessActivities();
    void initHonorRoll();
    void observeLocation();

    void businessListDone(const QVariant &answer, int serial);
    void businessListFailed();
    void requestRoll(int roll);
    void rollDone(const QVariant &answer, int roll);
    void rollFailed(int roll);
    void layoutHonorRoll(int rows);
    void resetActivityTile(int index, const QString &activityText);

    int m_type = 0;
    QVariantList m_arr;
    QVariantList m_activityArr;
    // Hot-activity requests sent so far; only the latest one's answer is shown.
    int m_activityRequests = 0;
    QList<ImageView *> m_imagepArr;
    QList<QLabel *> m_textArr;
    QList<QLabel *> m_detailArr;
    QPointer<TableView> m_tableview;
    QPointer<QWidget> m_hbackView;
    QPointer<QWidget> m_greenLine;
    QPointer<QPushButton> m_hmoreBtn;
};
