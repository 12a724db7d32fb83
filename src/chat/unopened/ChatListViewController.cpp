/*
 * Builds the conversation list titled "Vek聊记录" as one table section. The relation rows come first,
 * one for each title in m_nameArr, and one row for each friend conversation follows. A refresh
 * reloads the sorted conversations at once, then asks the server for all member records. Only a
 * good, non-empty reply lets traversalWithArr rebuild m_resultDataAry and reload the table. Every
 * row is a QVariantMap keyed by "type" (1 to 6), and cell building, selection and deletion all
 * branch on it. Listener callbacks are registered only while the view is shown, and they start
 * further refreshes.
 */
#include "ChatListViewController.h"

#include "ChatListCell.h"
#include "ListViewController.h"
#include "SystemMsgViewController.h"
#include "app/BaseInfo.h"
#include "app/HUD.h"
#include "app/Pictures.h"
#include "chat/ChatLog.h"
#include "chat/ChatViewController.h"
#include "chat/IMSearchBar.h"
#include "chat/IMSearchDisplayController.h"
#include "chat/MemberRelations.h"
#include "chat/RealtimeSearchUtil.h"
#include "commerce/FllowViewController.h"
#include "kits/Kits.h"
#include "net/BBExtensions.h"
#include "net/Envelope.h"
#include "platform/AlertView.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/DiskProblem.h"
#include "platform/ImageView.h"
#include "platform/MainQueue.h"
#include "platform/NavigationController.h"
#include "platform/PullToRefresh.h"

#include <QLabel>
#include <QPushButton>
#include <QSet>

namespace {
// Loads each named picture once at 45×45 and keeps it for the life of the program, so cells built
// again on scrolling reuse the same image. The returned reference is read straight away by
// setPlaceholderImage.
const QImage &picture(const QString &name)
{
    static QHash<QString, QImage> cache;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.insert(name, Pictures::pixmap(name, QSize(45, 45)).toImage());
    return *it;
}

// Wraps each conversation in a QVariant, keeping their order, because RealtimeSearchUtil takes a
// QVariantList.
QVariantList conversationsAsVariants(const QList<ChatConversation> &list)
{
    QVariantList out;
    for (const ChatConversation &c : list)
        out.append(QVariant::fromValue(c));
    return out;
}
} // namespace

ChatListViewController::ChatListViewController(QObject *parent) : BVBaseViewController(parent)
{
    // The order of these titles is the order of the relation rows that traversalWithArr builds. A
    // relation row's index is also its title's index in this list, and selection and deletion rely
    // on that.
    m_nameArr = {QStringLiteral("商家"), QStringLiteral("系统"), QStringLiteral("关注"),
                 QStringLiteral("粉丝"), QStringLiteral("陌生人")};
}

ChatListViewController::~ChatListViewController()
{
    // Dropping the listener and unhooking the table stop callbacks into this object once it is
    // being destroyed.
    unregisterNotifications();
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void ChatListViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("Vek聊记录"));
    if (leftButton())
        leftButton()->hide();
    navigationItem().hidesBackButton = true;
    setLeftBarButton(nullptr);
    auto *contacts = new QPushButton;
    contacts->setObjectName(QStringLiteral("contactsButton"));
    contacts->setAccessibleName(QStringLiteral("通讯录"));
    contacts->setFlat(true);
    contacts->setFixedSize(44, 44);
    contacts->setIcon(Pictures::icon(QStringLiteral("tongxunlu")));
    contacts->setIconSize(QSize(24, 24));
    contacts->setStyleSheet(
        QStringLiteral("QPushButton{border:none;background:transparent;padding:10px 0px 10px 20px;}"));
    connect(contacts, &QPushButton::clicked, this, &ChatListViewController::shareClick);
    setRightBarButton(contacts);

    QWidget *root = view();
    auto *table = new TableView(QRect(0, 0, Device::screenWidth(), Device::screenHeight() - 64 - 50),
                                TableView::Style::Plain, root);
    table->setObjectName(QStringLiteral("chatListTable"));
    table->setRowHeight(60);
    table->setDataSource(this);
    table->setDelegate(this);
    auto *footer = new QWidget;
    footer->resize(0, 0);
    table->setTableFooterView(footer);
    table->show();
    table->raise();
    m_tableView = table;
    // A pull shows the newest state at once.
    table->addHeaderWithCallback([this] {
        refreshDataSource();
        // The spinner stops right after the call. refreshDataSource only starts the member
        // request, so the rows can still change later when its reply lands.
        if (m_tableView)
            m_tableView->headerEndRefreshing();
    });
    // Builds the banner and the search controller up front. The banner stays without a parent
    // until isConnect puts it in the table header.
    networkStateView();
    searchController();
    // The buddy list is read only here, so friend rows follow the buddies known when the view
    // loaded, not later changes.
    getBuddyList();
}

void ChatListViewController::viewWillAppear(bool animated)
{
    BVBaseViewController::viewWillAppear(animated);
    // Every appearance reloads the conversations and asks for members again. Listening starts only
    // after this refresh and stops in viewWillDisappear.
    refreshDataSource();
    registerNotifications();
}

void ChatListViewController::viewWillDisappear(bool animated)
{
    BVBaseViewController::viewWillDisappear(animated);
    unregisterNotifications();
}

void ChatListViewController::registerNotifications()
{
    // Removing first means a repeated call leaves a single registration even if addListener keeps
    // duplicates.
    unregisterNotifications();
    Kits::messaging().addListener(this);
}

void ChatListViewController::unregisterNotifications()
{
    Kits::messaging().removeListener(this);
}

void ChatListViewController::shareClick()
{
    // The contacts button only shows this notice; no page opens.
    AlertView::show(QStringLiteral("温馨提示"), QStringLiteral("功能暂未开放，敬请期待。"),
                    QStringLiteral("OK"));
}

QWidget *ChatListViewController::networkStateView()
{
    // Built once and reused. The widget has no parent until isConnect hands it to the table as its
    // header.
    if (!m_networkStateView) {
        auto *v = new QWidget;
        v->setObjectName(QStringLiteral("networkStateView"));
        v->resize(Device::screenWidth(), 44);
        v->setAutoFillBackground(true);
        QPalette pal = v->palette();
        pal.setColor(QPalette::Window, QColor(255, 199, 199, 128));
        v->setPalette(pal);
        auto *icon = new QLabel(v);
        icon->setPixmap(Pictures::pixmap(QStringLiteral("messageSendFail"), QSize(20, 20)));
        icon->setGeometry(10, 12, 20, 20);
        auto *label = new QLabel(QStringLiteral("当前网络连接失败"), v);
        label->setObjectName(QStringLiteral("networkStateLabel"));
        label->setFont(BaseInfo::systemFontOfSize(15));
        label->setStyleSheet(QStringLiteral("color: gray; background: transparent;"));
        // The label starts at x 35, after the icon. On a 375-wide screen it is 375 - 30 - 15 = 330
        // wide.
        label->setGeometry(35, 0, v->width() - 30 - 15, 44);
        m_networkStateView = v;
    }
    return m_networkStateView;
}

IMSearchBar *ChatListViewController::searchBar()
{
    // Built on first use and reused. searchController() calls it, so the bar exists from
    // viewDidLoad on.
    if (!m_searchBar) {
        auto *bar = new IMSearchBar(QRect(0, 0, Device::screenWidth(), 44));
        bar->setPlaceholder(QStringLiteral("搜索"));
        bar->setBackgroundColor(QColor::fromRgbF(0.747f, 0.756f, 0.751f, 1));
        bar->useListSearchManners();
        // Each change of text starts a new search over the conversations.
        connect(bar, &IMSearchBar::textDidChange, this, &ChatListViewController::searchTextChanged);
        // The bar is made but not placed: no search starts here in this version.
        bar->setParent(view());
        bar->hide();
        m_searchBar = bar;
    }
    return m_searchBar;
}

IMSearchDisplayController *ChatListViewController::searchController()
{
    // Built once. The controller gets the bar and this object as parent, and its three callbacks
    // read its resultsSource, which searchTextChanged fills.
    if (!m_searchController) {
        auto *controller = new IMSearchDisplayController(searchBar(), this);
        // The callbacks are stored on the controller itself, so they hold it through a QPointer
        // and check it before reading results.
        QPointer<IMSearchDisplayController> weak(controller);
        controller->cellForRowAtIndexPathCompletion = [weak](TableView *table,
                                                             const IndexPath &path) -> TableViewCell * {
            auto *cell =
                qobject_cast<ChatListCell *>(table->dequeueReusableCellWithIdentifier("ChatListCell"));
            if (!cell)
                cell = new ChatListCell(QStringLiteral("ChatListCell"));
            // A row past the current results, or a controller that is gone, gets the cell just as
            // it was dequeued, with no out-of-range read.
            if (!weak || path.row >= weak->resultsSource.size())
                return cell;
            const ChatConversation c = weak->resultsSource.at(path.row).value<ChatConversation>();
            cell->setName(c.chatter);
            // A group shows its subject instead of the id, and the public-group picture unless the
            // matching group is private. If several groups match, the last one wins. A group with
            // no match keeps the id and the public picture.
            if (c.isGroup) {
                QString placeholder = QStringLiteral("groupPublicHeader");
                for (const ChatGroup &g : Kits::messaging().groupList()) {
                    if (g.groupId == c.chatter) {
                        cell->setName(g.subject);
                        if (!g.isPublic)
                            placeholder = QStringLiteral("groupPrivateHeader");
                    }
                }
                cell->setPlaceholderImage(picture(placeholder));
            } else {
                cell->setPlaceholderImage(picture(QStringLiteral("chatListCellHead")));
            }
            cell->setDetailMsg(MemberRelations::subTitleMessageByConversation(c));
            cell->setTime(MemberRelations::lastMessageTimeByConversation(c));
            cell->setUnreadCount(MemberRelations::unreadMessageCountByConversation(c));
            // Odd rows are light grey and even rows white, so row 3 is grey and row 4 white.
            cell->setBackgroundColor(path.row % 2 == 1 ? QColor(246, 246, 246) : QColor(Qt::white));
            return cell;
        };
        controller->heightForRowAtIndexPathCompletion = [](TableView *, const IndexPath &) { return 60.0; };
        controller->didSelectRowAtIndexPathCompletion = [this, weak](TableView *, const IndexPath &path) {
            // Selection checks the index again, because searchTextChanged may have replaced the
            // results between display and tap.
            if (!weak || path.row >= weak->resultsSource.size())
                return;
            const ChatConversation c = weak->resultsSource.at(path.row).value<ChatConversation>();
            if (m_searchBar)
                m_searchBar->resignFirstResponder();
            // The chat is titled with the raw chatter id, even for a group. Without a navigation
            // controller the new page is disposed instead of shown.
            auto *chat = new ChatViewController(c.chatter, c.isGroup);
            chat->setTitle(c.chatter);
            if (NavigationController *nav = navigationController())
                nav->pushViewController(chat, true);
            else
                chat->dispose();
        };
        m_searchController = controller;
    }
    return m_searchController;
}

void ChatListViewController::searchTextChanged(const QString &text)
{
    QPointer<ChatListViewController> self(this);
    // The search runs over a snapshot of m_dataSource taken now and matches on each conversation's
    // chatter string.
    RealtimeSearchUtil::currentUtil()->realtimeSearchWithSource(
        conversationsAsVariants(m_dataSource), text,
        [](const QVariant &element) { return QVariant(element.value<ChatConversation>().chatter); },
        [self](const QVariantList &results) {
            // Results go through the main queue before they touch the controller. The QPointer
            // drops them if this controller is already gone.
            MainQueue::async([self, results] {
                if (!self || !self->m_searchController)
                    return;
                self->m_searchController->resultsSource = results;
                if (TableView *t = self->m_searchController->searchResultsTableView())
                    t->reloadData();
            });
        });
}

// --- Data ---------------------------------------------------------------------------

QList<ChatConversation> ChatListViewController::loadDataSource() const
{
    // Sorted by MemberRelations. This order becomes the order of the friend rows and of the
    // conversations inside each relation row.
    return MemberRelations::sortedConversations(Kits::messaging().conversations());
}

void ChatListViewController::getBuddyList()
{
    // Only following buddies are kept; traversalWithArr turns their user names into a lookup set.
    m_buddyArr = MemberRelations::followingBuddies(Kits::messaging().buddyList());
}

void ChatListViewController::refreshDataSource()
{
    // The conversations change at once, but the rows are rebuilt only in requestAllMemberDone.
    // Until a good reply arrives, the table still shows the previous grouping.
    m_dataSource = loadDataSource();
    requestAllMember();
    // The HUD is hidden at once, before the request answers.
    hideHud(this);
}

void ChatListViewController::requestAllMember()
{
    const QString memberId = CurrentMember::id();
    // A failed request is ignored, and the list keeps its previous rows.
    BVNetwokAPI::allMemberListWithMemberId(memberId, reply(&ChatListViewController::requestAllMemberDone),
                                           ignoreFailure(), true);
}

void ChatListViewController::requestAllMemberDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    // A bad envelope or an empty member list leaves m_allArr and every row untouched.
    if (!envelope.ok())
        return;
    const QVariantList records = envelope.data().toList();
    if (records.isEmpty())
        return;
    m_allArr = records;
    traversalWithArr(records);
}

void ChatListViewController::traversalWithArr(const QVariantList &records)
{
    // Every list is rebuilt from scratch, so one run never mixes records from two replies.
    m_friendAry.clear();
    m_resultDataAry.clear();
    m_attationArr.clear();
    m_fansArr.clear();
    m_stragerArr.clear();
    QVariantList attentionConversations;
    QVariantList fanConversations;
    QVariantList strangerConversations;
    QList<ChatConversation> setAside;
    // Names are looked up, not compared with every buddy and every record: a
    // conversation costs the same however many there are.
    QSet<QString> buddies;
    for (const ChatBuddy &b : std::as_const(m_buddyArr))
        buddies.insert(b.userName);
    const QHash<QString, QList<QVariantMap>> byName = MemberRelations::recordsByUserName(records);
    // The first record of that name, as the list has always taken it.
    auto recordFor = [&byName](const QString &userName) {
        const auto it = byName.constFind(userName);
        return it == byName.constEnd() ? QVariantMap() : it->constFirst();
    };
    for (const ChatConversation &c : std::as_const(m_dataSource)) {
        // A conversation becomes a friend row only when its chatter is a buddy and also has a
        // member record. Either one alone sends it to the second pass.
        const QVariantMap record = buddies.contains(c.chatter) ? recordFor(c.chatter) : QVariantMap();
        if (!record.isEmpty()) {
            m_friendAry.append(QVariantMap{
                {"type", QStringLiteral("6")}, {"name", record}, {"chatObjc", QVariant::fromValue(c)}});
            continue;
        }
        setAside.append(c);
    }
    // The second pass sorts each set-aside conversation by its record. Followed is tested before
    // fan, and fan before stranger, so a record that is both followed and fan counts as followed.
    // A record matching none gets no row.
    for (const ChatConversation &c : std::as_const(setAside)) {
        const QVariantMap r = recordFor(c.chatter);
        if (r.isEmpty())
            continue; // group conversations and members without a record get no row
        if (MemberRelations::isFollowed(r)) {
            m_attationArr.append(r);
            attentionConversations.append(QVariant::fromValue(c));
        } else if (MemberRelations::isFan(r)) {
            m_fansArr.append(r);
            fanConversations.append(QVariant::fromValue(c));
        } else if (MemberRelations::isStranger(r)) {
            m_stragerArr.append(r);
            strangerConversations.append(QVariant::fromValue(c));
        }
    }
    // Relation rows follow m_nameArr, so a title deleted from it is not rebuilt. Types 1 and 2
    // carry the title. Types 3 to 5 carry their conversations under "name" and the records under
    // "param", and they are added even when empty.
    for (const QString &title : m_nameArr) {
        if (title == QStringLiteral("商家"))
            m_resultDataAry.append(QVariantMap{{"type", QStringLiteral("1")}, {"name", title}});
        else if (title == QStringLiteral("系统"))
            m_resultDataAry.append(QVariantMap{{"type", QStringLiteral("2")}, {"name", title}});
        else if (title == QStringLiteral("关注"))
            m_resultDataAry.append(QVariantMap{
                {"type", QStringLiteral("3")}, {"name", attentionConversations}, {"param", m_attationArr}});
        else if (title == QStringLiteral("粉丝"))
            m_resultDataAry.append(
                QVariantMap{{"type", QStringLiteral("4")}, {"name", fanConversations}, {"param", m_fansArr}});
        else if (title == QStringLiteral("陌生人"))
            m_resultDataAry.append(QVariantMap{
                {"type", QStringLiteral("5")}, {"name", strangerConversations}, {"param", m_stragerArr}});
    }
    // Friend rows come after the relation rows. With all five titles and two friends, rows 0 to 4
    // are relations and rows 5 and 6 are friends.
    m_resultDataAry.append(m_friendAry);
    if (m_tableView)
        m_tableView->reloadData();
}

void ChatListViewController::isConnect(bool connected)
{
    if (!m_tableView)
        return;
    if (connected) {
        // Only the banner is taken down, so any other header set on the table stays. The banner
        // loses its parent first but stays in m_networkStateView, ready for the next disconnect.
        if (m_tableView->tableHeaderView() == m_networkStateView) {
            m_networkStateView->setParent(nullptr);
            m_tableView->setTableHeaderView(nullptr);
        }
    } else {
        m_tableView->setTableHeaderView(networkStateView());
    }
}

void ChatListViewController::networkChanged(int connectionState)
{
    // Every state but Disconnected counts as connected.
    isConnect(connectionState != MessagingKit::Disconnected);
}

// --- Rows ------------------------------------------------------------------------------

int ChatListViewController::tableViewNumberOfRowsInSection(TableView *, int)
{
    // A single section holds both the relation rows and the friend rows.
    return int(m_resultDataAry.size());
}

double ChatListViewController::tableViewHeightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return ChatListCell::tableViewHeightForRowAtIndexPath();
}

TableViewCell *ChatListViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                      const IndexPath &indexPath)
{
    auto *cell = qobject_cast<ChatListCell *>(tableView->dequeueReusableCellWithIdentifier("chatListCell"));
    if (!cell)
        cell = new ChatListCell(QStringLiteral("chatListCell"));
    // A reused cell still holds its last row's picture URL, message, time and badge, so these are
    // cleared first. Name and placeholder are set again by both kinds of row below.
    cell->setImageURL(QString());
    cell->setDetailMsg(QString());
    cell->setTime(QString());
    cell->setUnreadCount(0);
    // An index past the rows returns the cell with those fields cleared, and so does a type
    // outside 1 to 6.
    if (indexPath.row < 0 || indexPath.row >= m_resultDataAry.size())
        return cell;
    const QVariantMap row = m_resultDataAry.at(indexPath.row).toMap();
    const int type = row.value("type").toInt();
    // Indexed by type, so slot 0 is never read: type 3 takes "icon_chat_eye" and type 5 takes
    // "chatListCellHead".
    static const QStringList icons{QString(),       "icon_chat_home", "icon_chat_volume",
                                   "icon_chat_eye", "icon_chat_fans", "chatListCellHead"};
    if (type >= 1 && type <= 5) {
        cell->setPlaceholderImage(picture(icons.at(type)));
        // Types 1 and 2 show the title stored in the row. Types 3 to 5 take a fixed name by type,
        // so type 4 shows "粉丝" whatever m_nameArr holds.
        cell->setName(type <= 2 ? row.value("name").toString()
                                : QStringList{"关注", "粉丝", "陌生人"}.at(type - 3));
        // Only relation types 3 to 5 hold conversations. An empty one keeps the cleared message
        // and time and a zero badge.
        const QVariantList conversations = type >= 3 ? row.value("name").toList() : QVariantList();
        if (!conversations.isEmpty()) {
            // In conversation order, so the group's oldest conversation is the one shown.
            const ChatConversation c = conversations.constLast().value<ChatConversation>();
            cell->setDetailMsg(MemberRelations::subTitleMessageByConversation(c));
            cell->setTime(MemberRelations::lastMessageTimeByConversation(c));
            cell->setUnreadCount(MemberRelations::unreadMessageCountByConversation(c));
        }
    } else if (type == 6) {
        // Null values are dropped from the record before its name and headImg are read.
        const QVariantMap record = dictionaryIngoreNullWithDictionary(row.value("name"));
        const ChatConversation c = row.value("chatObjc").value<ChatConversation>();
        cell->setName(record.value("name").toString());
        cell->setPlaceholderImage(picture(QStringLiteral("chatListCellHead")));
        // headImg becomes the picture URL, on top of the generic head placeholder set just before.
        cell->setImageURL(record.value("headImg").toString());
        cell->setDetailMsg(MemberRelations::subTitleMessageByConversation(c));
        cell->setTime(MemberRelations::lastMessageTimeByConversation(c));
        cell->setUnreadCount(MemberRelations::unreadMessageCountByConversation(c));
    }
    return cell;
}

void ChatListViewController::tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_resultDataAry.size())
        return;
    const QVariantMap row = m_resultDataAry.at(indexPath.row).toMap();
    ViewController *next = nullptr;
    // Each type opens its own page. An unknown type returns before anything is made, so nothing
    // needs disposing.
    switch (row.value("type").toInt()) {
    case 1:
        next = new FllowViewController;
        break;
    case 2:
        next = new SystemMsgViewController;
        break;
    case 3:
    case 4:
    case 5: {
        auto *list = new ListViewController;
        const int type = row.value("type").toInt();
        // The title comes from m_nameArr at this row's index. The records come from the type: type
        // 3 opens m_attationArr, 4 m_fansArr and 5 m_stragerArr.
        list->setTitleStr(m_nameArr.value(indexPath.row));
        list->setArr(type == 3 ? m_attationArr : type == 4 ? m_fansArr : m_stragerArr);
        next = list;
        break;
    }
    case 6: {
        const QVariantMap record = row.value("name").toMap();
        const ChatConversation c = row.value("chatObjc").value<ChatConversation>();
        // Unlike the search path, this chat is titled with the member's name and given the head
        // image URL.
        auto *chat = new ChatViewController(c.chatter, c.isGroup);
        chat->setTitle(record.value("name").toString());
        chat->setHeadImageUrl(record.value("headImg").toString());
        next = chat;
        break;
    }
    default:
        return;
    }
    // A page that cannot be pushed is disposed rather than left alive.
    if (NavigationController *nav = navigationController())
        nav->pushViewController(next, true);
    else
        next->dispose();
}

bool ChatListViewController::tableViewCanEditRowAtIndexPath(TableView *, const IndexPath &)
{
    // Every row offers delete, relation rows included.
    return true;
}

void ChatListViewController::tableViewCommitDeleteRowAtIndexPath(TableView *tableView,
                                                                 const IndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_resultDataAry.size())
        return;
    const QVariantMap row = m_resultDataAry.at(indexPath.row).toMap();
    if (row.value("type").toInt() == 6) {
        // The conversation goes from the list; its messages stay. One the
        // store keeps stays listed, and storeNotice says why.
        const QString chatter = row.value("chatObjc").value<ChatConversation>().chatter;
        if (!Kits::messaging().removeConversation(chatter, false))
            return;
    } else if (indexPath.row < m_nameArr.size()) {
        m_nameArr.removeAt(indexPath.row);
    }
    // The model shrinks before deleteRowsAtIndexPaths, so the row count the table asks for
    // afterwards already matches.
    m_resultDataAry.removeAt(indexPath.row);
    tableView->beginUpdates();
    tableView->deleteRowsAtIndexPaths({indexPath});
    tableView->endUpdates();
}

// --- Messaging client -----------------------------------------------------------------

void ChatListViewController::unreadCountChanged()
{
    // A change in unread counts rebuilds the whole list, including a new member request.
    refreshDataSource();
}

bool ChatListViewController::storeNotice(const MessagingKit::StoreNotice &notice)
{
    // A conversation's removal, not a message's: the list asked for it.
    if (notice.kind != MessagingKit::StoreNotice::ChangeNotMade || !notice.messageId.isEmpty())
        return false;
    // Any other notice returns false. This one shows the problem words and returns true.
    showHint(this, QStringLiteral("聊天记录无法更改：") + diskProblemWords(notice.problem));
    return true;
}

void ChatListViewController::groupListChanged()
{
    refreshDataSource();
}

void ChatListViewController::offlineMessagesWillArrive()
{
    // Only logs; the list refreshes once the messages have arrived.
    Log::line(lcChat(), QStringLiteral("开始接收离线消息"));
}

void ChatListViewController::offlineMessagesArrived(const QList<ChatMessage> &)
{
    Log::line(lcChat(), QStringLiteral("离线消息接收成功"));
    // The messages passed in are not read; the list is rebuilt from the store's conversations.
    refreshDataSource();
}
