#pragma once

#include "CountdownLabel.h"
#include "app/BVBaseViewController.h"
#include "app/PagedRequests.h"
#include "platform/TableView.h"

#include <QLabel>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

class AttributedLabel;
class StateButton;

// The page of one merchant activity: its name, a countdown to its start or
// end, rule and description, the member limit and attendance, the latest
// winners page by page, and "立即参加", which opens the activity's game. The
// detail is asked for at every appearance, so a return from a game shows the
// new attendance and join state, and again when the countdown reaches the
// start or the end. An activity that has ended offers no joining.
class ActivityDetailController : public BVBaseViewController,
                                 public TableViewDataSource,
                                 public TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr const char *kPageSize = "10";

    explicit ActivityDetailController(QObject *parent = nullptr);

    // Inputs, set by the opener before the push.
    QString activityId() const { return m_activityId; }
    void setActivityId(const QString &id) { m_activityId = id; }
    QVariantMap activityDetail() const { return m_activityDetail; }
    void setActivityDetail(const QVariantMap &detail) { m_activityDetail = detail; }
    QString isAttend() const { return m_isAttend; }
    void setIsAttend(const QString &attend) { m_isAttend = attend; }

    QVariantMap paramDic() const { return m_paramDic; }
    QVariantList dataAry() const { return m_dataAry; }
    // The last page of winners that came, which the next pull up asks after.
    int pageNum() const { return int(m_pages.page()); }
    TableView *resultTable() const { return m_resultTable; }
    CountdownLabel *timeControl() const { return m_timeControl; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void pullDownToRefresh();
    void pullUpToAddMore();
    void joinBtnClick();

    // The moment as "yyyy/MM/dd HH:mm:ss" in the device's time zone.
    static QString transforMillisecondToDateWith(qint64 milliseconds);
    // The seconds the countdown starts from for an activity that starts and
    // ends at these seconds since 1970, now being now; sets *starting when the
    // countdown runs to the start. Negative when the activity is over. The
    // moment of the start counts as started and that of the end as over, so no
    // countdown ever stands at zero waiting.
    static qint64 countdownSeconds(qint64 start, qint64 end, qint64 now, bool *starting);

    int tableViewNumberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void initShopDetailUILayout();
    void layoutHeader();
    void setCountLine(AttributedLabel *label, const QString &format, const QString &value);

    void requestActivityDetail();
    void activityDetailDone(const QVariant &answer);
    void showPeriod();
    void showJoinBar();
    void countdownReachedZero();
    // Whether the last detail's end has passed.
    bool isOver() const;
    void requestBounlistWithActivityId(const QString &activityId, const PageTicket &page);
    void bounlistDone(const QVariant &answer, const PageTicket &page);
    void bounlistFailed();
    // The id the winners are asked for: the detail's, or the input until the detail has come.
    QString winnersActivityId() const;

    QString m_activityId;
    QVariantMap m_activityDetail;
    QString m_isAttend;
    QVariantMap m_paramDic;
    // The last detail's times, in whole seconds since 1970, once one has come.
    qint64 m_startSecs = 0;
    qint64 m_endSecs = 0;
    bool m_timesKnown = false;
    // Whether the last detail offers joining to this member.
    bool m_joinOffered = true;
    QVariantList m_dataAry;
    PagedRequests m_pages;

    QPointer<QWidget> m_header;
    QPointer<QLabel> m_nameLa;
    QPointer<QLabel> m_statusLa;
    QPointer<CountdownLabel> m_timeControl;
    QPointer<QLabel> m_ruleLa;
    QPointer<QLabel> m_warmingIV;
    QPointer<QLabel> m_warmingLa;
    QPointer<QLabel> m_peopleIV;
    QPointer<AttributedLabel> m_limitLa;
    QPointer<AttributedLabel> m_attendLa;
    QPointer<QWidget> m_heading;
    QPointer<QWidget> m_joinView;
    QPointer<StateButton> m_joinBtn;
    QPointer<TableView> m_resultTable;
};
