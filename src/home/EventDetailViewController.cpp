/*
 * Builds the contest page in three parts: a head with the game icon, name and rule text; a ranking
 * panel with the member's score line and a paged table; and a bottom play bar. Ranking requests
 * carry a PageTicket from m_pages. rankListDone applies a reply only if m_pages.take accepts its
 * ticket. Page 1 replaces the rows and later pages append. Every appearance and every pull down
 * asks via m_pages.reload(); a pull up asks m_pages.next(). Both pulls stop their spinner after
 * kRefreshEndMs, whether or not the reply has come. Rows 0 to 2 show medal images; the rest show
 * their 1-based place.
 */
#include "EventDetailViewController.h"

#include "GameOneViewController.h"
#include "HomeViews.h"
#include "LoveWeekListCell.h"
#include "app/AttributedLabel.h"
#include "app/BaseInfo.h"
#include "app/Category.h"
#include "app/Pictures.h"
#include "app/ShareView.h"
#include "app/Views.h"
#include "net/BBExtensions.h"
#include "net/Envelope.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/LooseValue.h"
#include "platform/MainQueue.h"
#include "platform/NavigationController.h"
#include "platform/StateButton.h"

#include <QLabel>
#include <QPushButton>
#include <QtMath>

using namespace HomeViews;

EventDetailViewController::EventDetailViewController(QObject *parent) : BVBaseViewController(parent) {}

void EventDetailViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("活动详情"));
    tabBar()->hide();
    m_dataArray.clear();
    // The ranking counts from page 1 before any has come: a pull up asks page 2.
    m_pages.take(m_pages.startOver());
    // initGameInformation must run first, because it sets m_headHeight and the ranking panel sits
    // below it.
    initGameInformation();
    initGameRanking();
}

void EventDetailViewController::viewWillAppear(bool animated)
{
    BVBaseViewController::viewWillAppear(animated);
    // Each appearance reloads the ranking, so coming back from the game shows fresh places.
    requstRankListDataWithPageNo(m_pages.reload(), CurrentMember::id());
}

// Building -----------------------------------------------------------------------

void EventDetailViewController::initGameInformation()
{
    const int w = Device::screenWidth();
    auto *head = Views::panel(nullptr, QRect(0, 0, w, kHeadHeight), Qt::white, QStringLiteral("gameHead"));
    Views::pictureView(head, QRect(10, 10, 119, 79), QStringLiteral("apple-touch-icon"),
                       QStringLiteral("gameIcon"));
    m_nameLa = Views::label(head, QRectF(137, 8, w - 147, 18), QStringLiteral("2048"), 13, Qt::black, 0,
                            QStringLiteral("nameLa"));
    auto *rule = Views::label(
        head, QRectF(137, 28, w - 147, 0),
        QStringLiteral("本游戏开始时棋盘内随机出现两个数字，出现的数字仅可能为2或4，玩家通过上下左右移动，"
                       "遇到相同的数字即合并，最高可合并至2048，无法移动即判结束，积分高者排名靠前。"),
        10, kGrey, 0, QStringLiteral("gameRule"));
    rule->setWordWrap(true);
    rule->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The rule takes the lines it needs on a narrow screen; the head grows with it.
    const int ruleHeight =
        qCeil(getTextSizeWithFont(rule, rule->font(), rule->width(), rule->text()).height());
    rule->resize(rule->width(), ruleHeight);
    head->resize(w, qMax(kHeadHeight, 28 + ruleHeight + 6));
    m_headHeight = head->height();
    addSubview(head);
}

void EventDetailViewController::setScoreLine(AttributedLabel *line, const QString &score,
                                             const QString &place)
{
    if (!line)
        return;
    const QString before = QStringLiteral("我目前的积分：");
    const QString middle = QStringLiteral("分，暂列第");
    line->setText(before + score + middle + place + QStringLiteral("名，恭喜！"));
    // Each value where it stands, whatever digits the two share.
    const QFont font = BaseInfo::systemFontOfSize(12);
    // Offsets come from string lengths. The prefix is 7 characters, so a score of "120" sits at 7,
    // and the place sits at 7 + 3 + 5 = 15.
    const int scoreAt = int(before.size());
    const int placeAt = int(before.size() + score.size() + middle.size());
    line->setColor(kGreen, scoreAt, int(score.size()));
    line->setFont(font, scoreAt, int(score.size()));
    line->setColor(kGreen, placeAt, int(place.size()));
    line->setFont(font, placeAt, int(place.size()));
}

void EventDetailViewController::initGameRanking()
{
    const int w = Device::screenWidth();
    // The usable height is the screen minus 64; the play bar takes its last 44 points.
    const int h = Device::screenHeight() - 64;
    auto *ranking =
        Views::panel(nullptr, QRect(0, m_headHeight + 10, w, 331), Qt::white, QStringLiteral("rankingPanel"));
    auto *score = new AttributedLabel(QRect(10, 8, w - 20, 20), ranking);
    score->setObjectName(QStringLiteral("myScoreLine"));
    score->setFont(BaseInfo::systemFontOfSize(11));
    score->setStyleSheet(QStringLiteral("color:rgb(128,128,128);background:transparent;"));
    m_scoreLa = score;
    // Shows zeros until a ranking page brings myInfo.
    setScoreLine(score, QStringLiteral("0"), QStringLiteral("0"));
    Views::pictureView(ranking, QRect(10, 38, 13, 12), QStringLiteral("rank"));
    Views::label(ranking, QRectF(28, 34, 120, 20), QStringLiteral("最新排名"), 12, Qt::black, 0,
                 QStringLiteral("rankTitle"));

    auto *table = new TableView(QRect(0, 56, w, 275), TableView::Style::Plain);
    table->setParent(ranking);
    table->setObjectName(QStringLiteral("rankTable"));
    table->setDataSource(this);
    table->setDelegate(this);
    table->setRowHeight(LoveWeekListCell::kHeight);
    table->setShowsVerticalScrollIndicator(false);
    // A pull down reloads the ranking from the start; a pull up loads the next page.
    table->addHeaderWithCallback([this] { headerRereshing(); });
    table->addFooterWithCallback([this] { footerRereshing(); });
    // The frame is set again after reparenting into the ranking panel.
    table->setGeometry(0, 56, w, 275);
    table->show();
    m_tableview = table;
    addSubview(ranking);

    auto *bar = Views::panel(nullptr, QRect(0, h - 44, w, 44), kGreen, QStringLiteral("playBar"));
    auto *play = BaseInfo::buttonWithFrame(QRectF(10, 5, w - 20, 34), 14, Qt::white,
                                           QStringLiteral("开始游戏"), QPixmap(), QPixmap(),
                                           Pictures::pixmap(QStringLiteral("normalBtn")), QColor());
    play->setParent(bar);
    play->setObjectName(QStringLiteral("playBtn"));
    connect(play, &QPushButton::clicked, this, [this] { playBtnClick(); });
    addSubview(bar);
}

// Actions --------------------------------------------------------------------------

void EventDetailViewController::playBtnClick()
{
    // The game controller is created only when there is a navigation controller to push it onto.
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new GameOneViewController, true);
}

void EventDetailViewController::headerRereshing()
{
    requstRankListDataWithPageNo(m_pages.reload(), CurrentMember::id());
    // The spinner stops on a fixed timer, not when the reply arrives; reloadData then shows
    // whatever rows are present.
    endRefreshingLater(true);
}

void EventDetailViewController::footerRereshing()
{
    // The counter moves on once the page has come, so a failed page is asked again.
    requstRankListDataWithPageNo(m_pages.next(), CurrentMember::id());
    endRefreshingLater(false);
}

void EventDetailViewController::endRefreshingLater(bool header)
{
    MainQueue::after(kRefreshEndMs, this, [this, header, hold = keepAlive()] {
        // The table may already be gone by the time the timer fires.
        if (!m_tableview)
            return;
        m_tableview->reloadData();
        if (header)
            m_tableview->headerEndRefreshing();
        else
            m_tableview->footerEndRefreshing();
    });
}

// Adds a share button and a full-screen share view, which stays hidden until shareClick.
void EventDetailViewController::initNavRightBtn()
{
    auto *button = new QPushButton;
    button->setObjectName(QStringLiteral("shareButton"));
    button->setAccessibleName(QStringLiteral("分享"));
    button->setFlat(true);
    button->setFixedSize(43, 43);
    button->setIcon(Pictures::icon(QStringLiteral("share")));
    connect(button, &QPushButton::clicked, this, [this] { shareClick(); });
    setRightBarButton(button);
    auto *share = new ShareView(QRect(0, 0, Device::screenWidth(), Device::screenHeight()), view());
    share->hide();
    m_share = share;
}

void EventDetailViewController::shareClick()
{
    if (m_share)
        m_share->showShareView();
}

void EventDetailViewController::requestGameWithMember(const QString &member, const QString &activityId)
{
    // Only an accepted reply updates m_dataDic; failures are dropped.
    BVNetwokAPI::gameWithMember(member, activityId, reply(&EventDetailViewController::gameDone),
                                ignoreFailure(), true);
}

void EventDetailViewController::gameDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    if (envelope.ok())
        m_dataDic = envelope.dataMap();
}

// The ranking ------------------------------------------------------------------------

void EventDetailViewController::requstRankListDataWithPageNo(const PageTicket &page, const QString &member)
{
    BVNetwokAPI::officialRankListWithPageNO(QString::number(page.page), QString::fromLatin1(kGameId), member,
                                            reply(&EventDetailViewController::rankListDone, page),
                                            ignoreFailure(), true);
}

void EventDetailViewController::rankListDone(const QVariant &answer, const PageTicket &page)
{
    const QVariantMap raw = answer.toMap();
    const QVariant data = raw.value(QStringLiteral("data"));
    const Envelope envelope(answer);
    // A page of a pull or an appearance the ranking has left behind is dropped
    // whole, score line included: it may be older than the one shown.
    if (!envelope.ok() || data.typeId() != QMetaType::QVariantMap || !m_pages.take(page))
        return;
    const QVariantMap info = data.toMap();
    const QVariant myInfo = info.value(QStringLiteral("myInfo"));
    if (myInfo.typeId() == QMetaType::QVariantMap) {
        const QVariantMap me = myInfo.toMap();
        // myInfo's rank goes into the score slot and its number into the place slot.
        setScoreLine(m_scoreLa, LooseValue::text(me.value(QStringLiteral("rank"))),
                     LooseValue::text(me.value(QStringLiteral("number"))));
    }
    const QVariant list = info.value(QStringLiteral("list"));
    // A missing or null list counts as no list; any other value counts as a list, even if it is
    // not a QVariantList.
    const bool hasList = list.isValid() && list.typeId() != QMetaType::Nullptr;
    // Page 1 always starts the rows over; the test only skips clearing a list that is already
    // empty.
    if (page.page == 1 && (hasList || !m_dataArray.isEmpty()))
        m_dataArray.clear();
    // A list value of another type clears page 1 but adds no rows.
    if (hasList && list.typeId() == QMetaType::QVariantList)
        m_dataArray.append(list.toList());
    if (m_tableview)
        m_tableview->reloadData();
}

// Rows ---------------------------------------------------------------------------

int EventDetailViewController::tableViewNumberOfRowsInSection(TableView *, int)
{
    return int(m_dataArray.size());
}

double EventDetailViewController::tableViewHeightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return LoveWeekListCell::kHeight;
}

TableViewCell *EventDetailViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                         const IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("cellID");
    auto *cell = qobject_cast<LoveWeekListCell *>(tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = new LoveWeekListCell(identifier);
        // The love image is hidden once, when the cell is made; a reused cell keeps it hidden.
        cell->loveIV()->hide();
    }
    const int i = indexPath.row;
    StateButton *place = cell->leftBtn();
    // The title is reset on every use, because a reused cell may still show a number from another
    // row.
    place->setTitle(QString());
    // Rows 0, 1 and 2 get win, win2 and win3. Row 3 shows "4" in grey.
    if (i < 3) {
        static const char *medals[] = {"win", "win2", "win3"};
        place->setImage(Pictures::pixmap(QString::fromLatin1(medals[i]), QSize(22, 22)));
    } else {
        place->setImage(QPixmap());
        place->setTitle(QString::number(i + 1));
        place->setTitleColor(kGrey);
    }
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    // value(i) gives an empty record if the row is past the data.
    cell->updateCellWithData(dictionaryIngoreNullWithDictionary(m_dataArray.value(i)),
                             LoveWeekListCell::kOfficialGameMode);
    return cell;
}
