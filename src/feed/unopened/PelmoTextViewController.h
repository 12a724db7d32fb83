/*
 * Declares the controller of the older post screen. It takes its post row and display options
 * through setters, and acts as the data source and delegate for its reply table and as the report,
 * gift and alert delegate. setDic must be called before viewDidLoad, because every panel reads the
 * row while it is built.
 */
#pragma once

#include "app/BVBaseViewController.h"
#include "app/PresentAlert.h"
#include "feed/GiftsViewDelegate.h"
#include "feed/PQModel.h"
#include "feed/ReportView.h"
#include "feed/ReportViewDelegate.h"
#include "platform/TableView.h"

#include <QLabel>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

class QAbstractButton;
class ScreenOverlays;

// An older post screen, shown from a post row: the author's head with the
// heart and brick counters and their buttons, the text and pictures, a gift
// panel, the hearts row, the first replies with "更多", and the comment, gift
// and share bar. Nothing in this version opens it.
class PelmoTextViewController : public BVBaseViewController,
                                public TableViewDataSource,
                                public TableViewDelegate,
                                public ReportViewDelegate,
                                public GiftsViewDelegate,
                                public PresentAlertDelete
{
    Q_OBJECT
public:
    // Tags set on buttons and read back in the click handlers. 200 and 201 tell the heart and
    // brick counters apart, pictures use 310 plus their index, and bar buttons use 160 plus 0 to
    // 2.
    static constexpr int kHeartTag = 200;
    static constexpr int kBrickTag = 201;
    static constexpr int kFirstPictureTag = 310;
    static constexpr int kFirstTabTag = 160;
    // Shown when the answer to a heart request is not ok.
    static inline const QString kHeartRefused = QStringLiteral("赠送爱心失败！");

    explicit PelmoTextViewController(QObject *parent = nullptr);

    // Inputs
    QVariantMap dic() const { return m_dic; }
    // Read through field() while the panels are built; setting it after the view loads does not
    // redraw them.
    void setDic(const QVariantMap &row) { m_dic = row; }
    QString taskType() const { return m_taskType; }
    // Passed on to the share view when the share button is tapped.
    void setTaskType(const QString &taskType) { m_taskType = taskType; }
    QString stringID() const { return m_stringID; }
    void setStringID(const QString &value) { m_stringID = value; }
    QString type() const { return m_type; }
    void setType(const QString &value) { m_type = value; }
    uint itemType() const { return m_itemType; }
    void setItemType(uint value) { m_itemType = value; }
    PQModel pqModel() const { return m_pqModel; }
    void setPqModel(const PQModel &model) { m_pqModel = model; }

    // State
    QVariantList replyList() const { return m_replyList; }
    QVariant appointList() const { return m_appointList; }
    QStringList imageArray() const { return m_imageArray; }
    QLabel *loveLabel() const { return m_loveLabel; }
    QLabel *threadlebel() const { return m_threadlebel; }
    QLabel *nickLabel() const { return m_nickLabel; }
    ReportView *report() const { return m_report; }
    TableView *replyTable() const { return m_replyTable; }
    QWidget *headPanel() const { return m_headPanel; }

    // Life cycle
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void initNavRightBtn();
    void initPelmoText();
    void initReceiveGifts();
    void initReceiveLoves();
    void initCommentList();
    void initBottom();

    // Actions
    void rightNavItemClick();
    void thredBtnClick(int tag);
    void giveHeartBtnClick();
    void scaleClick(int tag);
    void tapClick();
    void lookBtnClick();
    void loveBtnClick();
    void buttonClick();
    void tabBtnClick(int tag);
    void appointmentBtnClick(QAbstractButton *button);
    void reportisClick(const QString &reason) override;
    void alertViewWithTag(int tag, int buttonClick) override;

    // Requests
    void requestFroumTextViewWithFroumID(const QString &fromuId);
    void requestSendLovewithUserid(const QString &userId, const QString &fromuId);
    void requestgetThreadWith(const QString &userId, const QString &fromuId);
    void requestAddApption(const QString &userId, const QString &showId);
    void requestDeletaApption(const QString &userId, const QString &showId);

    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    // The row's id value; every request about this post uses it.
    QString postId() const;
    QString field(const char *key) const;
    void detailDone(const QVariant &answer);
    void loveDone(const QVariant &answer);
    void thredDone(const QVariant &answer);
    void appointmentDone(const QVariant &answer);
    void reportDone(const QVariant &answer);
    void push(ViewController *screen, bool animated = true);

    QVariantMap m_dic;
    QString m_taskType;
    QString m_stringID;
    QString m_type;
    uint m_itemType = 0;
    PQModel m_pqModel;

    // Filled by detailDone and read by the table data source; it is empty until the first answer
    // arrives.
    QVariantList m_replyList;
    QVariant m_appointList;
    QStringList m_imageArray;
    // Guarded pointers become null when their widget is destroyed. The answer handlers check them
    // before updating.
    QPointer<QLabel> m_loveLabel;
    QPointer<QLabel> m_threadlebel;
    // The heart button that OneTap locks between a tap and its answer.
    QPointer<QPushButton> m_sendLoveButton;
    QPointer<QLabel> m_nickLabel;
    QPointer<ReportView> m_report;
    // The photo browser that is open, if any, so tapClick can close it.
    QPointer<QWidget> m_scroll;
    QPointer<QWidget> m_headPanel;
    QPointer<QWidget> m_giftPanel;
    QPointer<QWidget> m_lovesRow;
    QPointer<TableView> m_replyTable;
    // Created in viewDidLoad and null before that; the report view, the photo browser and the gift
    // picker are added to it.
    ScreenOverlays *m_overlays = nullptr;
};
