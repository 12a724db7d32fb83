/*
 * Lists the merchants the member follows, ten per page, filtered by the search text and the
 * position stored in the preferences. Each request goes through askPage with a PageTicket from
 * m_pages: startOver for a first page, next for the one after. pageDone keeps an answer only when
 * m_pages takes its ticket, appends its map rows and reloads. Pulling the header or searching
 * clears the rows and starts over; pulling the footer asks the next page. When m_type is
 * "message", rows open the shop-message screen and the footer keeps the position already read.
 * While the search field has focus, a tap recognizer sits on the table.
 */
#include "FllowViewController.h"

#include "BusinessDetailViewController.h"
#include "BusinessListViewController.h"
#include "BusinessModel.h"
#include "CommerceViews.h"
#include "ShopMessController.h"
#include "app/Views.h"
#include "feed/NewsFindTableViewCell.h"
#include "net/Envelope.h"
#include "platform/CurrentMember.h"
#include "platform/DecimalText.h"
#include "platform/Device.h"
#include "platform/GestureRecognizer.h"
#include "platform/ImageView.h"
#include "platform/LooseValue.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"
#include "platform/StateButton.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

FllowViewController::FllowViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("我关注的商家"));
}

FllowViewController::~FllowViewController()
{
    // The table is told to stop asking this controller for rows and taps once it is being
    // destroyed.
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
}

bool FllowViewController::isMessageMode() const
{
    // An exact match; any other type, empty included, is merchant mode.
    return m_type == QStringLiteral("message");
}

void FllowViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    StateButton *add = CommerceViews::barImageButton(QStringLiteral("addFriend"), QString(), QSize(20, 20),
                                                     QMargins(0, 0, 0, 0), QStringLiteral("allMerchants"),
                                                     QStringLiteral("所有商家"));
    connect(add, &QPushButton::clicked, this, [this] { rightNavItemClick(); });
    setRightBarButton(add);
    // The last page that came: none yet.
    setPageNum(0);
    m_dataAry.clear();

    QWidget *root = view();
    const int W = root->width();
    QWidget *strip =
        Views::panel(root, QRectF(0, 0, W, 40), CommerceViews::green(), QStringLiteral("searchBar"));
    QLabel *field = Views::icon(strip, QRectF(10, 6, 250, 28), QStringLiteral("psd_serachBgimage"));
    // Turned back on so the label and the search field inside it receive clicks.
    field->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    Views::icon(field, QRectF(10, 8, 13, 12), QStringLiteral("psd_seratch"));
    m_searchField = new QLineEdit(field);
    m_searchField->setObjectName(QStringLiteral("searchField"));
    m_searchField->setGeometry(30, 3, 220, 22);
    m_searchField->setFrame(false);
    m_searchField->setStyleSheet(QStringLiteral("background: transparent;"));
    QFont f = m_searchField->font();
    f.setPixelSize(15);
    m_searchField->setFont(f);
    m_searchField->setPlaceholderText(QStringLiteral("请输入搜索关键字"));
    m_searchField->setClearButtonEnabled(true);
    // The filter watches the field's focus to add and remove the tap recognizer.
    m_searchField->installEventFilter(this);
    m_searchField->show();
    connect(m_searchField, &QLineEdit::returnPressed, this, [this] { searchClick(); });
    QPushButton *search =
        CommerceViews::barTextButton(QStringLiteral("搜索"), QStringLiteral("searchButton"));
    search->setParent(strip);
    search->setGeometry(W - 50, 5, 50, 30);
    search->show();
    connect(search, &QPushButton::clicked, this, [this] { searchClick(); });

    m_table = new TableView(QRect(0, 40, W, Device::screenHeight() - 104), TableView::Style::Plain, root);
    m_table->setObjectName(QStringLiteral("fllowTable"));
    m_table->setRowHeight(kRowHeight);
    auto *footer = new QWidget;
    footer->resize(W, 44);
    // A blank 44-high footer keeps the last row clear of the bottom.
    m_table->setTableFooterView(footer);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    m_table->addHeaderWithCallback([this] { headerRereshing(); });
    m_table->addFooterWithCallback([this] { footerRereshing(); });
    m_table->show();

    // The position is read before the first page, since every request carries it.
    readPosition();
    askPage(m_pages.startOver());
}

void FllowViewController::readPosition()
{
    Preferences &prefs = Preferences::standardUserDefaults();
    m_lat.latitude = BusinessModel::floatValue(prefs.objectForKey(QStringLiteral("latitude")));
    m_lat.longitude = BusinessModel::floatValue(prefs.objectForKey(QStringLiteral("longitude")));
}

void FllowViewController::askPage(const PageTicket &page)
{
    // Both coordinates are sent with six fixed decimals, e.g. 31.2 becomes "31.200000".
    requestWithPageNo(page, DecimalText::fixed(double(m_lat.latitude), 6),
                      DecimalText::fixed(double(m_lat.longitude), 6), m_searchField->text());
}

void FllowViewController::requestWithPageNo(const PageTicket &pageNo, const QString &lat, const QString &lng,
                                            const QString &value)
{
    const QString memberId = CurrentMember::id();
    // A null search text is sent as an empty string; the ticket rides along with the reply so the
    // answer is matched to the page it asked for.
    BVNetwokAPI::buinessMessagerWithMemberId(memberId, QString::number(pageNo.page), QStringLiteral("10"),
                                             lat, lng, value.isNull() ? QString("") : value,
                                             reply(&FllowViewController::pageDone, pageNo),
                                             onFailure(&FllowViewController::pageFailed), true);
}

void FllowViewController::pageDone(const QVariant &answer, const PageTicket &page)
{
    const Envelope envelope(answer);
    // The page number moves only for a page that came, so a failed one is asked again.
    if (envelope.ok() && m_pages.take(page)) {
        for (const QVariant &row : envelope.data().toList())
            if (row.typeId() == QMetaType::QVariantMap)
                m_dataAry.append(row);
        setPageNum(m_pages.page());
        if (m_table)
            m_table->reloadData();
    }
    // Runs on success too, since it is what ends both refresh indicators.
    pageFailed();
}

void FllowViewController::pageFailed()
{
    // Nothing to stop before viewDidLoad has built the table.
    if (!m_table)
        return;
    m_table->headerEndRefreshing();
    m_table->footerEndRefreshing();
}

void FllowViewController::headerRereshing()
{
    // The list empties at once, before the first page of the new round comes back.
    setPageNum(0);
    m_dataAry.clear();
    m_table->reloadData();
    readPosition();
    askPage(m_pages.startOver());
}

void FllowViewController::footerRereshing()
{
    // In message mode the footer pages with the position read when the list started.
    if (!isMessageMode())
        readPosition();
    askPage(m_pages.next());
}

void FllowViewController::searchClick()
{
    // The keyboard goes away first, then the list restarts with the field's current text.
    keyboardHide();
    m_dataAry.clear();
    m_table->reloadData();
    setPageNum(0);
    askPage(m_pages.startOver());
}

void FllowViewController::rightNavItemClick()
{
    auto *list = new BusinessListViewController;
    list->setTypeStr(QStringLiteral("list"));
    list->setTitleStr(QStringLiteral("所有分类"));
    navigationController()->pushViewController(list, true);
}

// While the keyboard is up a tap on the list puts it away.
bool FllowViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_searchField) {
        if (event->type() == QEvent::FocusIn)
            keyboardWillShow();
        else if (event->type() == QEvent::FocusOut)
            keyboardWillHide();
    }
    // The base class still sees every event, the field's included.
    return BVBaseViewController::eventFilter(watched, event);
}

void FllowViewController::keyboardWillShow()
{
    // Only one recognizer exists at a time, and none before the table does.
    if (m_tableTap || !m_table)
        return;
    m_tableTap = new GestureRecognizer(GestureRecognizer::Kind::Tap, m_table, [this](GestureRecognizer *g) {
        if (g->state() == GestureRecognizer::State::Ended)
            keyboardHide();
    });
}

void FllowViewController::keyboardWillHide()
{
    // deleteLater defers destruction until control returns to the event loop; clearing the pointer
    // lets the next focus build a new one.
    if (m_tableTap)
        m_tableTap->deleteLater();
    m_tableTap = nullptr;
}

// Rows ---------------------------------------------------------------------

int FllowViewController::tableViewNumberOfRowsInSection(TableView *, int)
{
    // One section; its row count is the number of merchant maps received so far.
    return int(m_dataAry.size());
}

TableViewCell *FllowViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                   const IndexPath &indexPath)
{
    // One reuse identifier, so any dequeued cell is a NewsFindTableViewCell or null.
    static const QString kIdentifier = QStringLiteral("NewsFindTableViewCell");
    auto *cell =
        qobject_cast<NewsFindTableViewCell *>(tableView->dequeueReusableCellWithIdentifier(kIdentifier));
    if (!cell)
        cell = new NewsFindTableViewCell(kIdentifier);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    // Hidden on every cell, new or reused, so none shows it in this list.
    cell->sginimage()->hide();
    // An entry that is no merchant shows an empty row, not the one the cell showed before.
    const QVariant row = m_dataAry.value(indexPath.row);
    cell->updateNsdiction(row.typeId() == QMetaType::QVariantMap ? row.toMap() : QVariantMap(),
                          isMessageMode() ? QStringLiteral("message") : QStringLiteral("business"));
    return cell;
}

void FllowViewController::tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    if (isMessageMode()) {
        // Message mode opens the shop-message screen without the row's data.
        navigationController()->pushViewController(new ShopMessController, true);
        return;
    }
    auto *detail = new BusinessDetailViewController;
    // The detail screen gets the row's Id; a row past the end gives an empty map, whose Id is
    // described as it comes.
    detail->setIdString(
        BusinessModel::describe(m_dataAry.value(indexPath.row).toMap().value(BusinessModel::Id)));
    navigationController()->pushViewController(detail, true);
}
