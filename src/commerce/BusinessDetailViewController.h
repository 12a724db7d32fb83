/*
 * Declares the merchant detail page, which is at once a base view controller, the data source and
 * delegate of its package table and the delegate of its image carousel. Callers fill the id, task
 * and task type inputs. The request methods send merchant and member ids, and private handlers
 * receive the answers. Those handlers keep the merchant map, the attention value and the activity
 * and package lists that the read-only accessors expose. Each follow or unfollow answer reaches
 * its handler together with a tap number, the prior button selection and the prior count text. The
 * view accessors hand out the page's own widgets.
 */
#pragma once

#include "app/BVBaseViewController.h"
#include "app/EScrollerView.h"
#include "platform/TableView.h"

#include <QList>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

class ImageView;
class QLabel;
class ShareView;
class StateButton;

// "商家详情": one partner merchant as the member sees it, with follow, share
// and pay underneath. Buying a package, joining an activity and paying all
// need the member to follow the merchant. The page asks the back end again
// each time it comes into view.
class BusinessDetailViewController : public BVBaseViewController,
                                     public TableViewDataSource,
                                     public TableViewDelegate,
                                     public EScrollerViewDelegate
{
    Q_OBJECT
public:
    // Base values for view tags; the activity base and the bar base sit ten apart.
    static constexpr int kFirstActivityTag = 150;
    static constexpr int kFirstBarTag = 160;
    // As an inline static member, the share text has a single definition however many units
    // include this header.
    static inline const QString kShareContent = QStringLiteral(
        "好商家要分享，Korvel商盟太给力！赚Vek币，获奖励，还能抵现消费，吃喝玩乐我不愁，Korvel带我随心游！");

    // Takes a QObject parent rather than a widget, and may be built with none.
    explicit BusinessDetailViewController(QObject *parent = nullptr);
    ~BusinessDetailViewController() override;

    // Inputs
    QString idString() const { return m_idString; }
    // Plain stores: setting an input sends no request and redraws nothing by itself.
    void setIdString(const QString &id) { m_idString = id; }
    QString task() const { return m_task; }
    void setTask(const QString &task) { m_task = task; }
    QString taskType() const { return m_taskType; }
    void setTaskType(const QString &taskType) { m_taskType = taskType; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Mind the argument order: the detail request takes the merchant id first and the member id
    // second, while the follow and unfollow requests take the member id first.
    void requestBusinessDetailWithID(const QString &businessId, const QString &memberId);
    void requestAttentionmember(const QString &memberId, const QString &businessId);
    void requestunAttentionBuiness(const QString &memberId, const QString &businessId);
    void updateSubviewsWithData(const QVariantMap &business);
    void updatePreferentialWithDic(const QVariantMap &offer);
    void initActivity(const QVariantList &activities);
    void initPackage();

    // Actions
    void tabBtnClick(int index);
    void dropClick();
    void dropBtnClick();
    void backBtnClick(int tag);
    void backClick();
    void phoneBtnClick();
    void huiClick();
    void rightNavItemClick();

    // State the page keeps from the last answer.
    QVariant attantion() const { return m_attantion; }
    // Declared out of line, unlike attantion(), which hands back the stored QVariant as it came.
    bool follows() const;
    int selectNum() const { return m_selectNum; }
    QVariantMap businessDic() const { return m_businessDic; }
    QVariantList gameArray() const { return m_gameArray; }
    QVariantList packageArr() const { return m_packageArr; }
    QString phoneStr() const { return m_phoneStr; }
    // Despite the k prefix, this is per-page state read from m_kHeight, not a constant.
    double kHeight() const { return m_kHeight; }

    // Views
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *followerLabel() const { return m_followerLabel; }
    QLabel *hoursLabel() const { return m_hoursLabel; }
    QLabel *addressLabel() const { return m_addressLabel; }
    QLabel *phoneLabel() const { return m_phoneLabel; }
    QLabel *profileLabel() const { return m_profileLabel; }
    QLabel *offerTitleLabel() const { return m_offerTitle; }
    QLabel *offerTextLabel() const { return m_offerText; }
    ImageView *offerPicture() const { return m_offerPicture; }
    QLabel *discountLabel() const { return m_discountLabel; }
    QLabel *informationLabel() const { return m_informationLabel; }
    StateButton *followButton() const { return m_followButton; }
    EScrollerView *carousel() const { return m_carousel; }
    ShareView *shareView() const { return m_shareView; }
    QWidget *introductionBlock() const { return m_introBlock; }
    QWidget *offerBlock() const { return m_offerBlock; }
    QWidget *memberBlock() const { return m_memberBlock; }
    QWidget *activityBlock() const { return m_activityBlock; }
    QWidget *packageBlock() const { return m_packageBlock; }
    TableView *packageTable() const { return m_packageTable; }
    // Returns a copy of the list; the labels it points to are the page's own.
    QList<QLabel *> activityStateLabels() const { return m_activityStates; }

    // Package table
    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void detailDone(const QVariant &answer);
    // The follow handlers and followFailed all take the same tap number, prior selection and prior
    // count, matching the fields below that keep the state from before a tap.
    void attentionDone(const QVariant &answer, int tap, bool wasSelected, const QString &countText);
    void unAttentionDone(const QVariant &answer, int tap, bool wasSelected, const QString &countText);
    void followFailed(int tap, bool wasSelected, const QString &countText);

    void buildBlocks();
    void makeCarousel();
    // Places the blocks below the introduction and sets the content height.
    void placeBlocks(double activityHeight, double contentHeight);
    double fullActivityHeight() const;
    int packageTableHeight() const;
    double packageBlockHeight() const;
    bool gateOpen(const QString &refusal);
    QString nameLineText() const;

    // Inputs
    QString m_idString;
    QString m_task;
    QString m_taskType;

    // State
    QString m_userID;
    QVariantMap m_businessDic;
    QVariant m_businessId;
    QVariant m_attantion;
    // The scalar state starts at zero or false, and the containers start empty.
    int m_selectNum = 0;
    QVariantList m_gameArray;
    QVariantList m_packageArr;
    int m_activityNum = 0;
    double m_kHeight = 0;
    QString m_phoneStr;
    QString m_profileString;
    bool m_isFirst = false;
    // What the follow button and the count showed before the latest tap, so a
    // refused or failed request can put them back.
    int m_followTaps = 0;
    bool m_beforeTapSelected = false;
    QString m_beforeTapCount;

    // Views
    QPointer<EScrollerView> m_carousel;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_followerLabel = nullptr;
    QLabel *m_hoursLabel = nullptr;
    QLabel *m_addressLabel = nullptr;
    QLabel *m_phoneLabel = nullptr;
    QWidget *m_introBlock = nullptr;
    QLabel *m_profileLabel = nullptr;
    StateButton *m_introToggle = nullptr;
    QLabel *m_introArrow = nullptr;
    QWidget *m_offerBlock = nullptr;
    ImageView *m_offerPicture = nullptr;
    QLabel *m_offerTitle = nullptr;
    QLabel *m_offerText = nullptr;
    QWidget *m_memberBlock = nullptr;
    QLabel *m_discountLabel = nullptr;
    QLabel *m_informationLabel = nullptr;
    QPointer<QWidget> m_activityBlock;
    QList<QLabel *> m_activityStates;
    QPointer<QWidget> m_packageBlock;
    StateButton *m_activityToggle = nullptr;
    TableView *m_packageTable = nullptr;
    StateButton *m_followButton = nullptr;
    ShareView *m_shareView = nullptr;
};
