/*
 * Shows the member's contacts in two sections. The first holds the four fixed rows of kGroupRows;
 * the second has one row for each member record of each following buddy. A pull, started at load,
 * fetches the buddy list and then all member records. reloadDataSource then rebuilds m_dataSource,
 * m_nameArr and m_idArr in step, so one index means the same person in all three. Deleting or
 * blocking a friend removes the row locally before the messaging client is told. A deleted row is
 * put back if the service refuses.
 */
#include "ContactsViewController.h"

#include "ListViewController.h"
#include "account/LookFileViewController.h"
#include "app/BaseInfo.h"
#include "app/HUD.h"
#include "app/Pictures.h"
#include "chat/ApplyViewController.h"
#include "chat/ChatLog.h"
#include "chat/ChatViewController.h"
#include "chat/IMSearchBar.h"
#include "chat/IMSearchDisplayController.h"
#include "chat/MemberRelations.h"
#include "chat/RealtimeSearchUtil.h"
#include "commerce/FllowViewController.h"
#include "feed/unopened/NewsVekFriendsViewController.h"
#include "kits/Kits.h"
#include "net/BBExtensions.h"
#include "net/Envelope.h"
#include "platform/ActionSheet.h"
#include "platform/AlertView.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/MainQueue.h"
#include "platform/NavigationController.h"
#include "platform/StateButton.h"

#include <QFontMetrics>
#include <QLabel>

namespace {
// Each named picture is loaded once at 34×34 and kept for the life of the program; callers get
// their own QImage.
QImage picture(const QString &name)
{
    static QHash<QString, QImage> cache;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.insert(name, Pictures::pixmap(name, QSize(34, 34)).toImage());
    return *it;
}

// One fixed row of section 0: an icon name and a UTF-8 title.
struct GroupRow
{
    const char *icon;
    const char *title;
};
// Position in this array is the row in section 0. The last row, 3, is the applications row: the
// only one whose badge is shown, and the one unapplyCountLabel looks up.
const GroupRow kGroupRows[] = {{"icon_chat_home", "商家"},
                               {"icon_chat_eye", "关注"},
                               {"icon_chat_fans", "粉丝"},
                               {"newFriends", "申请与通知"}};

// Every page is opened through here. A page that cannot be pushed is disposed, unless
// isKeptByOwner says its owner holds it.
void push(ViewController *from, ViewController *to)
{
    if (NavigationController *nav = from->navigationController())
        nav->pushViewController(to, true);
    else if (!to->isKeptByOwner())
        to->dispose();
}
} // namespace

ContactsViewController::ContactsViewController(QObject *parent) : BVBaseViewController(parent) {}

ContactsViewController::~ContactsViewController()
{
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

QString ContactsViewController::ownUserName() const
{
    // Empty when the login info has no username. Both selection paths treat an empty name as
    // matching no one.
    return Kits::messaging().loginInfo().value(QStringLiteral("username")).toString();
}

QString ContactsViewController::buddyNameOf(const QVariant &entry) const
{
    // Reads the ChatBuddy stored under "BuddyInfo" in a row entry; the three friend-row lists hold
    // their name and id separately.
    return entry.toMap().value(QStringLiteral("BuddyInfo")).value<ChatBuddy>().userName;
}

void ContactsViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("通讯录"));
    auto *add = new StateButton;
    add->setObjectName(QStringLiteral("addFriendButton"));
    add->setAccessibleName(QStringLiteral("添加好友"));
    add->setFixedSize(43, 43);
    add->setImage(Pictures::pixmap(QStringLiteral("addFriend"), QSize(23, 23)));
    connect(add, &QPushButton::clicked, this, &ContactsViewController::addFriendAction);
    setRightBarButton(add);

    QWidget *root = view();
    // The bar is given to the view before searchController() reuses it. The table starts at y 44,
    // just below the bar's 44-high frame.
    IMSearchBar *bar = searchBar();
    bar->setParent(root);
    bar->show();
    searchController();
    const int w = Device::screenWidth();
    auto *table =
        new TableView(QRect(0, 44, w, Device::screenHeight() - 64 - 44), TableView::Style::Plain, root);
    table->setObjectName(QStringLiteral("contactsTable"));
    table->setDataSource(this);
    table->setDelegate(this);
    auto *footer = new QWidget;
    footer->resize(0, 0);
    table->setTableFooterView(footer);
    table->show();
    m_tableView = table;
    // Every pull fetches buddies and members again. headerBeginRefreshing starts one right away,
    // so the first rows come from that chain.
    table->addHeaderWithCallback([this] { refreshData(); });
    table->headerBeginRefreshing();
}

void ContactsViewController::viewWillAppear(bool animated)
{
    BVBaseViewController::viewWillAppear(animated);
    // Coming back to this page updates the applications badge, if that row's cell is built.
    reloadApplyView();
}

IMSearchBar *ContactsViewController::searchBar()
{
    if (!m_searchBar) {
        auto *bar = new IMSearchBar(QRect(0, 0, Device::screenWidth(), 44));
        bar->setPlaceholder(QStringLiteral("搜索"));
        bar->setBackgroundColor(QColor::fromRgbF(0.747f, 0.756f, 0.751f, 1));
        // A green strip behind the field, under the bar's own controls.
        auto *strip = new QWidget(bar);
        strip->setObjectName(QStringLiteral("searchBarBackground"));
        strip->setGeometry(0, 0, bar->width(), 44);
        strip->setStyleSheet(QStringLiteral("background: rgb(29, 194, 117);"));
        strip->lower();
        bar->useListSearchManners();
        // Each text change searches m_contactsSource by user name.
        connect(bar, &IMSearchBar::textDidChange, this, &ContactsViewController::searchTextChanged);
        m_searchBar = bar;
    }
    return m_searchBar;
}

IMSearchDisplayController *ContactsViewController::searchController()
{
    if (!m_searchController) {
        // Built once. Its callbacks read resultsSource, which holds the ChatBuddy values put there
        // by searchTextChanged.
        auto *controller = new IMSearchDisplayController(searchBar(), this);
        QPointer<IMSearchDisplayController> weak(controller);
        controller->cellForRowAtIndexPathCompletion = [weak](TableView *table,
                                                             const IndexPath &path) -> TableViewCell * {
            auto *cell = qobject_cast<BaseTableViewCell *>(
                table->dequeueReusableCellWithIdentifier("ContactListCell"));
            if (!cell)
                cell = new BaseTableViewCell(QStringLiteral("ContactListCell"));
            cell->imageView()->show();
            cell->imageView()->setImage(picture(QStringLiteral("chatListCellHead")));
            // A stale index or a controller that is gone gives a row with the generic head and no
            // text.
            const bool found = weak && path.row < weak->resultsSource.size();
            cell->textLabel()->setText(found ? weak->resultsSource.at(path.row).value<ChatBuddy>().userName
                                             : QString());
            return cell;
        };
        controller->heightForRowAtIndexPathCompletion = [](TableView *, const IndexPath &) { return 50.0; };
        controller->didSelectRowAtIndexPathCompletion = [this, weak](TableView *, const IndexPath &path) {
            if (!weak || path.row >= weak->resultsSource.size())
                return;
            const QString name = weak->resultsSource.at(path.row).value<ChatBuddy>().userName;
            const QString own = ownUserName();
            // The member's own name is in the search source, so it can be found, but choosing it
            // only shows this alert. An empty own name never matches.
            if (!own.isEmpty() && own == name) {
                AlertView::show(QStringLiteral("提示"), QStringLiteral("不能跟自己聊天"),
                                QStringLiteral("确定"));
                return;
            }
            if (m_searchBar)
                m_searchBar->resignFirstResponder();
            // Opens a one-to-one chat by user name, titled with that name.
            auto *chat = new ChatViewController(name, false);
            chat->setTitle(name);
            push(this, chat);
        };
        m_searchController = controller;
    }
    return m_searchController;
}

void ContactsViewController::searchTextChanged(const QString &text)
{
    QVariantList source;
    // The snapshot includes the member's own entry, added by reloadDataSource.
    for (const ChatBuddy &b : m_contactsSource)
        source.append(QVariant::fromValue(b));
    QPointer<ContactsViewController> self(this);
    RealtimeSearchUtil::currentUtil()->realtimeSearchWithSource(
        source, text, [](const QVariant &element) { return QVariant(element.value<ChatBuddy>().userName); },
        [self](const QVariantList &results) {
            // Results reach the controller only through the main queue, and only while this
            // controller still exists.
            MainQueue::async([self, results] {
                if (!self || !self->m_searchController)
                    return;
                self->m_searchController->resultsSource = results;
                if (TableView *t = self->m_searchController->searchResultsTableView())
                    t->reloadData();
            });
        });
}

// --- Refresh ------------------------------------------------------------------------------

void ContactsViewController::refreshData()
{
    QPointer<ContactsViewController> self(this);
    // The callback checks the QPointer, so a reply that comes after this controller is gone does
    // nothing.
    Kits::messaging().fetchBuddyList([self, hold = keepAlive()](const QString &error) {
        if (self)
            self->buddyListFetched(error);
    });
}

void ContactsViewController::buddyListFetched(const QString &error)
{
    // Only a null string means success. An empty but non-null error still ends the refresh here
    // without asking for members.
    if (!error.isNull()) {
        if (m_tableView)
            m_tableView->headerEndRefreshing();
        return;
    }
    // Members are requested only after the buddy list is fetched, because reloadDataSource reads
    // that list.
    requestAllMember();
}

void ContactsViewController::requestAllMember()
{
    const QString memberId = CurrentMember::id();
    BVNetwokAPI::allMemberListWithMemberId(memberId, reply(&ContactsViewController::requestAllMemberDone),
                                           onFailure(&ContactsViewController::requestAllMemberFailed), true);
}

void ContactsViewController::requestAllMemberDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    if (envelope.ok()) {
        m_allMemberArr = envelope.data().toList();
        // An empty member list redraws the table with the rows it already has; a bad envelope
        // changes no data.
        if (!m_allMemberArr.isEmpty())
            reloadDataSource();
        else if (m_tableView)
            m_tableView->reloadData();
    }
    if (m_tableView)
        m_tableView->headerEndRefreshing();
}

void ContactsViewController::requestAllMemberFailed()
{
    if (m_tableView)
        m_tableView->headerEndRefreshing();
}

void ContactsViewController::reloadDataSource()
{
    // Runs synchronously, so the HUD shown here is hidden at the end of the same call.
    showHudInView(this, view(), QStringLiteral("刷新数据..."));
    m_dataSource.clear();
    m_contactsSource.clear();
    m_nameArr.clear();
    m_idArr.clear();
    // Only following buddies are kept. The member's own name is added so the own record, if the
    // server sends it, also gets a row and can be searched.
    m_contactsSource = MemberRelations::followingBuddies(Kits::messaging().buddyList());
    const QString own = ownUserName();
    if (!own.isEmpty()) {
        ChatBuddy self;
        self.userName = own;
        m_contactsSource.append(self);
    }
    // The relation lists the "关注" and "粉丝" rows open.
    m_attetionArr.clear();
    m_fansArr.clear();
    for (const QVariant &v : m_allMemberArr) {
        const QVariantMap r = v.toMap();
        // Followed is tested before fan, so a record that is both goes only to m_attetionArr.
        // Records that are neither appear in neither list.
        if (MemberRelations::isFollowed(r))
            m_attetionArr.append(r);
        else if (MemberRelations::isFan(r))
            m_fansArr.append(r);
    }
    traversalWithArr(m_contactsSource);
    if (m_tableView)
        m_tableView->reloadData();
    hideHud(this);
}

void ContactsViewController::traversalWithArr(const QList<ChatBuddy> &buddies)
{
    // Each buddy takes every member record of its name, in the records' order;
    // a name is looked up, not compared with every record.
    const QHash<QString, QList<QVariantMap>> records = MemberRelations::recordsByUserName(m_allMemberArr);
    for (const ChatBuddy &b : buddies) {
        const auto it = records.constFind(b.userName);
        if (it == records.constEnd())
            continue;
        for (const QVariantMap &r : *it) {
            // The three lists grow together, so one index names the same person in each. Deletion,
            // blocking and restoring below work on the same index in all three.
            m_dataSource.append(QVariantMap{{"UserInfo", r}, {"BuddyInfo", QVariant::fromValue(b)}});
            m_nameArr.append(r.value(QStringLiteral("name")).toString());
            m_idArr.append(r.value(QStringLiteral("id")).toString());
        }
    }
    // The count only: names and member ids stay out of the log.
    Log::line(lcChat(), QStringLiteral("contacts: %1 people").arg(m_nameArr.size()));
}

QLabel *ContactsViewController::unapplyCountLabel() const
{
    // Only a built cell for row 3 of section 0 is found. With that row scrolled away, or no table,
    // the badge is left alone.
    TableViewCell *row = m_tableView ? m_tableView->cellForRowAtIndexPath({0, 3}) : nullptr;
    return row ? row->findChild<QLabel *>(QStringLiteral("unapplyCountLabel")) : nullptr;
}

// The count is the applications list's: a row scrolled away shows it when it
// is built again, and cells move between rows, so no badge is kept here.
void ContactsViewController::reloadApplyView()
{
    showApplyCount(unapplyCountLabel());
}

void ContactsViewController::showApplyCount(QLabel *badge)
{
    if (!badge)
        return;
    // The count is the size of the shared applications controller's current list.
    const int n = int(ApplyViewController::shareController()->dataSource().size());
    if (n == 0) {
        badge->hide();
        return;
    }
    const QString text = QStringLiteral("%1").arg(n);
    badge->setText(text);
    const QFontMetrics fm(badge->font());
    // The badge is at least 20 wide and grows with its text. A count of 5 stays 20 wide; a longer
    // count takes its measured width.
    const int textWidth = fm.boundingRect(QRect(0, 0, 50, 20), Qt::AlignCenter, text).width();
    badge->resize(qMax(20, textWidth), badge->height());
    badge->show();
}

void ContactsViewController::addFriendAction()
{
    push(this, new NewsVekFriendsViewController);
}

// --- Rows ------------------------------------------------------------------------------------

int ContactsViewController::numberOfSectionsInTableView(TableView *)
{
    return 2;
}

int ContactsViewController::tableViewNumberOfRowsInSection(TableView *, int section)
{
    // Section 0 always has the four kGroupRows. Section 1 has one row for each entry of
    // m_dataSource.
    return section == 0 ? 4 : int(m_dataSource.size());
}

double ContactsViewController::tableViewHeightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return 50;
}

double ContactsViewController::tableViewHeightForHeaderInSection(TableView *, int)
{
    return 10;
}

QWidget *ContactsViewController::tableViewViewForHeaderInSection(TableView *, int section)
{
    // A new header widget is made on each call, with the section number in its object name.
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("contactsHeader%1").arg(section));
    header->resize(320, 20);
    header->setAutoFillBackground(true);
    QPalette pal = header->palette();
    pal.setColor(QPalette::Window, QColor::fromRgbF(0.96f, 0.94f, 0.94f));
    header->setPalette(pal);
    return header;
}

TableViewCell *ContactsViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                      const IndexPath &indexPath)
{
    if (indexPath.section == 0) {
        auto *cell =
            qobject_cast<BaseTableViewCell *>(tableView->dequeueReusableCellWithIdentifier("FriendCell"));
        if (!cell)
            cell = new BaseTableViewCell(QStringLiteral("FriendCell"));
        // The index is clamped to 0 to 3, so kGroupRows is never read out of range.
        const GroupRow &row = kGroupRows[qBound(0, indexPath.row, 3)];
        cell->imageView()->show();
        cell->imageView()->setImage(picture(QString::fromLatin1(row.icon)));
        cell->textLabel()->setText(QString::fromUtf8(row.title));
        cell->setObjectName(QStringLiteral("groupRow%1").arg(indexPath.row));
        // Every group row has a badge; only the applications' shows.
        auto *badge = cell->findChild<QLabel *>(QStringLiteral("unapplyCountLabel"));
        if (!badge) {
            badge = new QLabel(cell);
            badge->setObjectName(QStringLiteral("unapplyCountLabel"));
            badge->setGeometry(36, 5, 20, 20);
            badge->setAlignment(Qt::AlignCenter);
            badge->setFont(BaseInfo::systemFontOfSize(11));
            badge->setStyleSheet(QStringLiteral("background: red; color: white; border-radius: 10px;"));
        }
        // Hidden first because a reused cell may still carry a badge shown for row 3.
        badge->hide();
        if (indexPath.row == 3)
            showApplyCount(badge);
        return cell;
    }
    auto *cell =
        qobject_cast<BaseTableViewCell *>(tableView->dequeueReusableCellWithIdentifier("ContactListCell"));
    if (!cell)
        cell = new BaseTableViewCell(QStringLiteral("ContactListCell"));
    cell->setObjectName(QStringLiteral("friendRow"));
    // Set on every use, so a reused cell's delegate is always this controller.
    cell->setDelegate(this);
    // value() gives an empty map for a missing row, and null values are dropped, so the name and
    // head image may come out empty.
    const QVariantMap record = dictionaryIngoreNullWithDictionary(
        m_dataSource.value(indexPath.row).toMap().value(QStringLiteral("UserInfo")));
    cell->textLabel()->setText(record.value(QStringLiteral("name")).toString());
    cell->imageView()->show();
    // The head image loads from headImg, with the generic head as placeholder.
    cell->imageView()->setImageWithURL(record.value(QStringLiteral("headImg")).toString(),
                                       picture(QStringLiteral("chatListCellHead")));
    return cell;
}

void ContactsViewController::tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    if (indexPath.section == 0) {
        switch (indexPath.row) {
        case 0: {
            auto *merchants = new FllowViewController;
            // Row 0 opens FllowViewController with type "message".
            merchants->setType(QStringLiteral("message"));
            push(this, merchants);
            break;
        }
        case 1:
        case 2: {
            auto *list = new ListViewController;
            // Row 1 opens the followed records and row 2 the fans, as reloadDataSource split them.
            list->setArr(indexPath.row == 1 ? m_attetionArr : m_fansArr);
            list->setTitleStr(indexPath.row == 1 ? QStringLiteral("关注") : QStringLiteral("粉丝"));
            push(this, list);
            break;
        }
        case 3:
            // The applications page is the shared instance, pushed again each time.
            push(this, ApplyViewController::shareController());
            break;
        default:
            break;
        }
        return;
    }
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.size())
        return;
    // The own entry can be among the friend rows, and it cannot be chatted with.
    const QString buddy = buddyNameOf(m_dataSource.at(indexPath.row));
    const QString own = ownUserName();
    if (!own.isEmpty() && own == buddy) {
        AlertView::show(QStringLiteral("提示"), QStringLiteral("不能跟自己聊天"), QStringLiteral("确定"));
        return;
    }
    auto *page = new LookFileViewController;
    // Id and name come from the parallel lists at the same index as the tapped entry.
    page->setIdStr(m_idArr.value(indexPath.row));
    page->setUserType(QStringLiteral("usertype"));
    page->setBuddyName(buddy);
    page->setName(m_nameArr.value(indexPath.row));
    page->setType(QStringLiteral("haoyou"));
    push(this, page);
}

bool ContactsViewController::tableViewCanEditRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // Only friend rows can be deleted; the four group rows cannot.
    return indexPath.section == 1;
}

void ContactsViewController::tableViewCommitDeleteRowAtIndexPath(TableView *tableView,
                                                                 const IndexPath &indexPath)
{
    if (indexPath.section != 1 || indexPath.row < 0 || indexPath.row >= m_dataSource.size())
        return;
    const QVariant entry = m_dataSource.at(indexPath.row);
    const QString buddy = buddyNameOf(entry);
    // The own entry is refused before anything changes.
    if (buddy == ownUserName()) {
        AlertView::show(QStringLiteral("提示"), QStringLiteral("不能删除自己"), QStringLiteral("确定"));
        return;
    }
    const int row = indexPath.row;
    // All three lists lose the same index, so they stay aligned.
    m_dataSource.removeAt(row);
    m_nameArr.removeAt(row);
    m_idArr.removeAt(row);
    tableView->beginUpdates();
    tableView->deleteRowsAtIndexPaths({indexPath});
    tableView->endUpdates();
    // The service is asked once the row has gone; the client answers on the main thread.
    QPointer<ContactsViewController> self(this);
    // The entry, its row and the buddy name travel with the job so a failure can put the row back.
    // The conversation is removed only after removeBuddy returns a null error.
    MainQueue::async([self, hold = keepAlive(), entry, row, buddy] {
        MessagingKit &client = Kits::messaging();
        const QString error = client.removeBuddy(buddy);
        if (error.isNull())
            client.removeConversation(buddy, true);
        // The result reaches this controller only if it still exists.
        if (self)
            self->buddyRemoved(entry, row, error);
    });
}

void ContactsViewController::buddyRemoved(const QVariant &entry, int row, const QString &error)
{
    // A null error means the buddy is gone, and nothing more is done.
    if (error.isNull())
        return;
    // The service kept the buddy: the row comes back where it was.
    const int at = qBound(0, row, int(m_dataSource.size()));
    // Clamping keeps the insert in range. If row 5 was deleted and only 3 rows remain, the entry
    // goes back at 3, the end.
    const QVariantMap e = entry.toMap();
    const QVariantMap record = e.value(QStringLiteral("UserInfo")).toMap();
    m_dataSource.insert(at, entry);
    // Name and id are read again from the saved record, so the three lists stay aligned.
    m_nameArr.insert(at, record.value(QStringLiteral("name")).toString());
    m_idArr.insert(at, record.value(QStringLiteral("id")).toString());
    if (m_tableView)
        m_tableView->reloadData();
    showHint(this, QStringLiteral("删除失败"));
}

void ContactsViewController::cellImageViewLongPressAtIndexPath(const IndexPath &indexPath)
{
    if (indexPath.section != 1 || indexPath.row < 0 || indexPath.row >= m_dataSource.size())
        return;
    // The own entry gets no sheet.
    if (buddyNameOf(m_dataSource.at(indexPath.row)) == ownUserName())
        return;
    // The sheet names the buddy pressed, not a row: rows may come and go
    // before the member answers it.
    const QString buddy = buddyNameOf(m_dataSource.at(indexPath.row));
    auto *sheet = new ActionSheet(QString(), QStringLiteral("取消"), QStringLiteral("加入黑名单"), {},
                                  [this, hold = keepAlive(), buddy](ActionSheet *, int index) {
                                      // Index 0 runs blockEntry; every other answer does nothing.
                                      if (index == 0)
                                          blockEntry(buddy);
                                  });
    sheet->setObjectName(QStringLiteral("blackListSheet"));
    sheet->showInWindow();
}

void ContactsViewController::blockEntry(const QString &buddy)
{
    qsizetype row = -1;
    // The first row whose buddy name matches is taken. If none matches, for example because the
    // row was deleted meanwhile, nothing changes.
    for (qsizetype i = 0; i < m_dataSource.size() && row < 0; ++i)
        if (buddyNameOf(m_dataSource.at(i)) == buddy)
            row = i;
    if (row < 0)
        return;
    m_dataSource.removeAt(row);
    m_nameArr.removeAt(row);
    m_idArr.removeAt(row);
    // Taking the buddy out of m_contactsSource keeps it out of later searches.
    m_contactsSource.removeIf([&](const ChatBuddy &b) { return b.userName == buddy; });
    if (m_tableView)
        m_tableView->reloadData();
    // The client is told after the rows are gone, and its answer is not checked.
    Kits::messaging().blockBuddy(buddy);
}
