/*
 * The black-list screen: a green search bar, a table of blocked members sectioned by initial, and
 * an A-to-Z jump strip at the right edge. viewDidLoad builds the widgets and asks Engine for the
 * grouping. When the grouping arrives, getKeyAndValue turns it into sorted section keys
 * (m_dataArray) and parallel BackList rows (m_backListArray), and the table reloads. The
 * data-source methods read those two lists by section index. Row selection reads the raw grouping
 * instead, to get the member id for the profile page.
 */
#include "BlackListViewController.h"

#include "Engine.h"
#include "LookFileViewController.h"
#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "feed/GiftsView.h" // LookFileViewController.h reads its gift panel inline
#include "platform/NavigationController.h"
#include "platform/StateButton.h"
#include "platform/TableViewCell.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// A translucent grey shared by the index strip and the section headers.
const QColor kIndexColour = QColor::fromRgbF(0.74f, 0.72f, 0.73f, 0.7f);

// Paints a plain widget in a solid colour through its palette. autoFillBackground is needed, or
// the Window colour is not drawn.
void fill(QWidget *w, const QColor &colour)
{
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
}

} // namespace

BlackListViewController::BlackListViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("黑名单"));
}

void BlackListViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    // The list reaches the bottom of the screen, over where the tab bar would be.
    tabBar()->hide();
    setTitle(QStringLiteral("黑名单"));
    QWidget *root = view();
    createSearchBar();

    // The lists are cleared before the request, so the table has no sections until the answer
    // arrives.
    m_dataArray.clear();
    m_backListArray.clear();
    m_letterArray.clear();
    // The index offers every letter from A to Z, whether or not a section exists for it.
    for (char c = 'A'; c <= 'Z'; ++c)
        m_letterArray.append(QString(QChar(c)));

    // The table sits below the 42-point search bar and leaves 64 points free at the bottom (106 −
    // 42).
    m_tableView =
        new TableView(QRect(0, 42, root->width(), root->height() - 106), TableView::Style::Plain, root);
    m_tableView->setObjectName(QStringLiteral("blackListTable"));
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setShowsVerticalScrollIndicator(false);
    if (QWidget *plane = m_tableView->widget())
        fill(plane, QColor::fromRgbF(0.96f, 0.94f, 0.94f));
    m_tableView->show();

    // The handle from keepAlive() travels with the callback. The table is checked again because it
    // is a guarded pointer and may be gone by the time the answer arrives.
    Engine::requestComplete([this, hold = keepAlive()](const QVariantMap &grouping) {
        m_dataDictionary = grouping;
        getKeyAndValue();
        if (m_tableView)
            m_tableView->reloadData();
    });

    // The strip is built after the table, so as a later sibling it is stacked above the table.
    createIndex();
}

void BlackListViewController::createSearchBar()
{
    QWidget *root = view();
    auto *bar = new QWidget(root);
    bar->setObjectName(QStringLiteral("searchBar"));
    bar->setGeometry(0, 0, root->width(), 42);
    fill(bar, QColor(29, 194, 117));
    bar->show();

    QLabel *background = BaseInfo::imageIVWithFrame(
        QRectF(10, 6, 250, 30), Pictures::pixmap("psd_serachBgimage", QSize(250, 30)), true, QColor());
    background->setParent(bar);
    QLabel *magnifier = BaseInfo::imageIVWithFrame(
        QRectF(10, 10, 13, 12), Pictures::pixmap("psd_seratch", QSize(13, 12)), false, QColor());
    magnifier->setParent(background);
    m_searchField = BaseInfo::textFieldWithFrame(QRectF(30, 0, background->width() - 40, 30), 13, Qt::black,
                                                 0, QStringLiteral("请输入关键字搜索"), QColor());
    m_searchField->setParent(background);
    m_searchField->setObjectName(QStringLiteral("searchField"));
    m_searchField->setClearButtonEnabled(true);

    StateButton *search =
        BaseInfo::buttonWithFrame(QRectF(root->width() - 50, 3, 50, 35), 15, Qt::white,
                                  QStringLiteral("搜索"), QPixmap(), QPixmap(), QPixmap(), QColor());
    search->setParent(bar);
    search->setObjectName(QStringLiteral("searchButton"));
    connect(search, &QPushButton::clicked, this, [this] { searchButtonClick(); });
}

// The list is short and whole on screen; the search button does nothing more.
void BlackListViewController::searchButtonClick() {}

void BlackListViewController::getKeyAndValue()
{
    // Sorting gives sections in ascending string order, so "#" (0x23) comes before "A" (0x41).
    // Afterwards m_backListArray[i] holds the rows under m_dataArray[i].
    m_dataArray = m_dataDictionary.keys();
    std::sort(m_dataArray.begin(), m_dataArray.end());
    m_backListArray.clear();
    for (const QString &initial : m_dataArray) {
        QList<BackList> rows;
        // A value under a key that is not a list gives no rows, which leaves an empty section.
        for (const QVariant &row : m_dataDictionary.value(initial).toList())
            rows.append(BackList::modelObjectWithDictionary(row.toMap()));
        m_backListArray.append(rows);
    }
}

void BlackListViewController::createIndex()
{
    QWidget *root = view();
    auto *strip = new QWidget(root);
    strip->setObjectName(QStringLiteral("letterIndex"));
    strip->setGeometry(root->width() - 20, 60, 20, root->height() - 42);
    fill(strip, kIndexColour);
    strip->show();
    for (int i = 0; i < m_letterArray.size(); ++i) {
        auto *button = new QPushButton(m_letterArray.at(i), strip);
        button->setObjectName(QStringLiteral("indexButton%1").arg(m_letterArray.at(i)));
        button->setProperty("tag", i);
        // The buttons step down by 15 points from y = 15: A sits at 15 and Z at 15 + 15 × 25 =
        // 390.
        button->setGeometry(0, 15 + 15 * i, 15, 10);
        button->setFlat(true);
        button->setFont(BaseInfo::systemFontOfSize(10));
        button->setStyleSheet(
            QStringLiteral("QPushButton { background: transparent; border: none; color: gray; }"));
        // The button pointer captured here is a child of the strip, which is also the connection's
        // sender.
        connect(button, &QPushButton::clicked, this, [this, button] { indexButtonClick(button); });
    }
}

void BlackListViewController::indexButtonClick(QPushButton *button)
{
    if (!m_tableView || !button)
        return;
    // A letter with no section makes indexOf give −1, so nothing scrolls; the table is reloaded
    // either way.
    const int section = int(m_dataArray.indexOf(button->text()));
    if (section >= 0)
        m_tableView->scrollToRowAtIndexPath({section, 0}, TableView::ScrollPosition::Middle);
    m_tableView->reloadData();
}

int BlackListViewController::numberOfSectionsInTableView(TableView *)
{
    return int(m_dataArray.size());
}

int BlackListViewController::tableViewNumberOfRowsInSection(TableView *, int section)
{
    // value() gives an empty list for a section out of range, so the count comes out as 0.
    return int(m_backListArray.value(section).size());
}

TableViewCell *BlackListViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                       const IndexPath &indexPath)
{
    // The red square and the raised label are added only when a new cell is made. A reused cell
    // only gets its text replaced.
    TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(QStringLiteral("cell"));
    if (!cell) {
        cell = new TableViewCell(QStringLiteral("cell"));
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        QLabel *square = BaseInfo::imageIVWithFrame(QRectF(10, 10, 40, 40), QPixmap(), false, Qt::red);
        square->setParent(cell);
        // The name is drawn over the square, not hidden under it.
        cell->textLabel()->raise();
    }
    cell->setObjectName(QStringLiteral("blackListRow"));
    // The text is plain, so a name containing markup is shown literally.
    cell->textLabel()->setTextFormat(Qt::PlainText);
    // A section or row out of range yields a default BackList, so the name shown is empty.
    cell->textLabel()->setText(m_backListArray.value(indexPath.section).value(indexPath.row).name);
    return cell;
}

double BlackListViewController::tableViewHeightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return 49;
}

double BlackListViewController::tableViewHeightForHeaderInSection(TableView *, int)
{
    return 20;
}

QWidget *BlackListViewController::tableViewViewForHeaderInSection(TableView *, int section)
{
    // A new header widget is made on each call and titled with the section's initial.
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("sectionHeader%1").arg(section));
    fill(header, kIndexColour);
    QLabel *label = BaseInfo::lableWithFrame(QRectF(13, 0, 250, 20), m_dataArray.value(section), 12, Qt::gray,
                                             0, QColor());
    label->setParent(header);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QStringLiteral("sectionTitle%1").arg(section));
    return header;
}

void BlackListViewController::tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // The raw grouping is read because BackList keeps no id. Its sections line up with
    // m_dataArray, since m_dataArray is the grouping's sorted keys.
    const QVariantList rows = m_dataDictionary.value(m_dataArray.value(indexPath.section)).toList();
    if (indexPath.row < 0 || indexPath.row >= rows.size())
        return;
    auto *page = new LookFileViewController;
    // The id is passed on as the answer's raw value, without any conversion.
    page->setIdStr(rows.at(indexPath.row).toMap().value(QStringLiteral("id")));
    page->setUserType(QStringLiteral("usertype"));
    // Without a navigation controller the page is never shown, so it is released.
    if (NavigationController *nav = navigationController())
        nav->pushViewController(page, true);
    else
        page->deleteLater();
}
