/*
 * Lists one member's posts page by page in a table and lets the logged-in member delete their own.
 * viewDidLoad removes the base content view and builds the table. Each appearance starts a header
 * refresh, which asks for the first page; the footer asks for the next. Both go through
 * requestForumDataWithRefresh. m_pages hands out a ticket for each request, and listDone keeps an
 * answer only when m_pages takes that ticket back. On the own list a long press picks a row, a
 * confirming alert sends the delete, and deleteDone removes the post by its id.
 */
#include "MyPQViewController.h"

#include "FeedText.h"
#include "MyPQCell.h"
#include "PQTextViewController.h"
#include "PelmoForumViewController.h"
#include "net/Envelope.h"
#include "platform/AlertView.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"
#include "platform/PullToRefresh.h"

MyPQViewController::MyPQViewController(QObject *parent) : BVBaseViewController(parent) {}

// The title is both stored and shown. viewDidLoad sets it again from m_pushTitle, and the stored
// value also decides listedMember and offersDeletion.
void MyPQViewController::setPushTitle(const QString &title)
{
    m_pushTitle = title;
    setTitle(title);
}

QString MyPQViewController::listedMember() const
{
    // The own-list title overrides m_userID: with kOwnTitle the logged-in member's id is asked
    // for, even when another id was set.
    return m_pushTitle == kOwnTitle ? CurrentMember::id() : m_userID;
}

bool MyPQViewController::offersDeletion() const
{
    // Either condition is enough, so the own-list title alone allows deletion even when m_userID
    // names someone else.
    return m_userID == CurrentMember::id() || m_pushTitle == kOwnTitle;
}

void MyPQViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    setTitle(m_pushTitle);
    tabBar()->hide();
    // The base controller's content view is detached and destroyed later from the event loop, so
    // the table is the only list in the view.
    if (ScrollView *content = contentView()) {
        content->hide();
        content->setParent(nullptr);
        content->deleteLater();
        setContentView(nullptr);
    }
    m_dataArray.clear();
    // The number of the last page that came; none yet.
    setPageNum(0);
    createTableView();
}

void MyPQViewController::createTableView()
{
    QWidget *root = view();
    // The table is as wide as the screen and 64 points shorter than it; its header and footer
    // pulls drive the two kinds of request.
    m_tableView = new TableView(QRect(0, 0, Device::screenWidth(), Device::screenHeight() - 64),
                                TableView::Style::Plain, root);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;border:none;}"));
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->addHeaderWithCallback([this] { headerRereshing(); });
    m_tableView->addFooterWithCallback([this] { footerRereshing(); });
    m_tableView->show();
    // Whether the long press exists is decided once, here, so changing the title or m_userID after
    // the table is built neither adds nor removes it.
    if (offersDeletion()) {
        m_longPress = new GestureRecognizer(GestureRecognizer::Kind::LongPress, m_tableView->viewport(),
                                            [this](GestureRecognizer *press) { longPressToDo(press); });
        m_longPress->setMinimumPressDuration(kPressMs);
    }
}

void MyPQViewController::viewWillAppear(bool animated)
{
    BVBaseViewController::viewWillAppear(animated);
    // Before viewDidLoad has built the table there is nothing to reload.
    if (!m_tableView)
        return;
    // Every appearance reloads the first page, also when a reload is under way.
    m_tableView->headerEndRefreshing();
    m_tableView->headerBeginRefreshing();
}

void MyPQViewController::headerRereshing()
{
    requestForumDataWithRefresh(true);
}

void MyPQViewController::footerRereshing()
{
    requestForumDataWithRefresh(false);
}

void MyPQViewController::requestForumDataWithRefresh(bool refresh)
{
    // The page counter moves only when the page has come: a failed page is asked again.
    const PageTicket page = refresh ? m_pages.reload() : m_pages.next();
    // The page number goes out as text. The ticket and the refresh flag travel on to listDone,
    // while a failure only stops the spinners and leaves the rows as they were.
    BVNetwokAPI::achieveMyPelmo(listedMember(), QString::number(page.page), QString::number(kPageSize),
                                reply(&MyPQViewController::listDone, page, refresh),
                                onFailure(&MyPQViewController::endRefreshing), true);
}

void MyPQViewController::listDone(const QVariant &answer, const PageTicket &page, bool refresh)
{
    // Spinners stop for every answer, also for those dropped just below.
    endRefreshing();
    const Envelope envelope(answer);
    // take refuses a ticket that m_pages no longer expects, and a data field that is not a list
    // counts as an empty page.
    if (!envelope.ok() || !m_pages.take(page))
        return;
    const QVariant data = envelope.data();
    const QVariantList rows = data.typeId() == QMetaType::QVariantList ? data.toList() : QVariantList();
    // Only an accepted reload empties the list, so a reload that fails or is refused keeps the old
    // rows on screen.
    if (refresh)
        m_dataArray.clear();
    setPageNum(m_pages.page());
    for (const QVariant &row : rows)
        m_dataArray.append(PQModel::pqModel(row));
    if (m_tableView)
        m_tableView->reloadData();
}

void MyPQViewController::endRefreshing()
{
    if (!m_tableView)
        return;
    m_tableView->headerEndRefreshing();
    m_tableView->footerEndRefreshing();
}

double MyPQViewController::rowHeight(const PQModel &model)
{
    // Text height at 15 points in a 240-wide box, plus 65 for the head, plus one picture line
    // (131.4) for up to three pictures or two lines (211.8) beyond that. Example: 40 of text and
    // five pictures give 40 + 65 + 211.8 = 316.8. No pictures still adds 131.4.
    const qreal text = FeedText::height(model.content(), 15, 240);
    return text + 65 + (model.pictures().size() > 3 ? 211.8 : 131.4);
}

int MyPQViewController::tableViewNumberOfRowsInSection(TableView *, int)
{
    return int(m_dataArray.size());
}

TableViewCell *MyPQViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                  const IndexPath &indexPath)
{
    // A cell for a row outside m_dataArray is returned unfilled, and the height below gives such a
    // row 0.
    MyPQCell *cell = MyPQCell::registCell(tableView);
    if (indexPath.row >= 0 && indexPath.row < m_dataArray.size())
        cell->setPQCellContents(m_dataArray.at(indexPath.row), indexPath);
    return cell;
}

double MyPQViewController::tableViewHeightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    return indexPath.row >= 0 && indexPath.row < m_dataArray.size() ? rowHeight(m_dataArray.at(indexPath.row))
                                                                    : 0;
}

void MyPQViewController::tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataArray.size())
        return;
    const PQModel &record = m_dataArray.at(indexPath.row);
    // The detail screen gets the whole record and its ids. With no navigation controller it is
    // passed to dispose and never shown.
    auto *detail = new PQTextViewController;
    detail->setPqItem(record);
    detail->setPqId(record.pqId());
    detail->setMemberId(record.memberId());
    if (NavigationController *nav = navigationController())
        nav->pushViewController(detail, true);
    else
        detail->dispose();
}

// ---- Deleting

int MyPQViewController::rowAt(const QPointF &pointInViewport) const
{
    if (!m_tableView)
        return -1;
    // The press point is in viewport coordinates, and adding the vertical content offset turns it
    // into table coordinates. Example: a press at y 30 with offset 400 looks up y 430. Rows
    // outside section 0 give -1.
    const QPoint inContent = pointInViewport.toPoint() + QPoint(0, m_tableView->contentOffset());
    const IndexPath path = m_tableView->indexPathForRowAtPoint(inContent);
    return path.section == 0 ? path.row : -1;
}

void MyPQViewController::longPressToDo(GestureRecognizer *press)
{
    // Only the Began state acts, so one press raises one alert.
    if (press->state() != GestureRecognizer::State::Began)
        return;
    const int row = rowAt(press->locationInView());
    if (row < 0 || row >= m_dataArray.size())
        return;
    // Row and id are kept for the alert's answer; the delete itself uses only the id.
    m_selectIndex = row;
    m_fromuId = m_dataArray.at(row).pqId();
    // The callback captures the keepAlive() value along with this, and
    // alertViewClickedButtonAtIndex acts on index 1 alone.
    auto *alert = AlertView::show(
        QStringLiteral("提示"), QStringLiteral("你确实要删除此Pelmo？"), QStringLiteral("取消"),
        {QStringLiteral("确定")},
        [this, hold = keepAlive()](AlertView *, int index) { alertViewClickedButtonAtIndex(index); });
    alert->setObjectName(QStringLiteral("deleteAlert"));
}

void MyPQViewController::alertViewClickedButtonAtIndex(int buttonIndex)
{
    if (buttonIndex == 1)
        requestDateWithFromuId(m_fromuId, m_selectIndex);
}

void MyPQViewController::requestDateWithFromuId(const QString &fromuId, int row)
{
    Q_UNUSED(row);
    // The id travels with the reply, so a later press that overwrites m_fromuId does not change
    // which post is removed. A failed delete changes nothing.
    BVNetwokAPI::deleteMyPelmoWithFromuId(fromuId, reply(&MyPQViewController::deleteDone, fromuId),
                                          ignoreFailure(), true);
}

void MyPQViewController::deleteDone(const QVariant &answer, const QString &fromuId)
{
    const Envelope envelope(answer);
    if (!envelope.ok())
        return;
    // The post goes by its id: the list may have been reloaded while the request ran.
    bool removed = false;
    // Counting down keeps indices valid while removing, and every row carrying the id goes,
    // duplicates included.
    for (int i = int(m_dataArray.size()) - 1; i >= 0; --i)
        if (m_dataArray.at(i).pqId() == fromuId) {
            m_dataArray.removeAt(i);
            removed = true;
        }
    // The table redraws only when a row actually went.
    if (removed && m_tableView)
        m_tableView->reloadData();
}

void MyPQViewController::leftNavItemClick()
{
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    // The back button returns to the root of the stack. If that root is the forum feed, it is
    // given this controller's meta-object before the pop.
    ViewController *root = nav->rootViewController();
    if (auto *feed = qobject_cast<PelmoForumViewController *>(root))
        feed->setPopToClass(metaObject());
    nav->popToViewController(root, true);
}
