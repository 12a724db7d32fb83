#pragma once

#include "MyGiftViewDelete.h"
#include "PersionalInfo.h"
#include "app/BVBaseViewController.h"
#include "app/PresentAlert.h"
#include "feed/GiftsViewDelegate.h"
#include "feed/PresentObj.h"
#include "platform/TableView.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

#include "feed/GiftsView.h"
class QAbstractButton;
class QPushButton;

// A member's profile as the feed and the personal centre open it: five panels
// in a table (photos, latest post, interests, details, gifts) over a bar whose
// first button follows or unfollows the member. It reloads the member every
// time it comes into view.
class UserInfoController : public BVBaseViewController,
                           public TableViewDataSource,
                           public TableViewDelegate,
                           public MyGiftViewDelete,
                           public GiftsViewDelegate,
                           public PresentAlertDelete
{
    Q_OBJECT
public:
    explicit UserInfoController(QObject *parent = nullptr);
    ~UserInfoController() override;

    TableView *tableView() const { return m_tableView; }
    const std::optional<PersionalInfo> &dataModel() const { return m_dataModel; }
    void setDataModel(const PersionalInfo &model);
    QString titleStr() const { return m_titleStr; }
    void setTitleStr(const QString &titleStr) { m_titleStr = titleStr; }
    QString userID() const { return m_userID; }
    void setUserID(const QString &userID) { m_userID = userID; }
    std::optional<PresentObj> presentObj() const { return m_presentObj; }
    GiftsView *giftView() const { return m_giftView; }
    // Null or "": not following; any other text: following; absent: not known
    // yet (no detail answer, or one without a usable "attention").
    std::optional<QString> attentionStr() const { return m_attentionStr; }
    QPushButton *rightBtn() const { return m_rightBtn; }

    // Life cycle
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void requestPersionalInfo(const QString &memberId);
    void addRightBarButtonItem();
    void rightButton();
    void addTabBar();
    void tabBtnClick(QAbstractButton *button);
    void setBtnTitle(int tag);
    void createTableView();
    static QStringList imageArray(const PersionalDetailInfo &info);
    static QStringList getSomebodyInterest(const QString &interest);
    static int interestRowHeight(int labelCount);
    static int giftRowHeight(int giftCount);

    // Gifts
    void sendGiftToSomeBody() override;
    void giveGiftToSomebody(const PresentObj &gift) override;
    void showAlertView(const QString &message, const QString &userName, int buttonCount,
                       const QString &memberId, int alertTag) override;
    void alertViewWithTag(int tag, int buttonClick) override;
    void requestSendGiftWith(const QString &giverId, const QString &money, const QString &type, bool show);

    // This page's own toasts: small, low on the screen.
    void showHUDWithString(const QString &text) override;
    void showHUDWithString(const QString &text, std::function<void()> finish) override;

    // Table
    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(TableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void requestPersionalInfoDone(const QVariant &answer);
    void requestPersionalInfoFailed();
    void attentionDone(const QVariant &answer, bool follow);
    void attentionFailed(bool follow);
    void sendGiftDone(const QVariant &answer);
    void sendGiftFailed();

    bool isOwnPage() const;
    bool isFollowing() const;
    QString followTitle() const;
    QPushButton *followButton() const;
    // Title from the follow state; touchable only once the state is known.
    void updateFollowButton();
    void closeGiftView();

    QPointer<TableView> m_tableView;
    std::optional<PersionalInfo> m_dataModel;
    QString m_titleStr;
    QString m_userID;
    std::optional<PresentObj> m_presentObj;
    QPointer<GiftsView> m_giftView;
    std::optional<QString> m_attentionStr;
    QPointer<QPushButton> m_rightBtn;
    QWidget *m_actionBar = nullptr;
};
