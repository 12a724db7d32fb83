#pragma once

#include "app/AttributedLabel.h"
#include "app/BVBaseViewController.h"
#include "app/PagedRequests.h"
#include "platform/TableView.h"

#include <QLabel>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

class ShareView;

// The page of the official 2048 contest: the game's head and rules, the
// member's score and place, the contest ranking page by page, and "开始游戏".
class EventDetailViewController : public BVBaseViewController,
                                  public TableViewDataSource,
                                  public TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr const char *kGameId = "1";
    static constexpr int kRefreshEndMs = 1000;
    static constexpr int kHeadHeight = 100;

    explicit EventDetailViewController(QObject *parent = nullptr);

    QVariantMap dic() const { return m_dic; }
    void setDic(const QVariantMap &dic) { m_dic = dic; }
    QVariantList dataArray() const { return m_dataArray; }
    QVariantMap dataDic() const { return m_dataDic; }
    // The last ranking page that came, which the next pull up asks after.
    int data() const { return int(m_pages.page()); }
    AttributedLabel *scoreLa() const { return m_scoreLa; }
    TableView *tableview() const { return m_tableview; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void headerRereshing();
    void footerRereshing();
    void playBtnClick();
    // Built but offered by no control of the page.
    void initNavRightBtn();
    void shareClick();
    void requestGameWithMember(const QString &memberId, const QString &activityId);

    // The score line filled with a score and a place, both in green.
    static void setScoreLine(AttributedLabel *label, const QString &score, const QString &place);

    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void initGameInformation();
    void initGameRanking();
    void requstRankListDataWithPageNo(const PageTicket &page, const QString &memberId);
    void rankListDone(const QVariant &answer, const PageTicket &page);
    void gameDone(const QVariant &answer);
    void endRefreshingLater(bool header);

    QVariantMap m_dic;
    QVariantList m_dataArray;
    QVariantMap m_dataDic;
    PagedRequests m_pages;
    int m_headHeight = kHeadHeight;
    QPointer<AttributedLabel> m_scoreLa;
    QPointer<QLabel> m_nameLa;
    QPointer<TableView> m_tableview;
    QPointer<ShareView> m_share;
};
