/*
 * Drives the merchant list screen. viewDidLoad builds a map/list switch, a hidden BusinessMap and
 * a BusinessList_list, reads city and coordinates from preferences and sends a first request
 * chosen by m_typeStr. Filter changes come in through segmentIndex and searches through
 * searchWitnContent; both clear the rows and ask again. Answers pass through listDone, which drops
 * failed envelopes and pages the list no longer expects, then appends rows and reloads. A "push"
 * notification opens a merchant page.
 */
#include "BusinessListViewController.h"

#include "BusinessDetailViewController.h"
#include "BusinessList_list.h"
#include "BusinessMap.h"
#include "BusinessModel.h"
#include "CommerceViews.h"
#include "net/Envelope.h"
#include "platform/AlertView.h"
#include "platform/DecimalText.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"
#include "platform/StateButton.h"

BusinessListViewController::BusinessListViewController(QObject *parent) : BVBaseViewController(parent) {}

BusinessListViewController::~BusinessListViewController()
{
    // Unregisters the push observer, whose callback captures this, and detaches the list's
    // delegate, so neither calls into a destroyed controller.
    NotificationCenter::defaultCenter().removeObserver(this);
    if (m_list)
        m_list->setDelegate(nullptr);
}

void BusinessListViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    setTitle(m_titleStr);
    tabBar()->hide();
    m_dataArr.clear();
    // Selected means the map is showing; the accessible name always names what the next tap will
    // show.
    m_mapSwitch = CommerceViews::barImageButton(QStringLiteral("map"), QStringLiteral("list"), QSize(44, 44),
                                                QMargins(20, 10, 0, 10), QStringLiteral("mapSwitch"),
                                                QStringLiteral("地图"));
    connect(m_mapSwitch, &QPushButton::clicked, this, [this] { rightNavItemClick(); });
    setRightBarButton(m_mapSwitch);

    const QRect frame = view()->rect();
    m_map = new BusinessMap(frame);
    m_map->hide();
    addSubview(m_map);
    m_map->hide();
    m_areaStr = m_activityStr = m_distanceStr = m_valueStr = QString("");

    // Default menu titles: list pages name the category menu after the page title, near pages
    // retitle the page and activity pages preselect the running-activity menu title.
    QString categoryTitle = QStringLiteral("所有分类");
    QString activityTitle = QStringLiteral("全部商家");
    if (m_typeStr == QStringLiteral("list")) {
        categoryTitle = m_titleStr;
    } else if (m_typeStr == QStringLiteral("near")) {
        setTitle(QStringLiteral("附近商家"));
    } else if (m_typeStr == QStringLiteral("activity")) {
        activityTitle = QStringLiteral("正在活动");
    }
    m_list = new BusinessList_list(frame, categoryTitle, activityTitle);
    m_list->setDelegate(this);
    addSubview(m_list);
    m_list->raise();

    NotificationCenter::defaultCenter().addObserver(
        this, QStringLiteral("push"), [this](const QVariant &object) { pushViewController(object); });

    Preferences &prefs = Preferences::standardUserDefaults();
    m_cityStr = BusinessModel::describe(prefs.objectForKey(QStringLiteral("city")));
    m_lat = BusinessModel::floatValue(prefs.objectForKey(QStringLiteral("latitude")));
    m_lng = BusinessModel::floatValue(prefs.objectForKey(QStringLiteral("longitude")));

    // Each type asks for page 1. List pages filter by m_btype, activity pages send 1 as the
    // activity filter, and any other type sends nothing.
    const QString none("");
    if (m_typeStr == QStringLiteral("near"))
        requestBusinessListWithType(none, none, none, none, QStringLiteral("1"), none);
    else if (m_typeStr == QStringLiteral("list"))
        requestBusinessListWithType(m_btype, none, none, none, QStringLiteral("1"), none);
    else if (m_typeStr == QStringLiteral("activity"))
        requestBusinessListWithType(none, none, QStringLiteral("1"), none, QStringLiteral("1"), none);
}

// Requests ---------------------------------------------------------------------

void BusinessListViewController::requestBusinessListWithType(const QString &type, const QString &area,
                                                             const QString &activity, const QString &distance,
                                                             const QString &page, const QString &values)
{
    // The answer lands only while the list still shows what it was asked for.
    const PageTicket ticket = m_list ? m_list->askedPage() : PageTicket{};
    // The ticket taken before sending travels to listDone; the coordinates go as six-decimal text
    // alongside the stored city.
    BVNetwokAPI::buinessListMessagewithlat(
        DecimalText::fixed(double(m_lat), 6), DecimalText::fixed(double(m_lng), 6), m_cityStr, page, values,
        type, area, activity, distance, reply(&BusinessListViewController::listDone, ticket), ignoreFailure(),
        true);
}

void BusinessListViewController::listDone(const QVariant &answer, const PageTicket &page)
{
    const Envelope envelope(answer);
    // A failed envelope leaves the rows as they were and shows nothing.
    if (!envelope.ok())
        return;
    // An answer for a page the list no longer waits for is dropped.
    if (!m_list || !m_list->pageCame(page))
        return;
    const QVariantList rows = envelope.dataList();
    // An empty answer shows an alert and keeps the rows, so asking past the last page shows the
    // alert too.
    if (rows.isEmpty()) {
        AlertView::show(QStringLiteral("温馨提示"), QStringLiteral("暂无数据"), QStringLiteral("OK"));
        return;
    }
    // Rows are appended, not replaced: later pages add to earlier ones until emptyRows clears
    // them, and entries that are not maps are skipped.
    for (const QVariant &row : rows)
        if (row.typeId() == QMetaType::QVariantMap)
            m_dataArr.append(row);
    m_listShowsData = true;
    if (m_list) {
        m_list->setArr(m_dataArr);
        m_list->reloadData();
    }
}

void BusinessListViewController::emptyRows()
{
    m_dataArr.clear();
    if (m_list) {
        // Until data has been shown once, the list only reloads; after that it is also handed the
        // empty array.
        if (m_listShowsData)
            m_list->setArr(m_dataArr);
        m_list->reloadData();
    }
}

// The list half -------------------------------------------------------------------

void BusinessListViewController::segmentIndex(int segment, const QString &menuStr, int page,
                                              const QString &type, const QString &titleName, bool refresh)
{
    // Rows are kept only when type is "refrensh" and refresh is false. For example, ("refrensh",
    // false) keeps the rows and appends the next page, while ("refrensh", true) or any other type
    // clears them first.
    if (refresh || type != QStringLiteral("refrensh"))
        emptyRows();
    const QString pageText = QString::number(page);
    switch (segment) {
    case BusinessList_list::Category: {
        const QString value = menuStr == QStringLiteral("0") ? QString("") : menuStr;
        requestBusinessListWithType(value, m_areaStr, m_activityStr, m_distanceStr, pageText, m_valueStr);
        // Only a category change retitles the page; it also stores m_btype, after the request, for
        // later filter requests.
        setTitle(titleName);
        m_btype = value;
        break;
    }
    case BusinessList_list::Area:
        // Here the all-areas menu text itself, not "0", means no area filter.
        m_areaStr = menuStr == QStringLiteral("所有区域") ? QString("") : menuStr;
        requestBusinessListWithType(m_btype, m_areaStr, m_activityStr, m_distanceStr, pageText, m_valueStr);
        break;
    case BusinessList_list::Activity:
        m_activityStr = menuStr == QStringLiteral("0") ? QString("") : menuStr;
        requestBusinessListWithType(m_btype, m_areaStr, m_activityStr, m_distanceStr, pageText, m_valueStr);
        break;
    case BusinessList_list::Order:
        m_distanceStr = menuStr == QStringLiteral("0") ? QString("") : menuStr;
        requestBusinessListWithType(m_btype, m_areaStr, m_activityStr, m_distanceStr, pageText, m_valueStr);
        break;
    default:
        break;
    }
}

void BusinessListViewController::searchWitnContent(const QString &content)
{
    // A search asks for page 1 with no other filter but leaves the stored filters as they are;
    // m_valueStr carries the search text into later filter requests.
    emptyRows();
    m_valueStr = content;
    const QString none("");
    requestBusinessListWithType(none, none, none, none, QStringLiteral("1"), content);
}

// Map and merchant page ------------------------------------------------------------

void BusinessListViewController::rightNavItemClick()
{
    const bool toMap = !m_mapSwitch->isSelected();
    m_mapSwitch->setSelected(toMap);
    m_mapSwitch->setAccessibleName(toMap ? QStringLiteral("列表") : QStringLiteral("地图"));
    if (toMap) {
        m_list->hide();
        m_map->show();
        m_map->raise();
        // The map gets the rows the list holds at each switch, so rows loaded while the map shows
        // reach it only on the next switch.
        m_map->addAnnotationWithArr(m_list->arr());
    } else {
        m_list->show();
        m_list->raise();
        m_map->hide();
    }
}

void BusinessListViewController::pushViewController(const QVariant &object)
{
    // Only the list the member sees opens a page; a list that has left the
    // screen and lingers for an answer stays still.
    NavigationController *nav = navigationController();
    if (!nav || nav->topViewController() != this)
        return;
    auto *detail = new BusinessDetailViewController;
    detail->setIdString(BusinessModel::describe(object));
    // The page opens with the notification object as its id, task type 98 and no task set.
    detail->setTaskType(QStringLiteral("98"));
    nav->pushViewController(detail, true);
}
