/*
 * Builds the add-friend screen: a search bar button, a back button, and a table whose green header
 * holds the name field. searchAction checks the typed name and makes it the table's single row.
 * Selecting that row checks the buddy list, then opens a prompt for a message, and its "确定" leads
 * to sendFriendApply. That call sends the request synchronously between showing and hiding a HUD,
 * then pops the screen on success. m_selectedIndexPath carries the chosen row from the selection
 * to the prompt's callback.
 */
#include "AddFriendViewController.h"

#include "AddFriendCell.h"
#include "app/BaseInfo.h"
#include "app/HUD.h"
#include "app/Pictures.h"
#include "chat/ApplyViewController.h"
#include "kits/Kits.h"
#include "platform/AlertView.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/LooseValue.h"
#include "platform/NavigationController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

AddFriendViewController::AddFriendViewController(QObject *parent) : ViewController(parent) {}

// The table holds this controller as its data source and delegate. Clearing both keeps a table
// that outlives the controller from calling into it.
AddFriendViewController::~AddFriendViewController()
{
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

QString AddFriendViewController::ownUserName() const
{
    // A login without "username" gives an empty name. searchAction already rejects an empty text,
    // so the own-name check never matches then.
    return Kits::messaging().loginInfo().value(QStringLiteral("username")).toString();
}

void AddFriendViewController::viewDidLoad()
{
    setTitle(QStringLiteral("添加好友"));
    QWidget *root = view();
    root->setObjectName(QStringLiteral("addFriendView"));
    root->setStyleSheet(QStringLiteral("#addFriendView{background:white;}"));

    auto *search = new QPushButton(QStringLiteral("搜索"));
    search->setObjectName(QStringLiteral("searchButton"));
    search->setFlat(true);
    search->setFixedSize(60, 44);
    search->setFont(BaseInfo::systemFontOfSize(15));
    search->setStyleSheet(QStringLiteral("QPushButton{color:white;border:none;background:transparent;}"));
    connect(search, &QPushButton::clicked, this, &AddFriendViewController::searchAction);
    setRightBarButton(search);
    auto *back = new QPushButton;
    back->setObjectName(QStringLiteral("leftButton"));
    back->setAccessibleName(QStringLiteral("返回"));
    back->setFlat(true);
    back->setFixedSize(44, 44);
    back->setIcon(Pictures::icon(QStringLiteral("NavigationButtonBG")));
    back->setIconSize(QSize(14, 23));
    back->setStyleSheet(
        QStringLiteral("QPushButton{border:none;background:transparent;padding:10px 30px 10px 0px;}"));
    connect(back, &QPushButton::clicked, this, &AddFriendViewController::back);
    setLeftBarButton(back);

    const int w = Device::screenWidth();
    auto *table = new TableView(QRect(0, 0, w, Device::screenHeight() - 64), TableView::Style::Plain, root);
    table->setObjectName(QStringLiteral("addFriendTable"));
    table->setRowHeight(50);
    table->setDataSource(this);
    table->setDelegate(this);
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("addFriendHeader"));
    header->resize(w, 60);
    header->setStyleSheet(QStringLiteral("#addFriendHeader{background: rgb(29, 194, 117);}"));
    auto *field = new QLineEdit(header);
    field->setObjectName(QStringLiteral("textField"));
    field->setGeometry(10, 10, w - 20, 40);
    field->setPlaceholderText(QStringLiteral("输入要查找的好友"));
    field->setFont(BaseInfo::systemFontOfSize(15));
    field->setClearButtonEnabled(true);
    field->setStyleSheet(
        QStringLiteral("QLineEdit{background:white;border:0.5px solid lightgray;border-radius:10px;"
                       "padding-left:5px;}"));
    // The keyboard's Done key only closes the keyboard.
    connect(field, &QLineEdit::returnPressed, field, &QWidget::clearFocus);
    table->setTableHeaderView(header);
    auto *footer = new QWidget;
    footer->resize(0, 0);
    table->setTableFooterView(footer);
    table->show();
    m_headerView = header;
    m_textField = field;
    m_tableView = table;
}

void AddFriendViewController::back()
{
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void AddFriendViewController::searchAction()
{
    if (!m_textField)
        return;
    // Drops focus first, so the keyboard closes before any alert shows.
    m_textField->clearFocus();
    const QString text = m_textField->text();
    if (text.isEmpty())
        return;
    // The comparison is exact and case-sensitive.
    if (text == ownUserName()) {
        AlertView::show(QStringLiteral("提示"), QStringLiteral("不能添加自己为好友"), QStringLiteral("确定"));
        return;
    }
    // Looks through the stored applications for one whose "style" reads as 0 and whose applicant
    // is exactly the typed name.
    for (const QVariant &v : ApplyViewController::shareController()->dataSource()) {
        const QVariantMap apply = v.toMap();
        if (LooseValue::integer(apply.value(QStringLiteral("style"))) == 0 &&
            apply.value(QStringLiteral("applicantUsername")).toString() == text) {
            AlertView::show(QStringLiteral("提示"), QStringLiteral("%1已经给你发来了申请").arg(text),
                            QStringLiteral("确定"));
            return;
        }
    }
    // Replaces any earlier result: typing "bob" leaves one row, "bob".
    m_dataSource = {text};
    if (m_tableView)
        m_tableView->reloadData();
}

int AddFriendViewController::tableViewNumberOfRowsInSection(TableView *, int)
{
    return int(m_dataSource.size());
}

TableViewCell *AddFriendViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                       const IndexPath &indexPath)
{
    // Recycled cells are reused under "addFriend", and a new one is made only when none is free.
    auto *cell = qobject_cast<AddFriendCell *>(tableView->dequeueReusableCellWithIdentifier("addFriend"));
    if (!cell)
        cell = new AddFriendCell(QStringLiteral("addFriend"));
    // Static, so the head image is loaded once and then shared by every row.
    static const QImage head = Pictures::pixmap(QStringLiteral("chatListCellHead"), QSize(34, 34)).toImage();
    cell->imageView()->show();
    cell->imageView()->setImage(head);
    // value() gives an empty string for a row outside the list.
    cell->textLabel()->setText(m_dataSource.value(indexPath.row));
    return cell;
}

double AddFriendViewController::tableViewHeightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return 50;
}

void AddFriendViewController::tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // Ignores rows outside the list, such as a stale index after a new search.
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.size())
        return;
    // Kept for sendFriendApply, which runs later from the prompt's callback.
    m_selectedIndexPath = indexPath;
    const QString name = m_dataSource.at(indexPath.row);
    // The list is fetched once and scanned twice. The follow check comes first, so a name that is
    // both followed and pending gets the "already a friend" alert.
    const QList<ChatBuddy> buddies = Kits::messaging().buddyList();
    for (const ChatBuddy &b : buddies) {
        if (b.userName == name && b.followState != ChatBuddy::None) {
            AlertView::show(QStringLiteral("'%1'已经是你的好友了!").arg(name), QString(),
                            QStringLiteral("确定"));
            return;
        }
    }
    for (const ChatBuddy &b : buddies) {
        if (b.userName == name && b.pendingApproval) {
            AlertView::show(QStringLiteral("您已向'%1'发送好友请求了!").arg(name), QString(),
                            QStringLiteral("确定"));
            return;
        }
    }
    auto *prompt =
        new AlertView(QString(), QStringLiteral("说点啥子吧"), QStringLiteral("取消"),
                      {QStringLiteral("确定")}, [this, hold = keepAlive()](AlertView *alert, int index) {
                          // Cancel does nothing. Otherwise the prompt's first field is read, and a
                          // missing field gives a null text, which leads to the default message.
                          if (index == alert->cancelButtonIndex())
                              return;
                          QLineEdit *field = alert->textFieldAtIndex(0);
                          sendFriendApply(field ? field->text() : QString());
                      });
    prompt->setObjectName(QStringLiteral("friendApplyPrompt"));
    prompt->setAlertViewStyle(AlertView::Style::PlainTextInput);
    prompt->show();
}

void AddFriendViewController::sendFriendApply(const QString &message)
{
    const QString own = ownUserName();
    // With own name "amy": a typed "hi" gives "amy：hi" with a full-width colon, and an empty
    // message gives "amy 邀请你为好友".
    const QString text = message.isEmpty() ? QStringLiteral("%1 邀请你为好友").arg(own)
                                           : QStringLiteral("%1：%2").arg(own, message);
    // With the initial row of -1, or a row no longer in the list, the name is empty and nothing is
    // sent.
    const QString name = m_dataSource.value(m_selectedIndexPath.row);
    if (name.isEmpty())
        return;
    showHudInView(this, view(), QStringLiteral("正在发送申请..."));
    // The call blocks until it returns. Only a null error string counts as success, so even an
    // empty error string reports failure.
    const QString error = Kits::messaging().addBuddy(name, text);
    hideHud(this);
    if (!error.isNull()) {
        showHint(this, QStringLiteral("发送申请失败，请重新操作"));
        return;
    }
    showHint(this, QStringLiteral("发送申请成功"));
    back();
}
