#pragma once

#include "app/AttributedLabel.h"
#include "app/BVBaseViewController.h"
#include "app/ShareView.h"
#include "platform/TableView.h"
#include "platform/Timer.h"

#include <QLabel>
#include <QPointer>
#include <QVariantMap>

// An earlier page of the two activity games ("刮刮乐" and "摇一摇"): fixed
// sample texts, a countdown to one fixed moment, the prize table, the member's
// score and an empty ranking. "开始游戏" plays a turn and opens the game
// screen with it. No screen opens this page now.
class GameDetailViewController : public BVBaseViewController,
                                 public TableViewDataSource,
                                 public TableViewDelegate
{
    Q_OBJECT
public:
    explicit GameDetailViewController(QObject *parent = nullptr);

    QString gameName() const { return m_gameName; }
    void setGameName(const QString &name) { m_gameName = name; }
    QVariantMap gameDic() const { return m_gameDic; }
    void setGameDic(const QVariantMap &dic) { m_gameDic = dic; }
    QVariantMap dataDic() const { return m_dataDic; }

    QLabel *dayLa() const { return m_dayLa; }
    QLabel *hourLa() const { return m_hourLa; }
    QLabel *minuteLa() const { return m_minuteLa; }
    QLabel *secondLa() const { return m_secondLa; }
    AttributedLabel *scoreLa() const { return m_scoreLa; }
    Timer *timer() const { return m_timer; }
    ShareView *share() const { return m_share; }
    TableView *tableview() const { return m_tableview; }

    // The activity the game plays: "1" the scratch card, "2" the shake game, else empty.
    static QString activityIdFor(const QString &gameName);
    // The moment the countdown runs to.
    static QDateTime deadline();

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    void rightNavItemClick();
    void timerFireMethod();
    void playBtnClick();
    void updateSubviewsWithDic(const QVariantMap &dic);

    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void initNavRightBtn();
    void initGameInformation();
    void initRankingScore();
    void initGameRanking();
    void requestGameWithMember(const QString &memberId, const QString &activityId);
    void gameDone(const QVariant &answer);

    QString m_gameName;
    QVariantMap m_gameDic;
    QVariantMap m_dataDic;
    QPointer<QLabel> m_dayLa;
    QPointer<QLabel> m_hourLa;
    QPointer<QLabel> m_minuteLa;
    QPointer<QLabel> m_secondLa;
    QPointer<AttributedLabel> m_scoreLa;
    QPointer<Timer> m_timer;
    QPointer<ShareView> m_share;
    QPointer<TableView> m_tableview;
    QPointer<QPushButton> m_playBtn;
};
