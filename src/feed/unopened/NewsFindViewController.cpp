/*
 * Shows nearby members under a three-tab strip (all, then two sex filters) above a paged table.
 * viewDidLoad sends the first request with a fresh ticket from m_pages and then builds the views.
 * A pull-down or a tab tap clears the rows and starts over, while a pull-up asks for the next
 * page. pageDone stops the spinners, checks the envelope, the list type and the ticket, and then
 * appends the page to m_dataArr. A tap on a row opens that member's profile page using the row's
 * id.
 */
#include "NewsFindViewController.h"

#include "account/LookFileViewController.h"
#include "app/Hairline.h"
#include "feed/NewsFindTableViewCell.h"
#include "net/Envelope.h"
#include "platform/Device.h"
#include "platform/LooseValue.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"
#include "platform/PullToRefresh.h"
#include "platform/ViewAnimation.h"

namespace {

const QString kCellId = QStringLiteral("cell");
constexpr int kTabHeight = 40;
constexpr int kIndicatorWidth = 100;

} // namespace

NewsFindViewController::NewsFindViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("新的发现"));
}

void NewsFindViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    m_dataArr.clear();
    // The number of the last page that came; none yet.
    setPageNum(0);
    // An empty sex means no filter, the same value the first tab sets.
    m_sex = QStringLiteral("");
    // This is sent before initTopscrollView makes the table, so pageDone and endRefreshing check
    // m_tableview.
    requestNearPeopleWithPageNo(m_pages.startOver(), m_sex);
    initTopscrollView();
}

void NewsFindViewController::initTopscrollView()
{
    const int w = Device::screenWidth();
    const int h = Device::screenHeight() - 64;
    m_bgView = new QWidget(view());
    m_bgView->setObjectName(QStringLiteral("bgView"));
    m_bgView->setGeometry(0, 0, w, h);
    m_bgView->setAutoFillBackground(true);
    QPalette white = m_bgView->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_bgView->setPalette(white);

    const QStringList titles{QStringLiteral("全部"), QStringLiteral("帅哥"), QStringLiteral("美女")};
    // Each tab is a third of the width: on a 375-point screen that is 125 points, with tabs
    // starting at 0, 125 and 250.
    const qreal third = w / 3.0;
    for (int i = 0; i < titles.size(); ++i) {
        auto *tab = new QPushButton(titles.at(i), m_bgView);
        tab->setObjectName(QStringLiteral("tab%1").arg(kFirstTabTag + i));
        // honorBtnClick reads this tag (120, 121 or 122) to map a tab to its sex filter; only the
        // first tab starts checked.
        tab->setProperty("tag", kFirstTabTag + i);
        tab->setFocusPolicy(Qt::NoFocus);
        tab->setCheckable(true);
        tab->setChecked(i == 0);
        tab->setGeometry(QRectF(third * i, 0, third, kTabHeight).toAlignedRect());
        tab->setStyleSheet(
            QStringLiteral("QPushButton{border:none;background:transparent;font-size:15px;color:#aaaaaa;}"
                           "QPushButton:checked{color:black;}"));
        connect(tab, &QPushButton::clicked, this, [this, tab] { honorBtnClick(tab); });
        m_tabs.append(tab);
    }
    // Separators sit only between tabs, at third and 2 × third, 20 points high and 10 points from
    // the top.
    for (int i = 1; i < titles.size(); ++i)
        new Hairline(QRectF(third * i, 10, 1, 20), QColor::fromRgbF(0.8f, 0.8f, 0.8f), m_bgView);
    m_lineView = new QWidget(m_bgView);
    m_lineView->setObjectName(QStringLiteral("lineView"));
    m_lineView->setAutoFillBackground(true);
    QPalette green = m_lineView->palette();
    green.setColor(QPalette::Window, QColor::fromRgbF(0, 0.72f, 0.33f));
    m_lineView->setPalette(green);
    // The indicator starts centred under the first tab, on the strip's bottom two points: with
    // third = 125, x = qRound(12.5) = 13.
    m_lineView->setGeometry(qRound((third - kIndicatorWidth) / 2), kTabHeight - 2, kIndicatorWidth, 2);
    new Hairline(QRectF(0, kTabHeight, w, 1), QColor::fromRgbF(0.95f, 0.93f, 0.93f), m_bgView);

    // The table starts one point below the strip, under the hairline drawn at y = 40.
    m_tableview =
        new TableView(QRect(0, kTabHeight + 1, w, h - kTabHeight - 1), TableView::Style::Plain, m_bgView);
    m_tableview->setObjectName(QStringLiteral("tableView"));
    m_tableview->setShowsVerticalScrollIndicator(false);
    m_tableview->setRowHeight(NewsFindTableViewCell::kHeight);
    m_tableview->setDataSource(this);
    m_tableview->setDelegate(this);
    m_tableview->addHeaderWithCallback([this] { pullDownToRefresh(); });
    m_tableview->addFooterWithCallback([this] { pullUpAddMore(); });
    m_bgView->show();
}

void NewsFindViewController::requestNearPeopleWithPageNo(const PageTicket &page, const QString &sex)
{
    // The position as it is stored: the start-up text before the first fix, numbers after it.
    Preferences &prefs = Preferences::standardUserDefaults();
    // Each page asks for 10 rows. The position is read from the stored text on every request, so a
    // newly stored position takes effect on the next page asked.
    BVNetwokAPI::nearMemberPersonalWith(QString::number(page.page), QString::number(kPageSize),
                                        prefs.stringForKey(QStringLiteral("latitude")),
                                        prefs.stringForKey(QStringLiteral("longitude")), sex,
                                        reply(&NewsFindViewController::pageDone, page),
                                        onFailure(&NewsFindViewController::endRefreshing), true);
}

void NewsFindViewController::honorBtnClick(QPushButton *tab)
{
    // Only the tapped tab stays checked, and the style sheet draws it in black.
    for (QPushButton *other : std::as_const(m_tabs))
        other->setChecked(other == tab);
    m_dataArr.clear();
    const int tag = tab->property("tag").toInt();
    if (m_lineView) {
        const int from = m_lineView->x();
        // The target centres the indicator under the tab: the second tab at x = 125 with width 125
        // gives 125 + (125 - 100) / 2 = 137 in integer maths.
        const int to = tab->x() + (tab->width() - kIndicatorWidth) / 2;
        // Holding the line through a QPointer lets the 300 ms slide stop touching it if it is
        // destroyed mid-slide.
        QPointer<QWidget> line = m_lineView;
        ViewAnimation::animate(this, kSlideMs, [line, from, to](double t) {
            if (line)
                line->move(qRound(ViewAnimation::lerp(from, to, t)), line->y());
        });
    }
    // Tag 121 sends "0" and tag 122 sends "1"; any other tag, the first tab included, sends an
    // empty filter.
    m_sex = tag == kFirstTabTag + 1   ? QStringLiteral("0")
            : tag == kFirstTabTag + 2 ? QStringLiteral("1")
                                      : QStringLiteral("");
    // pullDownToRefresh starts m_pages over, so a page asked for under the old tab does not land.
    pullDownToRefresh();
}

void NewsFindViewController::pullDownToRefresh()
{
    // The rows are dropped and the table is redrawn empty as soon as the request is sent, not when
    // the answer arrives.
    m_dataArr.clear();
    if (m_tableview)
        m_tableview->reloadData();
    requestNearPeopleWithPageNo(m_pages.startOver(), m_sex);
}

void NewsFindViewController::pullUpAddMore()
{
    // The counter moves only when the page has come: a failed page is asked again.
    requestNearPeopleWithPageNo(m_pages.next(), m_sex);
}

void NewsFindViewController::pageDone(const QVariant &answer, const PageTicket &page)
{
    endRefreshing();
    const Envelope envelope(answer);
    const QVariant data = envelope.data();
    // The answer must be ok, carry a list and match a ticket that m_pages still takes; otherwise
    // nothing changes, not even the page number.
    if (!envelope.ok() || data.typeId() != QMetaType::QVariantList || !m_pages.take(page))
        return;
    setPageNum(m_pages.page());
    // Pages are appended: page 1's ten rows followed by page 2's ten give twenty rows.
    m_dataArr.append(data.toList());
    if (m_tableview)
        m_tableview->reloadData();
}

void NewsFindViewController::endRefreshing()
{
    if (!m_tableview)
        return;
    m_tableview->headerEndRefreshing();
    m_tableview->footerEndRefreshing();
}

int NewsFindViewController::tableViewNumberOfRowsInSection(TableView *, int)
{
    return int(m_dataArr.size());
}

TableViewCell *NewsFindViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                      const IndexPath &indexPath)
{
    // A missing cell, or one of another class, is replaced by a new one under "cell"; every cell
    // is filled in the "near" mode.
    auto *cell = qobject_cast<NewsFindTableViewCell *>(tableView->dequeueReusableCellWithIdentifier(kCellId));
    if (!cell)
        cell = new NewsFindTableViewCell(kCellId);
    cell->updateNsdiction(m_dataArr.value(indexPath.row), QStringLiteral("near"));
    return cell;
}

void NewsFindViewController::tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataArr.size())
        return;
    // The id is read as text whatever type it is stored as; the buddy name is that id with a fixed
    // prefix.
    const QString id = LooseValue::text(m_dataArr.at(indexPath.row).toMap().value(QStringLiteral("id")));
    auto *page = new LookFileViewController;
    page->setUserType(QStringLiteral("usertype"));
    page->setIdStr(id);
    page->setBuddyName(QStringLiteral("korvel%1").arg(id));
    // Without a navigation controller the profile page is disposed instead of shown.
    if (NavigationController *nav = navigationController())
        nav->pushViewController(page, true);
    else
        page->dispose();
}
