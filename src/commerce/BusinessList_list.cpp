/*
 * Builds the list half of the merchant list: a green search strip, four filter segment buttons
 * that share one pop-up list, and a table that can be pulled down and up. Each action (picking an
 * option, pulling down, pulling up, searching) takes a page ticket from m_pages into m_asked and
 * passes the request to the delegate. The delegate loads the rows, hands them back through setArr,
 * and can check a ticket against the current round with pageCame. The remembered segment and label
 * start from the "type" and "index" preferences, and the area options come from a city request
 * made during construction.
 */
#include "BusinessList_list.h"

#include "BusinessListCell.h"
#include "BusinessList_listDelegate.h"
#include "BusinessModel.h"
#include "app/BaseInfo.h"
#include "app/Hairline.h"
#include "app/Pictures.h"
#include "net/BVNetwokAPI.h"
#include "net/Envelope.h"
#include "platform/Device.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"
#include "platform/StateButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

// The order here fixes the category codes: valueOfLabel sends index + 1, so "美食" is "1" and "其他"
// is "8". Reordering or inserting changes the codes sent for every later category.
const QStringList kCategories{QStringLiteral("美食"), QStringLiteral("电影"), QStringLiteral("酒店"),
                              QStringLiteral("娱乐"), QStringLiteral("生活"), QStringLiteral("购物"),
                              QStringLiteral("丽人"), QStringLiteral("其他")};
const QColor kGreen(29, 194, 117);
const QColor kLineGrey = QColor::fromRgbF(0.89, 0.89, 0.89);

// Wraps each label as {"name": label}, the row form the pop view reads with the key "name".
QVariantList rowsOf(const QStringList &labels)
{
    QVariantList rows;
    for (const QString &l : labels)
        rows.append(QVariantMap{{QStringLiteral("name"), l}});
    return rows;
}

// The palette's Window colour is drawn only with autoFillBackground on, so both steps are needed.
void fill(QWidget *w, const QColor &colour)
{
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
}

} // namespace

BusinessList_list::BusinessList_list(const QRect &frame, const QString &type, const QString &activity,
                                     QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("businessList"));
    setGeometry(frame);
    const int width = frame.width();

    // Search bar
    auto *strip = new QWidget(this);
    strip->setGeometry(0, 0, width, 40);
    fill(strip, kGreen);
    auto *box = new QWidget(strip);
    // The white box leaves 80 px on the right, where the search button sits from width - 60.
    box->setGeometry(10, 5, width - 80, 30);
    box->setStyleSheet(QStringLiteral("background: white; border-radius: 12px;"));
    QLabel *glass = BaseInfo::imageIVWithFrame(
        QRectF(10, 9, 12, 12), Pictures::pixmap(QStringLiteral("search"), QSize(12, 12)), false, QColor());
    glass->setParent(box);
    m_searchTF = new QLineEdit(box);
    m_searchTF->setObjectName(QStringLiteral("searchTF"));
    m_searchTF->setGeometry(30, 0, width - 80 - 30, 30);
    m_searchTF->setFrame(false);
    m_searchTF->setFont(BaseInfo::systemFontOfSize(13));
    m_searchTF->setPlaceholderText(QStringLiteral("请输入搜索关键字"));
    m_searchTF->setStyleSheet(QStringLiteral("background: transparent;"));
    // Return in the field and the "搜索" button both go through searchClick.
    connect(m_searchTF, &QLineEdit::returnPressed, this, [this] { searchClick(); });
    StateButton *search =
        BaseInfo::buttonWithFrame(QRectF(width - 60, 0, 50, 40), 14, Qt::white, QStringLiteral("搜索"),
                                  QPixmap(), QPixmap(), QPixmap(), QColor());
    search->setParent(strip);
    search->setObjectName(QStringLiteral("searchButton"));
    connect(search, &QPushButton::clicked, this, [this] { searchClick(); });

    // Segments
    auto *bar = new QWidget(this);
    bar->setGeometry(0, 40, width, 40);
    fill(bar, Qt::white);
    // Subtracting 23 leaves room for the 10 px left margin, the three 1 px gaps and a 10 px right
    // margin. For example, width 320 gives (320 - 23) / 4 = 74.25, and button i starts at 10 + i *
    // 75.25.
    m_segmentWidth = (width - 23) / 4.0;
    const double w = m_segmentWidth;
    // Only the category and activity segments start with the caller's titles; area and order start
    // at their "all" and "nearest" defaults.
    const QStringList titles{type, QStringLiteral("所有区域"), activity, QStringLiteral("离我最近")};
    const QStringList names{QStringLiteral("categorySegment"), QStringLiteral("areaSegment"),
                            QStringLiteral("activitySegment"), QStringLiteral("orderSegment")};
    for (int i = 0; i < 4; ++i) {
        StateButton *b =
            BaseInfo::buttonWithFrame(QRectF(10 + i * (w + 1), 0, w, 40), 13, QColor(128, 128, 128),
                                      titles.at(i), QPixmap(), QPixmap(), QPixmap(), QColor());
        b->setParent(bar);
        b->setObjectName(names.at(i));
        // The tags run from 140 to 143, one per segment in the order of the Segment enum.
        b->setProperty("tag", kFirstSegmentTag + i);
        b->setStyleSheet(QStringLiteral("padding-right: 15px;"));
        // The arrow's x is measured from a quarter of the full width rather than the segment
        // width. At width 320 it sits at 60 inside a 74.25 px button.
        QLabel *arrow = BaseInfo::imageIVWithFrame(QRectF(width / 4.0 - 20, 17, 12, 7),
                                                   Pictures::pixmap(QStringLiteral("down"), QSize(12, 7)),
                                                   false, QColor());
        arrow->setParent(b);
        // Taps on the arrow fall through to the button under it.
        arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(b, &QPushButton::clicked, this, [this, i] { segmentClick(i); });
        m_segments.append(b);
        // Dividers sit in the 1 px gaps between segments; there is none after the fourth.
        if (i < 3)
            new Hairline(QRectF(10 + (i + 1) * (w + 1), 8, 1, 23), kLineGrey, bar);
    }
    auto *line = new Hairline(QRectF(10, 39, width - 20, 1), kLineGrey, bar);
    // The green marker is a child of the bottom hairline, so its x is relative to x = 10. It is
    // one segment wide, and segmentClick slides it under the tapped segment.
    m_greenLine = new QWidget(line);
    m_greenLine->setObjectName(QStringLiteral("greenLine"));
    m_greenLine->setGeometry(0, 0, qRound(w), 1);
    fill(m_greenLine, QColor::fromRgbF(0, 0.72, 0.32));

    // Table
    m_tableview =
        new TableView(QRect(0, 80, width, Device::screenHeight() - 144), TableView::Style::Plain, this);
    m_tableview->setObjectName(QStringLiteral("businessTable"));
    m_tableview->setRowHeight(BusinessListCell::kHeight);
    m_tableview->setShowsVerticalScrollIndicator(false);
    // The widget is its own data source and delegate. The destructor clears both, so the table
    // holds no pointer to a widget being destroyed.
    m_tableview->setDataSource(this);
    m_tableview->setDelegate(this);
    m_tableview->addHeaderWithCallback([this] { headerRereshing(); });
    m_tableview->addFooterWithCallback([this] { footerRereshing(); });
    // Scrolling the list puts the keyboard away.
    connect(m_tableview->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (m_searchTF->hasFocus())
            m_searchTF->clearFocus();
    });

    // One pop view serves all four segments; segmentClick moves it, tags it with the segment and
    // refills it each time.
    m_popView = new ZTPopView(QRect(0, 80, 80, 300), this);
    m_popView->setDelegate(this);
    m_popView->addToView(this);

    // The opener writes "type" and "index" before the screen loads. They seed the remembered label
    // and segment that pulls use until an option is picked.
    Preferences &prefs = Preferences::standardUserDefaults();
    m_label = prefs.stringForKey(QStringLiteral("type"));
    m_segment = int(prefs.integerForKey(QStringLiteral("index")));
    requestAreas();
}

BusinessList_list::~BusinessList_list()
{
    m_tableview->setDataSource(nullptr);
    m_tableview->setDelegate(nullptr);
}

// Areas ------------------------------------------------------------------------

void BusinessList_list::requestAreas()
{
    // The area request wants the city name ending in "市": "X" becomes "X市", and "X市" is left as it
    // is.
    QString city = Preferences::standardUserDefaults().stringForKey(QStringLiteral("city"));
    if (!city.endsWith(QStringLiteral("市")))
        city += QStringLiteral("市");
    // The answer can come after the widget is gone; the QPointer turns that answer into a no-op.
    QPointer<BusinessList_list> self(this);
    BVNetwokAPI::cityWithCityNumber(
        city,
        [self](const QVariant &answer) {
            if (self)
                self->areasDone(answer);
        },
        // Without the areas the area list offers "所有区域" alone.
        [](const NetworkError &) {}, true);
}

void BusinessList_list::areasDone(const QVariant &answer)
{
    // A failed envelope leaves the previous areas in place. A good one replaces them all and keeps
    // only the map-shaped entries.
    const Envelope envelope(answer);
    if (!envelope.ok())
        return;
    m_cityArr.clear();
    for (const QVariant &area : envelope.data().toList())
        if (area.typeId() == QMetaType::QVariantMap)
            m_cityArr.append(area);
}

// Segments and the pop-up list ----------------------------------------------------

QVariantList BusinessList_list::optionsOfSegment(int segment) const
{
    switch (segment) {
    case Category:
        // Row 0 is "所有分类" and rows 1 to 8 are the categories, so a row index equals the category
        // code.
        return rowsOf(QStringList{QStringLiteral("所有分类")} + kCategories);
    case Area: {
        QVariantList rows{QVariantMap{{QStringLiteral("name"), QStringLiteral("所有区域")}}};
        // The area rows are the server's area maps, shown through their "name" key after the
        // "所有区域" row.
        rows.append(m_cityArr);
        return rows;
    }
    case Activity:
        return rowsOf({QStringLiteral("全部商家"), QStringLiteral("正在活动")});
    case Order:
        return rowsOf({QStringLiteral("离我最近"), QStringLiteral("关注最多")});
    }
    // Any other segment number gives an empty option list.
    return {};
}

void BusinessList_list::segmentClick(int segment)
{
    if (segment < 0 || segment >= m_segments.size())
        return;
    // Every title goes back to grey; no segment is highlighted here.
    for (StateButton *b : m_segments)
        b->setTitleColor(QColor(128, 128, 128));
    const double w = m_segmentWidth;
    // Centres the marker under the segment. With w = 74.25, segment 2 and a 74 px marker: 37.125 +
    // 1 + 148.5 - 37 = 149.625, rounded to 150.
    m_greenLine->move(qRound(w / 2 + 1 + segment * w - m_greenLine->width() / 2.0), m_greenLine->y());
    // Opening the list chooses nothing: the page and the remembered filter
    // stay until an option is picked.
    const int width = this->width();
    // The pop list takes the tapped quarter of the widget: at width 320, segment 2 opens at x =
    // 160 with width 80.
    m_popView->setTableFrame(QRect(segment * width / 4, 80, width / 4, 300));
    m_popView->setSegIndex(segment);
    m_popView->setDataSourceAry(optionsOfSegment(segment), QStringLiteral("name"));
    m_popView->showPopView();
}

void BusinessList_list::popViewDidSelectRowAtIndex(ZTPopView *popView, int index)
{
    // The segment is read back from the pop view, so the list answers for the segment last opened.
    const int segment = popView->segIndex();
    const QVariantMap option = popView->dataSourceAry().value(index).toMap();
    m_segment = segment;
    m_label = option.value(QStringLiteral("name")).toString();
    if (StateButton *b = m_segments.value(segment))
        b->setTitle(m_label);
    // An area is sent by its name; the other segments send the row index, so "关注最多" in Order sends
    // "1".
    const QString value = segment == Area ? m_label : QString::number(index);
    // The rows start again from the first page of the new filter.
    m_asked = m_pages.startOver();
    if (m_delegate)
        m_delegate->segmentIndex(segment, value, int(m_asked.page), QStringLiteral("segment"), m_label, true);
}

QString BusinessList_list::valueOfLabel(int segment, const QString &label)
{
    switch (segment) {
    // A label not among kCategories, such as "所有分类" or an opener's own title, sends an empty code.
    // "酒店" sends "3".
    case Category: {
        const int i = int(kCategories.indexOf(label));
        return i < 0 ? QString("") : QString::number(i + 1);
    }
    case Area:
        return label == QStringLiteral("所有区域") ? QString("") : label;
    case Activity:
        return label == QStringLiteral("正在活动") ? QStringLiteral("1") : QString("");
    case Order:
        return label == QStringLiteral("关注最多") ? QStringLiteral("1") : QString("");
    }
    return QString("");
}

// Pulls and search ------------------------------------------------------------

void BusinessList_list::headerRereshing()
{
    // A pull down repeats the remembered filter from the first page of a new round.
    m_asked = m_pages.startOver();
    if (m_delegate)
        m_delegate->segmentIndex(m_segment, valueOfLabel(m_segment, m_label), int(m_asked.page),
                                 QStringLiteral("refrensh"), m_label, true);
    // The table reloads and the header stops after a fixed 1000 ms, not when the answer comes. It
    // shows whatever rows the screen has handed over by then.
    MainQueue::after(kRefreshDelayMs, this, [this] {
        reloadData();
        m_tableview->headerEndRefreshing();
    });
}

void BusinessList_list::footerRereshing()
{
    // The counter moves when the page has come, so a page that failed is asked again.
    m_asked = m_pages.next();
    if (m_delegate)
        m_delegate->segmentIndex(m_segment, valueOfLabel(m_segment, m_label), int(m_asked.page),
                                 QStringLiteral("refrensh"), m_label, false);
    MainQueue::after(kRefreshDelayMs, this, [this] {
        reloadData();
        m_tableview->footerEndRefreshing();
    });
}

void BusinessList_list::searchClick()
{
    // A search starts a new round, but the delegate gets only the text: no page number and no
    // segment filter.
    m_asked = m_pages.startOver();
    if (m_delegate)
        m_delegate->searchWitnContent(m_searchTF->text());
}

bool BusinessList_list::pageCame(const PageTicket &ticket)
{
    // An empty page past the end counts too: the next pull asks the one after it.
    return m_pages.take(ticket);
}

void BusinessList_list::reloadData()
{
    m_tableview->reloadData();
}

// Rows ---------------------------------------------------------------------

int BusinessList_list::tableViewNumberOfRowsInSection(TableView *, int)
{
    // The row count is whatever the screen last set through setArr.
    return int(m_arr.size());
}

TableViewCell *BusinessList_list::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                 const IndexPath &indexPath)
{
    static const QString kIdentifier = QStringLiteral("BusinessListCell");
    // Cells are reused by identifier; a new one is made only when none is free.
    auto *cell = qobject_cast<BusinessListCell *>(tableView->dequeueReusableCellWithIdentifier(kIdentifier));
    if (!cell)
        cell = new BusinessListCell(kIdentifier);
    // value() turns a row index out of range into an empty map instead of failing.
    cell->updateWithData(m_arr.value(indexPath.row).toMap());
    return cell;
}

void BusinessList_list::tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    const QVariantMap row = m_arr.value(indexPath.row).toMap();
    // The row's id is written through describe, so a row without an id posts "(null)".
    NotificationCenter::defaultCenter().post(QStringLiteral("push"),
                                             BusinessModel::describe(row.value(BusinessModel::Id)));
}
