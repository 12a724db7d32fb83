#include "ActivityDetailController.h"

#include "ActivityWinnerCell.h"
#include "CountdownLabel.h"
#include "GuaGualeViewController.h"
#include "HomeViews.h"
#include "ShakeViewController.h"
#include "app/AttributedLabel.h"
#include "app/BaseInfo.h"
#include "app/Category.h"
#include "app/Views.h"
#include "net/BBExtensions.h"
#include "net/Envelope.h"
#include "platform/Clock.h"
#include "platform/CurrentMember.h"
#include "platform/DateFormatter.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/LooseValue.h"
#include "platform/NavigationController.h"
#include "platform/StateButton.h"

#include <QLabel>

using namespace HomeViews;

namespace {
const QColor kJoinBar = QColor::fromRgbF(0.17, 0.75, 0.46);
const QColor kJoinButton = QColor::fromRgbF(0.38, 0.83, 0.62);
constexpr int kRuleTop = 100;
constexpr int kTextWidth = 270;
constexpr int kJoinBarHeight = 45;
} // namespace

ActivityDetailController::ActivityDetailController(QObject *parent) : BVBaseViewController(parent) {}

void ActivityDetailController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("活动详情"));
    tabBar()->hide();
    initShopDetailUILayout();
    // The winners count from page 1 before any has come: a pull up asks page 2.
    m_pages.take(m_pages.startOver());
    m_dataAry.clear();
}

void ActivityDetailController::viewWillAppear(bool animated)
{
    BVBaseViewController::viewWillAppear(animated);
    requestActivityDetail();
}

// Building ---------------------------------------------------------------------

void ActivityDetailController::initShopDetailUILayout()
{
    const int w = Device::screenWidth();
    const int h = Device::screenHeight() - 64;

    // The header joins the list once the first detail is laid out; the page holds it till then.
    auto *header = Views::panel(view(), QRect(0, 0, w, 240), Qt::white, QStringLiteral("activityHeader"));
    header->hide();
    m_header = header;
    m_nameLa = Views::label(header, QRectF(10, 5, 280, 30), QStringLiteral("测试摇一摇"), 15, Qt::black, 0,
                            QStringLiteral("activityName"));
    Views::pictureView(header, QRect(10, 38, 13, 13), QStringLiteral("timer"));
    m_statusLa = Views::label(header, QRectF(28, 35, 200, 20), QStringLiteral("距活动结束还有："), 12,
                              kLightGrey, 0, QStringLiteral("activityStatus"));

    // The countdown: four green boxes with ":" between, the time laid over them.
    const double boxes[] = {14, 47.5, 81, 114.5};
    for (int i = 0; i < 4; ++i) {
        auto *box = Views::panel(header, QRect(int(boxes[i]), 58, 25, 25), kGreen);
        box->setStyleSheet(QStringLiteral("background:rgb(29,194,117);border-radius:12px;"));
        if (i < 3)
            Views::label(header, QRectF(boxes[i] + 25, 58, 8.5, 25), QStringLiteral(":"), 14, kGreen, 1);
    }
    auto *time = new CountdownLabel(header);
    time->setObjectName(QStringLiteral("timeControl"));
    // Four equal shares of 33.5 points, each centred on its box.
    time->setGeometry(10, 58, 134, 25);
    time->setSpreadsFields(true);
    time->setFont(BaseInfo::systemFontOfSize(13));
    time->setStyleSheet(QStringLiteral("color:white;background:transparent;"));
    time->setTimeFormat(QStringLiteral("dd   HH   mm   ss"));
    time->setOnZero([this] { countdownReachedZero(); });
    m_timeControl = time;

    Views::pictureView(header, QRect(10, kRuleTop + 2, 13, 13), QStringLiteral("swastika1"));
    m_ruleLa = Views::label(header, QRectF(28, kRuleTop, kTextWidth, 0), QString(), 13, Qt::black, 0,
                            QStringLiteral("activityRule"));
    m_ruleLa->setWordWrap(true);
    m_warmingIV = new QLabel(header);
    m_warmingIV->setPixmap(QPixmap::fromImage(Views::picture(QStringLiteral("warming_gray"), QSize(13, 13))));
    m_warmingIV->setGeometry(10, kRuleTop + 6, 13, 13);
    m_warmingLa = Views::label(header, QRectF(28, kRuleTop + 5, 250, 0), QString(), 13, Qt::black, 0,
                               QStringLiteral("warmingLa"));
    m_warmingLa->setWordWrap(true);
    m_peopleIV = new QLabel(header);
    m_peopleIV->setPixmap(QPixmap::fromImage(Views::picture(QStringLiteral("people_b"), QSize(13, 13))));
    m_peopleIV->setGeometry(10, kRuleTop + 15, 13, 13);
    m_limitLa = new AttributedLabel(QRect(28, kRuleTop + 12, 140, 20), header);
    m_limitLa->setObjectName(QStringLiteral("limitLine"));
    m_attendLa = new AttributedLabel(QRect(170, kRuleTop + 12, 140, 20), header);
    m_attendLa->setObjectName(QStringLiteral("attendLine"));
    for (AttributedLabel *line : {m_limitLa.data(), m_attendLa.data()}) {
        line->setFont(BaseInfo::systemFontOfSize(11));
        line->setStyleSheet(QStringLiteral("color:rgb(170,170,170);background:transparent;"));
    }
    setCountLine(m_limitLa, QStringLiteral("活动限制人数：%1人"), QStringLiteral("0"));
    setCountLine(m_attendLa, QStringLiteral("目前参与人数：%1人"), QStringLiteral("0"));

    auto *heading = Views::panel(header, QRect(0, 200, w, 40), Qt::white, QStringLiteral("winnersHeading"));
    m_heading = heading;
    Views::pictureView(heading, QRect(10, 14, 13, 12), QStringLiteral("rank"));
    Views::label(heading, QRectF(28, 10, 200, 20), QStringLiteral("最新获奖用户"), 13, Qt::black);

    // The winners take the page down to the join bar.
    auto *table = new TableView(QRect(0, 0, w, h - kJoinBarHeight), TableView::Style::Plain);
    table->setObjectName(QStringLiteral("resultTable"));
    table->setDataSource(this);
    table->setDelegate(this);
    table->setRowHeight(ActivityWinnerCell::kHeight);
    table->setShowsVerticalScrollIndicator(false);
    table->addHeaderWithCallback([this] { pullDownToRefresh(); });
    table->addFooterWithCallback([this] { pullUpToAddMore(); });
    m_resultTable = table;
    addSubview(table);

    auto *bar = Views::panel(nullptr, QRect(0, h - kJoinBarHeight, w, kJoinBarHeight), kJoinBar,
                             QStringLiteral("joinView"));
    auto *join = new StateButton(bar);
    join->setObjectName(QStringLiteral("joinBtn"));
    join->setGeometry(10, 5, w - 20, 35);
    join->setTitle(QStringLiteral("立即参加"));
    join->setTitleColor(Qt::white);
    join->setFont(BaseInfo::systemFontOfSize(15));
    join->setBackgroundColor(kJoinButton);
    join->setStyleSheet(QStringLiteral("border-radius:5px;"));
    connect(join, &QPushButton::clicked, this, [this] { joinBtnClick(); });
    m_joinBtn = join;
    m_joinView = bar;
    addSubview(bar);
}

// The line with the value in red where it first stands, the rest grey.
void ActivityDetailController::setCountLine(AttributedLabel *line, const QString &format,
                                            const QString &value)
{
    if (!line)
        return;
    const QString text = format.arg(value);
    line->setText(text);
    if (value.isEmpty())
        return;
    const int at = text.indexOf(value);
    if (at >= 0)
        line->setColor(kRed, at, int(value.size()));
}

void ActivityDetailController::layoutHeader()
{
    const QFont font = BaseInfo::systemFontOfSize(13);
    const int ruleHeight = qCeil(getTextSizeWithFont(m_ruleLa, font, kTextWidth, m_ruleLa->text()).height());
    const int descHeight =
        qCeil(getTextSizeWithFont(m_warmingLa, font, kTextWidth, m_warmingLa->text()).height());
    m_ruleLa->setGeometry(28, kRuleTop, kTextWidth, ruleHeight);
    m_warmingIV->move(10, kRuleTop + ruleHeight + 6);
    m_warmingLa->setGeometry(28, kRuleTop + ruleHeight + 5, 250, descHeight);
    const int peopleTop = kRuleTop + ruleHeight + 5 + descHeight + 10;
    m_peopleIV->move(10, peopleTop + 3);
    m_limitLa->move(28, peopleTop);
    m_attendLa->move(170, peopleTop);
    m_heading->move(0, ruleHeight + descHeight + 150);
    m_header->resize(m_header->width(), ruleHeight + descHeight + 190);
    m_resultTable->setTableHeaderView(m_header);
    m_header->show();
}

// Actions ------------------------------------------------------------------------

void ActivityDetailController::joinBtnClick()
{
    // A tick can come late (a busy machine, a stopped process): the clock, not
    // the countdown, says whether the activity has ended.
    if (isOver()) {
        showJoinBar();
        return;
    }
    const QString game = LooseValue::text(m_paramDic.value(QStringLiteral("game")));
    BVBaseViewController *screen = nullptr;
    if (game == QLatin1String("1")) {
        auto *card = new GuaGualeViewController;
        card->setIsFull(LooseValue::text(m_paramDic.value(QStringLiteral("attendNum"))) ==
                        LooseValue::text(m_paramDic.value(QStringLiteral("userlimit"))));
        card->setGameId(LooseValue::text(m_paramDic.value(QStringLiteral("id"))));
        screen = card;
    } else if (game == QLatin1String("0")) {
        auto *shake = new ShakeViewController;
        shake->setGameId(LooseValue::text(m_paramDic.value(QStringLiteral("id"))));
        screen = shake;
    } else {
        return;
    }
    if (NavigationController *nav = navigationController())
        nav->pushViewController(screen, true);
    else
        screen->dispose();
}

void ActivityDetailController::pullDownToRefresh()
{
    requestBounlistWithActivityId(winnersActivityId(), m_pages.reload());
}

void ActivityDetailController::pullUpToAddMore()
{
    // The counter moves on once the page has come, so a failed page is asked again.
    requestBounlistWithActivityId(winnersActivityId(), m_pages.next());
}

QString ActivityDetailController::winnersActivityId() const
{
    const QString id = LooseValue::text(m_paramDic.value(QStringLiteral("id")));
    return id.isEmpty() ? m_activityId : id;
}

QString ActivityDetailController::transforMillisecondToDateWith(qint64 milliseconds)
{
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(milliseconds / 1000, Clock::timeZone());
    return DateFormatter(QStringLiteral("yyyy/MM/dd HH:mm:ss")).stringFromDate(moment);
}

qint64 ActivityDetailController::countdownSeconds(qint64 start, qint64 end, qint64 now, bool *starting)
{
    if (starting)
        *starting = false;
    if (end - now <= 0)
        return -1;
    if (start - now <= 0)
        return end - now;
    if (starting)
        *starting = true;
    return start - now;
}

// Requests -------------------------------------------------------------------------

void ActivityDetailController::requestActivityDetail()
{
    BVNetwokAPI::GET_findActivityDetailWithActivityId(m_activityId, CurrentMember::id(),
                                                      reply(&ActivityDetailController::activityDetailDone),
                                                      ignoreFailure(), true);
}

void ActivityDetailController::activityDetailDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    if (!envelope.ok())
        return;
    m_paramDic = dictionaryIngoreNullWithDictionary(envelope.data());
    m_nameLa->setText(LooseValue::text(m_paramDic.value(QStringLiteral("name"))));

    m_endSecs = LooseValue::integer(m_paramDic.value(QStringLiteral("end_time"))) / 1000;
    m_startSecs = LooseValue::integer(m_paramDic.value(QStringLiteral("start_time"))) / 1000;
    m_timesKnown = true;
    showPeriod();

    m_ruleLa->setText(LooseValue::text(m_paramDic.value(QStringLiteral("rule"))));
    m_warmingLa->setText(LooseValue::text(m_paramDic.value(QStringLiteral("description"))));
    setCountLine(m_limitLa, QStringLiteral("活动限制人数:%1人"),
                 LooseValue::text(m_paramDic.value(QStringLiteral("userlimit"))));
    setCountLine(m_attendLa, QStringLiteral("目前参与人数:%1人"),
                 LooseValue::text(m_paramDic.value(QStringLiteral("attendNum"))));
    layoutHeader();

    // The bar offers joining to a member who has not taken part yet.
    const QString activitying = LooseValue::textForKey(m_paramDic, QStringLiteral("activitying"));
    const QString attend = LooseValue::textForKey(m_paramDic, QStringLiteral("attend"));
    m_joinOffered = (activitying.isNull() || !activitying.isEmpty()) && !attend.isNull() && attend.isEmpty();
    showJoinBar();

    if (LooseValue::integer(activitying) == 1 || LooseValue::integer(attend) != 0) {
        requestBounlistWithActivityId(winnersActivityId(), m_pages.reload());
    }
    m_resultTable->reloadData();
}

// The countdown to the start or the end, from the times of the last detail and the clock.
void ActivityDetailController::showPeriod()
{
    bool starting = false;
    // The whole period in seconds, so a period of 40 days shows 40 days.
    const qint64 left =
        countdownSeconds(m_startSecs, m_endSecs, Clock::currentMSecsSinceEpoch() / 1000, &starting);
    if (left < 0) {
        m_timeControl->pause();
        m_timeControl->setCountDownTime(0);
        return;
    }
    m_statusLa->setText(starting ? QStringLiteral("距活动开始还有：") : QStringLiteral("距活动结束还有："));
    // The label counts to the moment itself and reads the wall clock at every
    // tick, so it stays right through a stall or a sleep and reaches zero at
    // the start or the end, not a count of ticks later.
    m_timeControl->setDeadline((starting ? m_startSecs : m_endSecs) * 1000);
    m_timeControl->start();
}

bool ActivityDetailController::isOver() const
{
    return m_timesKnown &&
           countdownSeconds(m_startSecs, m_endSecs, Clock::currentMSecsSinceEpoch() / 1000, nullptr) < 0;
}

// An activity that has ended offers no joining, whatever its last detail said.
void ActivityDetailController::showJoinBar()
{
    m_joinView->setVisible(m_joinOffered && !isOver());
}

// The start or the end has come: the page moves on to what the activity is now
// (counting to the end, or over) at once, and asks for the detail again for
// the attendance and the join state the back end gives it from now on. Beneath
// a game screen it asks when it is in front again, as it always does.
void ActivityDetailController::countdownReachedZero()
{
    showPeriod();
    showJoinBar();
    if (isVisible())
        requestActivityDetail();
}

void ActivityDetailController::requestBounlistWithActivityId(const QString &activityId,
                                                             const PageTicket &page)
{
    BVNetwokAPI::GET_getActivityBonusListWithActivityId(
        activityId, QString::number(page.page), QString::fromLatin1(kPageSize),
        reply(&ActivityDetailController::bounlistDone, page),
        onFailure(&ActivityDetailController::bounlistFailed), true);
}

void ActivityDetailController::bounlistDone(const QVariant &answer, const PageTicket &page)
{
    const Envelope envelope(answer);
    // Winners of a pull or an appearance the list has left behind are dropped whole.
    if (envelope.ok() && m_pages.take(page)) {
        if (page.page == 1)
            m_dataAry.clear();
        const QVariant rows = envelope.dataMap().value(QStringLiteral("rows"));
        if (rows.typeId() == QMetaType::QVariantList)
            m_dataAry.append(rows.toList());
        m_resultTable->reloadData();
    }
    bounlistFailed();
}

void ActivityDetailController::bounlistFailed()
{
    if (!m_resultTable)
        return;
    m_resultTable->footerEndRefreshing();
    m_resultTable->headerEndRefreshing();
}

// Rows ---------------------------------------------------------------------------

int ActivityDetailController::tableViewNumberOfRowsInSection(TableView *, int)
{
    return int(m_dataAry.size());
}

double ActivityDetailController::tableViewHeightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return ActivityWinnerCell::kHeight;
}

TableViewCell *ActivityDetailController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                        const IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("listIndentfier");
    auto *cell = qobject_cast<ActivityWinnerCell *>(tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell)
        cell = new ActivityWinnerCell(identifier);
    cell->updateWithRow(m_dataAry.value(indexPath.row).toMap());
    return cell;
}
