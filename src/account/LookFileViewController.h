#pragma once

#include "PhotoBrowser.h"
#include "UserDetail.h"
#include "app/BVBaseViewController.h"
#include "app/PresentAlert.h"
#include "feed/GiftsViewDelegate.h"
#include "feed/PresentObj.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <optional>

class AlertView;
#include "feed/GiftsView.h"
class ImageView;

class QAbstractButton;
class QLabel;
class QPushButton;
class ScrollView;

// One member's profile as the honour roll, the rankings, the nearby list, the
// contacts and the black list open it: pictures, identity, latest post, ten
// details and received gifts, with follow, chat, friend request, black list and
// gifts underneath. Only an opener that asks for "usertype" gets a member
// loaded; every other opener sees the bare page.
class LookFileViewController : public BVBaseViewController,
                               public GiftsViewDelegate,
                               public PresentAlertDelete
{
    Q_OBJECT
public:
    explicit LookFileViewController(QObject *parent = nullptr);
    ~LookFileViewController() override;

    // What the opener hands over before the push; any of them may stay unset.
    QVariant idStr() const { return m_idStr; }
    void setIdStr(const QVariant &idStr) { m_idStr = idStr; }
    QString userType() const { return m_userType; }
    void setUserType(const QString &userType) { m_userType = userType; }
    // The opener's marker until the member arrives, then the member's relation code.
    QString type() const { return m_type; }
    void setType(const QString &type) { m_type = type; }
    QString buddyName() const { return m_buddyName; }
    void setBuddyName(const QString &buddyName) { m_buddyName = buddyName; }
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QStringList array() const { return m_array; }
    void setArray(const QStringList &array) { m_array = array; }

    // What the loaded member left on the page.
    UserDetail object() const { return m_object; }
    QString memberId() const { return m_memberId; }
    void setMemberId(const QString &memberId) { m_memberId = memberId; }
    QString selectHeadImg() const { return m_selectHeadImg; }
    QString constell() const { return m_constell; }
    QStringList detailArray() const { return m_detailArray; }
    QList<QLabel *> textArray() const { return m_textArray; }
    QStringList imageArrayGift() const { return m_imageArrayGift; }
    std::optional<PresentObj> presentObj() const { return m_presentObj; }
    void setPresentObj(const std::optional<PresentObj> &gift) { m_presentObj = gift; }

    // Life cycle
    void viewDidLoad() override;

    void requestDetailFileWithID(const QString &memberId, const QString &thisId);
    static QString transforMillisecondToDateWith(qint64 milliseconds);
    // The sign, kept as constell; an impossible date gives its error text and
    // leaves constell as it was.
    QString getAstroWithMonth(int month, int day);
    void changeImageSize(QAbstractButton *button);
    void tapClick();
    void addResavelTitle(const QVariant &object);

    // Actions
    void rightButton();
    void sconedButton();
    void initBottom();
    void tabBtnClick(QAbstractButton *button);
    void showMessageAlertView();
    void alertView(AlertView *alert, int buttonIndex);
    void sendFriendApplyAtIndexPath(const QString &userName, const QString &message);
    void addToBackList();
    void giftButton();
    void giveGiftToSomebody();
    void giveGiftToSomebody(const PresentObj &gift) override;
    void showAlertView(const QString &message, const QString &userName, int buttonCount,
                       const QString &memberId, int alertTag) override;
    void alertViewWithTag(int tag, int buttonClick) override;
    void requestSendGiftWith(const QString &giverId, const QString &money, const QString &type,
                             const QString &postId, const QString &receiverId);

    // The open gift picker and photo viewer, if any.
    GiftsView *giftsView() const { return m_giftsView; }
    PhotoBrowser *photoViewer() const { return m_photoViewer; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void requestDetailDone(const QVariant &answer);
    void addToBackListDone(const QVariant &answer);
    void attentionDone(const QVariant &answer);
    void attentionFailed();
    void sendGiftDone(const QVariant &answer);

    void buildIdentityBlock();
    void buildPostsRow();
    void buildDetailBlock();
    void buildGiftSection(bool hasMember);
    void fillLatestPost(const QVariantMap &post);
    void fillMember(const QVariantMap &member);
    void fillPictures();
    void addGiftEntry(int row, const QVariantMap &gift);
    void attention();
    // The bottom bar's button i, while the bar has one.
    QPushButton *bottomButton(int i) const;

    QString idText() const;
    bool isOwnPage() const;
    bool hasRelationNumber(int low, int high) const;

    // Inputs
    QVariant m_idStr;
    QString m_userType;
    QString m_type;
    QString m_buddyName;
    QString m_name;
    QStringList m_array;

    // State
    UserDetail m_object;
    QString m_memberId;
    QString m_selectHeadImg;
    QString m_constell;
    QStringList m_detailArray;
    QList<QLabel *> m_textArray;
    QStringList m_imageArrayGift;
    std::optional<PresentObj> m_presentObj;

    // Views
    QWidget *m_topView = nullptr;
    QWidget *m_bgView = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_genderIcon = nullptr;
    QLabel *m_ageLabel = nullptr;
    ImageView *m_distanceIcon = nullptr;
    QLabel *m_numberValueLabel = nullptr;
    QPushButton *m_sconedButton = nullptr;
    QLabel *m_leftlabel = nullptr;
    QLabel *m_numberLabel = nullptr;
    ImageView *m_hedaImage2 = nullptr;
    QLabel *m_contentLabel = nullptr;
    QLabel *m_timeLabel = nullptr;
    QWidget *m_fourView = nullptr;
    QWidget *m_bottomBar = nullptr;
    QPointer<GiftsView> m_giftsView;
    QPointer<PhotoBrowser> m_photoViewer;
};
