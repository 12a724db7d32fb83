/*
 * Lists the members in m_arr as chat rows and fills in the latest conversation for members who
 * have one. viewWillAppear rebuilds m_dataSource from the sorted conversations, keeping only
 * chatters found in m_arr. It also fills m_rowOfChatter so each cell finds its conversation by
 * user name. A tap opens a chat with that member.
 */
#include "ListViewController.h"

#include "ChatListCell.h"
#include "app/Pictures.h"
#include "chat/ChatViewController.h"
#include "chat/MemberRelations.h"
#include "kits/Kits.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"
#include "platform/ScrollView.h"

#include <QSet>

ListViewController::ListViewController(QObject *parent) : BVBaseViewController(parent) {}

ListViewController::~ListViewController()
{
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void ListViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    setTitle(m_titleStr);
    // The tab bar is hidden, and the table's height leaves 64 points for the bars above it.
    tabBar()->hide();
    m_dataSource.clear();
    m_rowOfChatter.clear();
    auto *table = new TableView(QRect(0, 0, Device::screenWidth(), Device::screenHeight() - 64),
                                TableView::Style::Plain);
    table->setObjectName(QStringLiteral("relationTable"));
    table->setRowHeight(60);
    table->setDataSource(this);
    table->setDelegate(this);
    auto *footer = new QWidget;
    footer->resize(0, 0);
    table->setTableFooterView(footer);
    addSubview(table);
    m_tableView = table;
}

void ListViewController::viewWillAppear(bool animated)
{
    BVBaseViewController::viewWillAppear(animated);
    // Rebuilt on every appearance, so last messages and unread counts reflect chats held since the
    // screen was last shown.
    m_dataSource.clear();
    m_rowOfChatter.clear();
    // The group's members by name, so each conversation is one look-up.
    QSet<QString> members;
    for (const QVariant &v : std::as_const(m_arr))
        members.insert(MemberRelations::userNameOfRecord(v.toMap()));
    for (const ChatConversation &c :
         MemberRelations::sortedConversations(Kits::messaging().conversations())) {
        if (!members.contains(c.chatter))
            continue;
        // Maps a chatter to that conversation's position in m_dataSource; the position follows
        // sortedConversations' order.
        m_rowOfChatter.insert(c.chatter, int(m_dataSource.size()));
        m_dataSource.append(c);
    }
    if (m_tableView)
        m_tableView->reloadData();
}

int ListViewController::tableViewNumberOfRowsInSection(TableView *, int)
{
    // One row per member, whether or not that member has a conversation.
    return int(m_arr.size());
}

double ListViewController::tableViewHeightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return 60;
}

TableViewCell *ListViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                  const IndexPath &indexPath)
{
    auto *cell = qobject_cast<ChatListCell *>(tableView->dequeueReusableCellWithIdentifier("chatListCell"));
    if (!cell)
        cell = new ChatListCell(QStringLiteral("chatListCell"));
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    const QVariantMap record = m_arr.value(indexPath.row).toMap();
    cell->setName(record.value(QStringLiteral("name")).toString());
    // Loaded once and shared by all cells.
    static const QImage head = Pictures::pixmap(QStringLiteral("chatListCellHead"), QSize(45, 45)).toImage();
    cell->setPlaceholderImage(head);
    // Cells are reused, so old message, time and count are cleared first; a member without a
    // conversation would otherwise show another member's chat.
    cell->setDetailMsg(QString());
    cell->setTime(QString());
    cell->setUnreadCount(0);
    const auto found = m_rowOfChatter.constFind(MemberRelations::userNameOfRecord(record));
    if (found != m_rowOfChatter.constEnd()) {
        const ChatConversation &c = m_dataSource.at(*found);
        cell->setDetailMsg(MemberRelations::subTitleMessageByConversation(c));
        cell->setTime(MemberRelations::lastMessageTimeByConversation(c));
        cell->setUnreadCount(MemberRelations::unreadMessageCountByConversation(c));
    }
    return cell;
}

void ListViewController::tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // Guards against a tap index outside m_arr before reading the record.
    if (indexPath.row < 0 || indexPath.row >= m_arr.size())
        return;
    const QVariantMap record = m_arr.at(indexPath.row).toMap();
    auto *chat = new ChatViewController(MemberRelations::userNameOfRecord(record), false);
    chat->setTitle(record.value(QStringLiteral("name")).toString());
    chat->setHeadImageUrl(record.value(QStringLiteral("headImg")).toString());
    // Without a navigation controller nothing can show the chat, so it is disposed instead of
    // being left unowned.
    if (NavigationController *nav = navigationController())
        nav->pushViewController(chat, true);
    else
        chat->dispose();
}
