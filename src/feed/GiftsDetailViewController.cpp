/*
 * Shows one post's gift givers or heart givers in a table. viewDidLoad builds the table and, by
 * m_type, starts one of two requests, and each reply replaces m_listArray and reloads the table.
 * The data source builds or reuses GiftsDetailCell rows from that list, wording each from the user
 * type and, for gifts, the catalog icon. A tap on a row's avatar looks the giver up in the same
 * list and pushes their user page. m_showid, m_type, m_userType and m_textString must be set
 * before the view loads, since viewDidLoad reads them there once.
 */
#include "GiftsDetailViewController.h"

#include "GiftCatalog.h"
#include "GiftsDetailCell.h"
#include "account/UserInfoController.h"
#include "app/BaseInfo.h"
#include "net/Envelope.h"
#include "net/NetworkError.h"
#include "platform/Device.h"
#include "platform/LooseValue.h"
#include "platform/NavigationController.h"
#include "platform/PullToRefresh.h"

#include <QPushButton>

namespace {

// The one reuse identifier under which every cell of this list is both created and dequeued.
const QString kCellId = QStringLiteral("cellID");

// Maps a row's type value to the catalog's icon name; an empty type, or a number the catalog has
// no gift for, returns empty text, so the cell shows no picture.
QString giftIconOf(const QVariant &type)
{
    // A giver row without a type, or with one the catalog lacks, shows no icon.
    if (BaseInfo::isBlankString(type) || LooseValue::text(type).trimmed().isEmpty())
        return QString();
    const GiftCatalog::Gift *gift = GiftCatalog::giftOfType(LooseValue::integer(type));
    return gift ? gift->icon : QString();
}

} // namespace

GiftsDetailViewController::GiftsDetailViewController(QObject *parent) : BVBaseViewController(parent) {}

QString GiftsDetailViewController::getTextType(int userType)
{
    if (userType == 0)
        return QStringLiteral("给我送的");
    if (userType == 1 || userType == 2)
        return QStringLiteral("给TA送的");
    return QString();
}

void GiftsDetailViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    // The title is read from m_textString only here, so setting the text after the view has loaded
    // does not change the title.
    setTitle(m_textString);
    tabBar()->hide();
    const int w = Device::screenWidth();
    // The list takes the whole page; the content area is a tab bar's height shorter.
    m_tableView = new TableView(QRect(0, 0, w, Device::screenHeight() - 64), TableView::Style::Plain, view());
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setRowHeight(GiftsDetailCell::kHeight);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    // Many givers reach below the screen: a finger drag scrolls them, as on the phone.
    PullToRefresh::ensure(m_tableView);
    m_tableView->show();
    // A type other than "liwu" or "aixin" makes no request and leaves the table empty.
    if (m_type == QLatin1String("liwu"))
        requestGiftList();
    else if (m_type == QLatin1String("aixin"))
        requestLoveList();
}

void GiftsDetailViewController::requestGiftList()
{
    // The reply is bound to giftListDone on this controller; transport failures are passed to
    // ignoreFailure, so only the envelope check below can report an error.
    BVNetwokAPI::fromuGiftListWithFomouID(m_showid, reply(&GiftsDetailViewController::giftListDone),
                                          ignoreFailure(), true);
}

void GiftsDetailViewController::requestLoveList()
{
    BVNetwokAPI::fromuLoveListWithFomouID(m_showid, reply(&GiftsDetailViewController::loveListDone),
                                          ignoreFailure(), true);
}

void GiftsDetailViewController::giftListDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    // A refused gift list shows the server's message, or a generic network text, in a HUD and
    // keeps whatever list was shown before.
    if (!envelope.ok()) {
        showHUDWithString(envelope.msgOr(NetworkError::text()));
        return;
    }
    // The whole list is replaced, not appended to.
    m_listArray = envelope.dataList();
    // m_tableView is a QPointer, so a reply that arrives after the table is gone only updates the
    // list.
    if (m_tableView)
        m_tableView->reloadData();
}

void GiftsDetailViewController::loveListDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    // A refused heart list says nothing.
    if (!envelope.ok())
        return;
    m_listArray = envelope.dataList();
    if (m_tableView)
        m_tableView->reloadData();
}

int GiftsDetailViewController::tableViewNumberOfRowsInSection(TableView *, int)
{
    // One row per giver; the section argument is not used.
    return int(m_listArray.size());
}

TableViewCell *GiftsDetailViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                         const IndexPath &indexPath)
{
    // Only a newly created cell gets a button connection; a dequeued cell keeps the one it already
    // has, so each button has a single handler.
    auto *cell = qobject_cast<GiftsDetailCell *>(tableView->dequeueReusableCellWithIdentifier(kCellId));
    if (!cell) {
        cell = new GiftsDetailCell(kCellId);
        // The button opens the giver of the row the cell shows when tapped,
        // as the list says: cells move between rows.
        connect(cell->headBtn(), &QPushButton::clicked, this,
                [this, cell] { headBtnClick(cell->indexPath().row); });
    }
    // QVariantList::value gives an empty QVariant for a row out of range, which the cell treats as
    // an empty map.
    const QVariant row = m_listArray.value(indexPath.row);
    cell->updataWithDiction(row, m_userType);
    // User type 0 gives "给我送的" and 1 or 2 give "给TA送的", so type 0 in the gift list reads "给我送的礼物";
    // any other type leaves just "礼物".
    const QString prefix = getTextType(m_userType);
    if (m_type == QLatin1String("liwu"))
        cell->setRowText(prefix + QStringLiteral("礼物"),
                         giftIconOf(row.toMap().value(QStringLiteral("type"))));
    else
        cell->setRowText(prefix + QStringLiteral("爱心"), QStringLiteral("loveImage"));
    return cell;
}

void GiftsDetailViewController::headBtnClick(int row)
{
    // The row comes from a cell's index path at tap time, so it is checked against the current
    // list before use.
    if (row < 0 || row >= m_listArray.size())
        return;
    const QVariantMap giver = m_listArray.at(row).toMap();
    const QVariant member = giver.value(QStringLiteral("member"));
    // A giver the back end could not name leads to no page.
    if (BaseInfo::isBlankString(member) || LooseValue::text(member).trimmed().isEmpty())
        return;
    // The page is only pushed when there is a navigation controller; otherwise the new page is
    // disposed of at once.
    auto *page = new UserInfoController;
    page->setTitleStr(LooseValue::text(giver.value(QStringLiteral("name"))));
    page->setUserID(LooseValue::text(member));
    if (NavigationController *nav = navigationController())
        nav->pushViewController(page, true);
    else
        page->dispose();
}
