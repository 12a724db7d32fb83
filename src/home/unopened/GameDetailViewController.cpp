/*
 * Builds the detail page for one of two mini-game activities and starts a turn through the back
 * end; the activity is chosen by m_gameName matching the scratch or the shake name. viewDidLoad
 * starts a one-second timer that refreshes four countdown boxes toward deadline(). It then builds
 * the share button, the info and prize panels, the ranking panel with its table, and the bottom
 * play bar with a hidden share overlay. Tapping play maps the game name to an activity id and
 * sends one request while the play button is held. On status 1 the matching game screen is pushed
 * with the returned turn.
 */
#include "GameDetailViewController.h"

#include "app/AttributedLabel.h"
#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "app/ShareView.h"
#include "app/Views.h"
#include "home/GuaGualeViewController.h"
#include "home/HomeViews.h"
#include "home/LoveWeekListCell.h"
#include "home/ShakeViewController.h"
#include "net/Envelope.h"
#include "platform/Clock.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/LooseValue.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"
#include "platform/StateButton.h"
#include "platform/Timer.h"

#include <QLabel>
#include <QPushButton>

using namespace HomeViews;

namespace {

// The two game names the page recognises. The header picture, activityIdFor and the screen that
// gets pushed all compare m_gameName with these.
const QString kScratch = QStringLiteral("刮刮乐");
const QString kShake = QStringLiteral("摇一摇");

// A green value inside a grey line.
AttributedLabel *lineWithValue(QWidget *parent, const QRect &frame, const QString &text, const QString &value,
                               float size, const QColor &valueColor, float valueSize)
{
    auto *line = new AttributedLabel(frame, parent);
    line->setFont(BaseInfo::systemFontOfSize(size));
    line->setStyleSheet(QStringLiteral("color:rgb(128,128,128);background:transparent;"));
    line->setText(text);
    const int at = text.indexOf(value);
    // Only the first occurrence of value is coloured and resized. An empty or absent value leaves
    // the whole line grey.
    if (at >= 0 && !value.isEmpty()) {
        line->setColor(valueColor, at, int(value.size()));
        line->setFont(BaseInfo::systemFontOfSize(valueSize), at, int(value.size()));
    }
    return line;
}

// Years, months, days, hours, minutes and seconds from one moment to another in
// the calendar, all negative when the second lies before the first.
QList<qint64> calendarBreakdown(QDateTime from, QDateTime to)
{
    // Swapping lets the month search below always step forward; sign then restores the direction
    // on every part.
    qint64 sign = 1;
    if (to < from) {
        std::swap(from, to);
        sign = -1;
    }
    // The month difference is taken from the year and month alone, then stepped down while adding
    // it overshoots. For example, from Jan 31 10:00 to Mar 1 09:00 in a non-leap year this starts
    // at 2. Jan 31 plus 2 months is Mar 31, which is after Mar 1, so it drops to 1, and the rest
    // is 23 hours.
    int months = (to.date().year() - from.date().year()) * 12 + to.date().month() - from.date().month();
    while (months > 0 && from.addMonths(months) > to)
        --months;
    // The leftover is under one month; it is split into days, hours, minutes and seconds by 86400,
    // 3600 and 60.
    const qint64 rest = from.addMonths(months).secsTo(to);
    return {sign * (months / 12),         sign * (months % 12),      sign * (rest / 86400),
            sign * (rest % 86400 / 3600), sign * (rest % 3600 / 60), sign * (rest % 60)};
}

} // namespace

GameDetailViewController::GameDetailViewController(QObject *parent) : BVBaseViewController(parent) {}

// Any other name gives an empty id, which playBtnClick treats as nothing to start.
QString GameDetailViewController::activityIdFor(const QString &gameName)
{
    if (gameName == kScratch)
        return QStringLiteral("1");
    if (gameName == kShake)
        return QStringLiteral("2");
    return QString();
}

QDateTime GameDetailViewController::deadline()
{
    // Fixed end of the activity in Clock's time zone; the countdown runs toward this moment.
    return QDateTime(QDate(2015, 3, 10), QTime(18, 0), Clock::timeZone());
}

void GameDetailViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("活动详情"));
    tabBar()->hide();
    contentView()->setContentSize(QSize(Device::screenWidth(), 574));
    // Calls timerFireMethod once a second until viewWillDisappear stops it.
    m_timer = Timer::scheduled(1000, true, this, [this] { timerFireMethod(); });
    initNavRightBtn();
    initGameInformation();
    initRankingScore();
    initGameRanking();
}

void GameDetailViewController::viewWillDisappear(bool animated)
{
    BVBaseViewController::viewWillDisappear(animated);
    // Stops the countdown from writing to the labels while the page is off screen.
    if (m_timer)
        m_timer->stop();
}

// Building ---------------------------------------------------------------------

void GameDetailViewController::initNavRightBtn()
{
    auto *button = new QPushButton;
    button->setObjectName(QStringLiteral("shareButton"));
    button->setAccessibleName(QStringLiteral("分享"));
    button->setFlat(true);
    button->setFixedSize(44, 44);
    button->setIcon(Pictures::icon(QStringLiteral("share")));
    // The left padding of 20 pushes the icon toward the right edge of the 44-point button.
    button->setStyleSheet(
        QStringLiteral("QPushButton{border:none;background:transparent;padding:10px 0px 10px 20px;}"));
    connect(button, &QPushButton::clicked, this, [this] { rightNavItemClick(); });
    setRightBarButton(button);
}

void GameDetailViewController::initGameInformation()
{
    const int w = Device::screenWidth();
    auto *head = Views::panel(nullptr, QRect(0, 0, w, 175), Qt::white, QStringLiteral("gameHead"));
    QString picture;
    // Any other name leaves picture empty, and it is passed to pictureView as is.
    if (m_gameName == kScratch)
        picture = QStringLiteral("ic_battery");
    else if (m_gameName == kShake)
        picture = QStringLiteral("iv_shake_shakee");
    Views::pictureView(head, QRect(10, 10, 120, 80), picture, QStringLiteral("gamePicture"));
    Views::label(head, QRectF(140, 10, w - 150, 20), m_gameName, 15, Qt::black, 0,
                 QStringLiteral("gameName"));
    Views::pictureView(head, QRect(140, 52, 13, 13), QStringLiteral("timer"));
    Views::label(head, QRectF(158, 48, 150, 20), QStringLiteral("距活动结束还有："), 12, kLightGrey);
    // Four 22-wide boxes placed 32 apart. For the first three, a 10-wide colon sits at lefts[i] +
    // 22, filling the gap to the next box.
    const int lefts[] = {177, 209, 241, 273};
    QList<QLabel *> made;
    for (int i = 0; i < 4; ++i) {
        QLabel *box = Views::label(head, QRectF(lefts[i], 75, 22, 22), QStringLiteral("01"), 11, Qt::white, 1,
                                   QStringLiteral("countBox%1").arg(i));
        box->setStyleSheet(QStringLiteral("background:rgb(29,194,117);color:white;border-radius:11px;"));
        made << box;
        if (i < 3)
            Views::label(head, QRectF(lefts[i] + 22, 75, 10, 22), QStringLiteral(":"), 12, kGreen, 1);
    }
    // In this order the boxes are days, hours, minutes and seconds; timerFireMethod writes parts 2
    // to 5 into them.
    m_dayLa = made[0];
    m_hourLa = made[1];
    m_minuteLa = made[2];
    m_secondLa = made[3];

    Views::pictureView(head, QRect(10, 104, 13, 13), QStringLiteral("swastika1"));
    lineWithValue(head, QRect(28, 100, w - 38, 20), QStringLiteral("只要参与活动即可获得50Vek币"),
                  QStringLiteral("50"), 13, kGreen, 13);
    Views::pictureView(head, QRect(10, 127, 13, 13), QStringLiteral("warming_gray"));
    Views::label(head, QRectF(28, 123, w - 38, 20), QStringLiteral("本活动取您第一次游戏获得的积分计算排名"),
                 13, Qt::black);
    Views::pictureView(head, QRect(10, 152, 13, 13), QStringLiteral("people_b"));
    lineWithValue(head, QRect(28, 148, 130, 20), QStringLiteral("活动限制人数：2000人"),
                  QStringLiteral("2000"), 11, kRed, 11);
    lineWithValue(head, QRect(165, 148, 130, 20), QStringLiteral("目前参与人数：200人"),
                  QStringLiteral("200"), 11, kRed, 11);
    addSubview(head);

    auto *prizes = Views::panel(nullptr, QRect(0, 185, w, 150), Qt::white, QStringLiteral("prizeTable"));
    Views::pictureView(prizes, QRect(10, 12, 13, 13), QStringLiteral("record"));
    auto *rule = lineWithValue(
        prizes, QRect(28, 6, w - 38, 40),
        QStringLiteral("在活动有效时间内，根据您%1的游戏成绩，积分榜前10的用户将获得由商家提供的丰厚奖励!")
            .arg(m_gameName),
        QStringLiteral("前10"), 11, kGreen, 11);
    rule->setWordWrap(true);
    // Each pair is a place label and its prize amount.
    static const char *places[][2] = {
        {"第1名", "1000"}, {"第2名", "700"}, {"第3名", "500"}, {"第5~7名", "200"}, {"第8~10名", "100"}};
    for (int i = 0; i < 5; ++i) {
        // Row i sits at 54 + 19 * i, so the fifth row starts at 130 and ends at 148 inside the
        // 150-high panel.
        const int top = 54 + 19 * i;
        Views::label(prizes, QRectF(28, top, 100, 18), QString::fromUtf8(places[i][0]), 12, Qt::black, 0,
                     QStringLiteral("place%1").arg(i));
        const QString amount = QString::fromUtf8(places[i][1]);
        // Only the amount inside the line is coloured. The right edge lands at w - 10 because the
        // line starts at w - 140 and is 130 wide.
        auto *prize = lineWithValue(prizes, QRect(w - 140, top, 130, 18), amount + QStringLiteral("Vek币"),
                                    amount, 12, kGreen, 12);
        prize->setObjectName(QStringLiteral("prize%1").arg(i));
        prize->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    addSubview(prizes);
}

void GameDetailViewController::initRankingScore()
{
    const int w = Device::screenWidth();
    auto *ranking = Views::panel(nullptr, QRect(0, 345, w, 331), Qt::white, QStringLiteral("rankingPanel"));
    // The score comes from the stored "VEKNUMBER" preference. An empty value leaves the line
    // uncoloured, as lineWithValue skips empty values.
    const QString score = Preferences::standardUserDefaults().stringForKey(QStringLiteral("VEKNUMBER"));
    m_scoreLa = lineWithValue(ranking, QRect(10, 8, w - 100, 20),
                              QStringLiteral("我目前的积分：%1分！").arg(score), score, 11, kGreen, 12);
    m_scoreLa->setObjectName(QStringLiteral("myScoreLine"));
    Views::pictureView(ranking, QRect(10, 34, 13, 12), QStringLiteral("rank"));
    Views::label(ranking, QRectF(28, 30, 120, 20), QStringLiteral("最新排名"), 12, Qt::black);
    auto *boast = BaseInfo::buttonWithFrame(QRectF(w - 82, 8, 72, 30), 12, Qt::white,
                                            QStringLiteral("炫耀战绩"), QPixmap(), QPixmap(),
                                            Pictures::pixmap(QStringLiteral("smallBtn")), QColor());
    boast->setParent(ranking);
    boast->setObjectName(QStringLiteral("boastBtn"));
    addSubview(ranking);

    // Sits under the ranking panel's 52-point header, with rows of LoveWeekListCell's height.
    auto *table = new TableView(QRect(0, 52, w, 275), TableView::Style::Plain);
    table->setParent(ranking);
    table->setGeometry(0, 52, w, 275);
    table->setObjectName(QStringLiteral("rankTable"));
    table->setDataSource(this);
    table->setDelegate(this);
    table->setRowHeight(LoveWeekListCell::kHeight);
    table->show();
    m_tableview = table;
}

void GameDetailViewController::initGameRanking()
{
    const int w = Device::screenWidth();
    // Screen height minus 64 for the top bars. The play bar takes the last 44 points of it and is
    // parented directly to view(), unlike the panels passed to addSubview.
    const int h = Device::screenHeight() - 64;
    auto *bar = Views::panel(view(), QRect(0, h - 44, w, 44), kGreen, QStringLiteral("playBar"));
    auto *play = BaseInfo::buttonWithFrame(QRectF(10, 5, w - 20, 34), 14, Qt::white,
                                           QStringLiteral("开始游戏"), QPixmap(), QPixmap(),
                                           Pictures::pixmap(QStringLiteral("normalBtn")), QColor());
    play->setParent(bar);
    play->setObjectName(QStringLiteral("playBtn"));
    connect(play, &QPushButton::clicked, this, [this] { playBtnClick(); });
    m_playBtn = play;
    bar->show();

    // Full-screen share overlay, hidden until rightNavItemClick raises and shows it.
    auto *share = new ShareView(QRect(0, 0, w, Device::screenHeight()), view());
    share->hide();
    m_share = share;
}

void GameDetailViewController::updateSubviewsWithDic(const QVariantMap &dic)
{
    // The sample line the page was drawn with.
    const QString text =
        QStringLiteral("我目前的积分：%1分！").arg(LooseValue::text(dic.value(QStringLiteral("member"))));
    // Only dic's "member" value is used. Afterwards only the fixed strings "999" and "4" are
    // highlighted, each at its first place in the new text. For example, member 1999 colours "999"
    // and leaves "4" unmatched.
    m_scoreLa->setText(text);
    for (const QString &value : {QStringLiteral("999"), QStringLiteral("4")}) {
        const int at = text.indexOf(value);
        if (at >= 0) {
            m_scoreLa->setColor(kGreen, at, int(value.size()));
            m_scoreLa->setFont(BaseInfo::systemFontOfSize(12), at, int(value.size()));
        }
    }
}

// Actions ------------------------------------------------------------------------

void GameDetailViewController::rightNavItemClick()
{
    // The overlay only exists once initGameRanking has run.
    if (m_share) {
        m_share->raise();
        m_share->showShareView();
    }
}

void GameDetailViewController::timerFireMethod()
{
    // Years and months (parts 0 and 1) are not shown, so a deadline more than a month away shows
    // only the days left after whole months. Once the deadline has passed, every part is negative.
    const QList<qint64> parts = calendarBreakdown(Clock::now(), deadline());
    m_dayLa->setText(QString::number(parts.at(2)));
    m_hourLa->setText(QString::number(parts.at(3)));
    m_minuteLa->setText(QString::number(parts.at(4)));
    m_secondLa->setText(QString::number(parts.at(5)));
}

void GameDetailViewController::playBtnClick()
{
    // Cleared first, so an earlier turn's data does not remain when the name maps to no activity.
    m_dataDic = QVariantMap();
    const QString activityId = activityIdFor(m_gameName);
    if (activityId.isEmpty())
        return;
    requestGameWithMember(CurrentMember::id(), activityId);
}

void GameDetailViewController::requestGameWithMember(const QString &member, const QString &activityId)
{
    // Each turn is one of the member's few a day: one tap plays one. The button
    // comes back for another turn once this one is answered.
    const OneTap tap = OneTap::take(m_playBtn, OneTap::AfterAccepted::GivenBack);
    // The same tap is handed to both the success and the failure handler.
    BVNetwokAPI::gameWithMember(member, activityId, reply(tap, &GameDetailViewController::gameDone),
                                ignoreFailure(tap), true);
}

void GameDetailViewController::gameDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    // Status 0 shows the daily-limit message only when the reply map carries a "status" key. Any
    // other status, or 0 without that key, shows nothing.
    if (envelope.status() == 1) {
        const QVariant data = answer.toMap().value(QStringLiteral("data"));
        // A "data" value that is not a map becomes an empty map, so the game screen is always
        // given a map.
        m_dataDic = data.typeId() == QMetaType::QVariantMap ? data.toMap() : QVariantMap();
        // The game screen shows the turn played here, under its own activity id.
        BVBaseViewController *screen = nullptr;
        if (m_gameName == kScratch) {
            auto *card = new GuaGualeViewController;
            card->setGameId(activityIdFor(m_gameName));
            card->setPlayedTurn(m_dataDic);
            screen = card;
        } else if (m_gameName == kShake) {
            auto *shake = new ShakeViewController;
            shake->setGameId(activityIdFor(m_gameName));
            shake->setPlayedTurn(m_dataDic);
            screen = shake;
        }
        // For an unknown game name no screen is built, although m_dataDic keeps the returned turn.
        if (!screen)
            return;
        if (NavigationController *nav = navigationController())
            nav->pushViewController(screen, true);
        else
            screen->dispose();
    } else if (envelope.status() == 0 && answer.toMap().contains(QStringLiteral("status"))) {
        showHUDWithString(QStringLiteral("您今日参加该活动的次数已满！"));
    }
}

int GameDetailViewController::tableViewNumberOfRowsInSection(TableView *, int)
{
    // Zero rows, so the ranking table stays empty.
    return 0;
}

TableViewCell *GameDetailViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                        const IndexPath &)
{
    const QString identifier = QStringLiteral("cellID");
    auto *cell = qobject_cast<LoveWeekListCell *>(tableView->dequeueReusableCellWithIdentifier(identifier));
    // A dequeued cell is reused only if it is a LoveWeekListCell; otherwise a new one is made
    // under "cellID".
    return cell ? cell : new LoveWeekListCell(identifier);
}

double GameDetailViewController::tableViewHeightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return LoveWeekListCell::kHeight;
}
