#include "ListViewController.h"

#include "ChatListCell.h"
#include "app/Pictures.h"
#include "chat/ChatViewController.h"
#include "chat/MemberRelations.h"
#include "kits/Kits.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"
#include "platform/ScrollView.h"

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
    tabBar()->hide();
    m_dataSource.clear();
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
    m_dataSource.clear();
    for (const ChatConversation &c :
         MemberRelations::sortedConversations(Kits::messaging().conversations())) {
        for (const QVariant &v : m_arr) {
            if (MemberRelations::userNameOfRecord(v.toMap()) == c.chatter) {
                m_dataSource.append(c);
                break;
            }
        }
    }
    if (m_tableView)
        m_tableView->reloadData();
}

int ListViewController::tableViewNumberOfRowsInSection(TableView *, int)
{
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
    static const QImage head = Pictures::pixmap(QStringLiteral("chatListCellHead"), QSize(45, 45)).toImage();
    cell->setPlaceholderImage(head);
    cell->setDetailMsg(QString());
    cell->setTime(QString());
    cell->setUnreadCount(0);
    const QString userName = MemberRelations::userNameOfRecord(record);
    for (const ChatConversation &c : m_dataSource) {
        if (c.chatter != userName)
            continue;
        cell->setDetailMsg(MemberRelations::subTitleMessageByConversation(c));
        cell->setTime(MemberRelations::lastMessageTimeByConversation(c));
        cell->setUnreadCount(MemberRelations::unreadMessageCountByConversation(c));
    }
    return cell;
}

void ListViewController::tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_arr.size())
        return;
    const QVariantMap record = m_arr.at(indexPath.row).toMap();
    auto *chat = new ChatViewController(MemberRelations::userNameOfRecord(record), false);
    chat->setTitle(record.value(QStringLiteral("name")).toString());
    chat->setHeadImageUrl(record.value(QStringLiteral("headImg")).toString());
    if (NavigationController *nav = navigationController())
        nav->pushViewController(chat, true);
    else
        chat->dispose();
}
