/*
 * Shows the titles the opener hands in as rows of a grouped table. On load it takes over as
 * listener of the points and manager offer walls, remembering whoever listened before, and
 * configures both walls. What a tapped row does depends on the type: it opens a wall or pushes an
 * ad screen. When the screen goes, the destructor hands each wall back to its earlier listener.
 */
#include "Advertisingontroller.h"

#include "HomeLog.h"
#include "HomeViews.h"
#include "home/unopened/InsertScreenAdController.h"
#include "home/unopened/LookAdversitViewController.h"
#include "kits/KitSettings.h"
#include "kits/Kits.h"
#include "platform/AlertView.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/LooseValue.h"
#include "platform/NavigationController.h"
#include "platform/TableViewCell.h"

#include <QLabel>

Advertisingontroller::Advertisingontroller(QObject *parent) : BVBaseViewController(parent) {}

// Restores a wall only where this screen is still its listener, so a screen that took the wall
// over later keeps it.
Advertisingontroller::~Advertisingontroller()
{
    for (const auto &[id, previous] : std::as_const(m_previousListeners)) {
        OfferWallKit &wall = Kits::offerWall(id);
        if (wall.listener() == this)
            wall.setListener(previous);
    }
}

QStringList Advertisingontroller::wallTitles()
{
    return {QStringLiteral("列表积分墙"), QStringLiteral("推荐积分墙"), QStringLiteral("精选积分墙")};
}

// The wall's current listener is read before taking over, so the destructor has it to restore.
void Advertisingontroller::listen(OfferWallKit::Id id)
{
    OfferWallKit &wall = Kits::offerWall(id);
    m_previousListeners.append({id, wall.listener()});
    wall.setListener(this);
}

void Advertisingontroller::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("插屏广告的列表"));
    auto *table = new TableView(view()->rect(), TableView::Style::Grouped, view());
    table->setObjectName(QStringLiteral("wallTable"));
    table->setDataSource(this);
    table->setDelegate(this);
    table->show();
    m_table = table;
    tabBar()->hide();

    // The recommendation wall credits the member and reports the points back here.
    OfferWallKit &points = Kits::offerWall(OfferWallKit::Id::Points);
    // From here on the points wall reports to pointsReported and wallClosed; the member id lets it
    // credit this member.
    listen(OfferWallKit::Id::Points);
    points.setUserId(CurrentMember::id());
    points.setPresentation({QStringLiteral("免费领取Vek币"), QStringLiteral("#1dc275"), false, true, true});

    OfferWallKit &manager = Kits::offerWall(OfferWallKit::Id::Manager);
    OfferWallKit::Setup setup;
    setup.publisherId = KitSettings::value(KitSettings::ManagerWallPublisherId);
    // The manager wall is started with the publisher id from the kit settings before this screen
    // listens to it.
    manager.start(setup);
    listen(OfferWallKit::Id::Manager);
    manager.setPresentation({QString(), QString(), false, false, false});

    Kits::analytics(AnalyticsKit::Id::Secondary).initialise();
    table->reloadData();
}

void Advertisingontroller::viewWillAppear(bool animated)
{
    BVBaseViewController::viewWillAppear(animated);
    const QRect bounds = view()->rect();
    if (m_table)
        m_table->setGeometry(bounds);
    // On system version 7.0 or later the interstitial's frame starts 20 points down while keeping
    // the full height of the bounds.
    Kits::advertising(AdvertisingKit::Id::Banner)
        .prepareInterstitial(
            QRect(0, Device::systemVersionNumber() >= 7.0 ? 20 : 0, bounds.width(), bounds.height()), bounds);
}

int Advertisingontroller::tableViewNumberOfRowsInSection(TableView *, int)
{
    return int(m_datatArray.size());
}

double Advertisingontroller::tableViewHeightForHeaderInSection(TableView *, int)
{
    return 1;
}

TableViewCell *Advertisingontroller::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                    const IndexPath &indexPath)
{
    TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(QStringLiteral("cell"));
    if (!cell)
        cell = new TableViewCell(QStringLiteral("cell"));
    cell->setObjectName(QStringLiteral("wallRow%1").arg(indexPath.row));
    // QStringList::value gives an empty title for a row beyond the list.
    cell->textLabel()->setText(m_datatArray.value(indexPath.row));
    return cell;
}

void Advertisingontroller::tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    const int row = indexPath.row;
    // Under "two", rows 0 to 2 open the list, points and manager walls, the manager wall with 1
    // where the others get 0. Rows past 2 do nothing.
    if (m_type == QLatin1String("two")) {
        switch (row) {
        case 0:
            Kits::offerWall(OfferWallKit::Id::List).open(view(), 0);
            break;
        case 1:
            Kits::offerWall(OfferWallKit::Id::Points).open(view(), 0);
            break;
        case 2:
            Kits::offerWall(OfferWallKit::Id::Manager).open(view(), 1);
            break;
        default:
            break;
        }
        return;
    }
    // Any type other than "one" or "two" makes a tap do nothing, as does a missing navigation
    // controller.
    if (m_type != QLatin1String("one"))
        return;
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    // Rows 0 and 1 push the same ad screen, told its row. Row 2 pushes the ad-viewing screen with
    // the recommendation wall's title and the task type.
    if (row == 0 || row == 1) {
        auto *ad = new InsertScreenAdController;
        ad->setRowIndex(uint(row));
        nav->pushViewController(ad, true);
    } else if (row == 2) {
        auto *ad = new LookAdversitViewController;
        ad->setType(wallTitles().at(1));
        ad->setTasktype(m_taskType);
        nav->pushViewController(ad, true);
    }
}

// Only a report that reads as a nonzero number raises an alert, with the reported text as its
// message.
void Advertisingontroller::pointsReported(const QString &points)
{
    // The points are the network's to credit; the screen only says how many.
    if (LooseValue::integer(points) != 0)
        AlertView::show(QStringLiteral("提示"), points, QStringLiteral("OK"));
}

void Advertisingontroller::wallClosed()
{
    Log::line(lcHome(), QStringLiteral("积分墙已关闭"));
}
