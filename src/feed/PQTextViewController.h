#pragma once

#include "GiftDelete.h"
#include "GiftsView.h"
#include "GiftsViewDelegate.h"
#include "PQCellDelgate.h"
#include "PQDetailModel.h"
#include "PQHeadView.h"
#include "PQHeadViewDelegate.h"
#include "PQModel.h"
#include "PresentObj.h"
#include "ReplyViewDelete.h"
#include "ReportView.h"
#include "ReportViewDelegate.h"
#include "app/BVBaseViewController.h"
#include "app/PresentAlert.h"
#include "app/ShareView.h"
#include "platform/TableView.h"

#include <QLabel>
#include <QPointer>
#include <optional>

class ScreenOverlays;

// One Pelmo post: the author's head with text and pictures, the heart and
// brick counters, the gifts it received, its hearts and its replies. From here
// the member gives a heart, throws a brick, sends a gift, reports, shares and
// comments, and opens the pages of the author and the repliers.
class PQTextViewController : public BVBaseViewController,
                             public TableViewDataSource,
                             public TableViewDelegate,
                             public PQCellDelgate,
                             public PQHeadViewDelegate,
                             public GiftDelete,
                             public ReplyViewDelete,
                             public GiftsViewDelegate,
                             public PresentAlertDelete,
                             public ReportViewDelegate
{
    Q_OBJECT
public:
    enum AlertTag
    {
        HeartAlert = 0,
        BrickAlert = 1,
        GiftAlert = 2
    };
    static inline const QString kHeartRefused = QStringLiteral("您今日已向该用户发送过爱心!");
    static inline const QString kReportDone = QStringLiteral("您的举报已提交,我们会尽快处理。谢谢您的支持。");

    explicit PQTextViewController(QObject *parent = nullptr);
    ~PQTextViewController() override;

    // Inputs
    PQModel pqItem() const { return m_pqItem; }
    void setPqItem(const PQModel &item) { m_pqItem = item; }
    QString pqId() const { return m_pqId; }
    void setPqId(const QString &pqId) { m_pqId = pqId; }
    // Kept as the member post list sets it; the author always comes from pqItem.
    QString memberId() const { return m_memberId; }
    void setMemberId(const QString &memberId) { m_memberId = memberId; }

    // State
    const std::optional<PQDetailModel> &detailModel() const { return m_detailModel; }
    TableView *tableView() const { return m_tableView; }
    // The post's head (section 0) while its row is built, else null.
    PQHeadView *headView() const;
    GiftsView *giftView() const { return m_giftView; }
    std::optional<PresentObj> presentObj() const { return m_presentObj; }
    QString giftType() const { return m_giftType; }
    ReportView *report() const { return m_report; }
    QWidget *actionBar() const { return m_actionBar; }
    ScreenOverlays *overlays() const { return m_overlays; }

    // Life cycle
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void initNavRightBtn();
    void addTabBar();
    void reportView();
    void createTableView();

    // Actions
    void rightNavItemClick();
    void tabBtnClick(int tag);
    void writeComment();
    void giveGiftToSomebody();
    void shareClick();
    void goToPersionalCenter(int row);
    // 0 the member's own post, else 1 for a man's and 2 for a woman's.
    static int getPQTitle(const PQModel &item);
    // Row heights of the four sections.
    static double headRowHeight(const PQModel &item);
    static double giftRowHeight(int giftCount);
    static double replyRowHeight(const ReplayModel &reply);

    // Requests
    void requestPQText(const QString &pqId);
    void requestSendLovewithUserid(const QString &userId, const QString &fromuId);
    void requestgetThreadWith(const QString &userId, const QString &fromuId);
    void requestSendGiftWith(const QString &userId, const QString &money, const QString &type, bool show);
    void reportisClick(const QString &reason) override;

    // Delegates
    void headImageSelect() override;
    void pqHeadViewGiveSomebodyLove(PQHeadView *headView, QLabel *countLabel) override;
    void pqHeadViewGiveSomebodyThred(PQHeadView *headView, QLabel *countLabel) override;
    void pqHeadViewOpenedPager(PQHeadView *headView, QWidget *pager) override;
    void giftViewDidSelectedGiftDetail(bool gifts) override;
    void headViewClick(int row) override;
    void giveGiftToSomebody(const PresentObj &gift) override;
    void showAlertView(const QString &message, const QString &userName, int buttonCount,
                       const QString &memberId, int alertTag) override;
    void alertViewWithTag(int tag, int buttonClick) override;

    // This screen's own toasts: two seconds low on the window, or one with a follow-up.
    void showHUDWithString(const QString &text) override;
    void showHUDWithString(const QString &text, std::function<void()> finish) override;

    // Table
    int numberOfSectionsInTableView(TableView *tableView) override;
    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void detailDone(const QVariant &answer);
    void loveDone(const QVariant &answer);
    void thredDone(const QVariant &answer);
    void giftDone(const QVariant &answer);
    void giftFailed();
    void reportDone(const QVariant &answer);
    void closeGiftView();
    void showHeadAgain();
    void push(ViewController *screen, bool animated = true);

    PQModel m_pqItem;
    QString m_pqId;
    QString m_memberId;
    std::optional<PQDetailModel> m_detailModel;
    QPointer<TableView> m_tableView;
    QPointer<GiftsView> m_giftView;
    std::optional<PresentObj> m_presentObj;
    QString m_giftType;
    QPointer<ReportView> m_report;
    QPointer<QWidget> m_actionBar;
    QPointer<ShareView> m_shareView;
    ScreenOverlays *m_overlays = nullptr;
};
