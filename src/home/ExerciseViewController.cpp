/*
 * Shows the weekly rule text, a divider and a table of official contests. On load, two requests
 * fill the shared record m_dataDic. The title reply adds official_game_title. The detail reply
 * adds official_game_detial and appends m_dataDic to m_dataArray, which is the only place rows are
 * added. So a row appears only when a detail reply has come. Tapping a row pushes an
 * EventDetailViewController with that record stripped of nulls.
 */
#include "ExerciseViewController.h"

#include "EventDetailViewController.h"
#include "HomeViews.h"
#include "PracticeCell.h"
#include "app/Views.h"
#include "net/BBExtensions.h"
#include "net/Envelope.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"

#include <QLabel>

using namespace HomeViews;

ExerciseViewController::ExerciseViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("官方活动场"));
}

QVariantList ExerciseViewController::dataArray() const
{
    // Returns copies of the dereferenced records, not the stored entries themselves.
    QVariantList out;
    for (const auto &record : m_dataArray)
        out.append(*record);
    return out;
}

void ExerciseViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("官方活动场"));
    tabBar()->hide();
    const int w = Device::screenWidth();
    const int h = Device::screenHeight() - 64;

    auto *rule = Views::label(
        nullptr, QRectF(10, 0, w - 20, 60),
        QStringLiteral("每周官方活动场的游戏排行榜前100名用户，均可获得50万Vek币，排名以周日24点为准。"
                       "奖励将在一个工作日内发放到帐。排行榜每周一零时刷新。"),
        11, kLightGrey, 0, QStringLiteral("ruleLa"));
    rule->setWordWrap(true);
    addSubview(rule);
    auto *ruleLine = Views::line(nullptr, QRectF(0, 60, w, 1), QColor::fromRgbF(0.89, 0.89, 0.89));
    addSubview(ruleLine);

    // The table starts below the 60-point rule and the 1-point divider, and fills the rest of the
    // usable height.
    auto *table = new TableView(QRect(0, 61, w, h - 61), TableView::Style::Plain);
    table->setObjectName(QStringLiteral("exerciseTable"));
    table->setDataSource(this);
    table->setDelegate(this);
    table->setRowHeight(PracticeCell::kHeight);
    table->setShowsVerticalScrollIndicator(false);
    m_tableview = table;
    addSubview(table);

    requestGameTitleData();
    requestGameDetailData();
}

void ExerciseViewController::requestGameTitleData()
{
    BVNetwokAPI::findOfficialGameTitleWithSuccessBlock(reply(&ExerciseViewController::gameTitleDone),
                                                       ignoreFailure(), true);
}

void ExerciseViewController::requestGameDetailData()
{
    BVNetwokAPI::findOfficialGameDetialWithSuccessBlock(reply(&ExerciseViewController::gameDetailDone),
                                                        ignoreFailure(), true);
}

void ExerciseViewController::requestRuleListWithPage(const QString &page)
{
    // The reply is discarded; only the request is sent.
    BVNetwokAPI::ruleListWithPage(
        page, [hold = keepAlive()](const QVariant &) {}, ignoreFailure(), true);
}

void ExerciseViewController::gameTitleDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    // Replies that are refused or whose data is not a map are ignored.
    if (!envelope.ok() || envelope.data().typeId() != QMetaType::QVariantMap)
        return;
    m_dataDic->insert(QStringLiteral("official_game_title"),
                      envelope.dataMap().value(QStringLiteral("official_game_title")));
}

void ExerciseViewController::gameDetailDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    if (!envelope.ok() || envelope.data().typeId() != QMetaType::QVariantMap)
        return;
    m_dataDic->insert(QStringLiteral("official_game_detial"),
                      envelope.dataMap().value(QStringLiteral("official_game_detial")));
    // Each accepted detail reply appends another row.
    m_dataArray.append(m_dataDic);
    if (m_tableview)
        m_tableview->reloadData();
}

int ExerciseViewController::tableViewNumberOfRowsInSection(TableView *, int)
{
    return int(m_dataArray.size());
}

double ExerciseViewController::tableViewHeightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return PracticeCell::kHeight;
}

TableViewCell *ExerciseViewController::tableViewCellForRowAtIndexPath(TableView *tableView, const IndexPath &)
{
    const QString identifier = QStringLiteral("exerciseID");
    auto *cell = qobject_cast<PracticeCell *>(tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell)
        cell = new PracticeCell(identifier);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    return cell;
}

void ExerciseViewController::tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // Rows outside the data are ignored.
    if (indexPath.row < 0 || indexPath.row >= m_dataArray.size())
        return;
    auto *contest = new EventDetailViewController;
    contest->setDic(dictionaryIngoreNullWithDictionary(*m_dataArray.at(indexPath.row)));
    // Without a navigation controller the new contest page is passed to dispose() rather than left
    // unowned.
    if (NavigationController *nav = navigationController())
        nav->pushViewController(contest, true);
    else
        contest->dispose();
}
