/*
 * Keeps the received friend and group applications as a list of maps, shows them one per row, and
 * mirrors them into the object store's ApplyEntity records. A stored record carries its objectId,
 * and an edited record carries a changed flag until save writes it; save inserts rows that have no
 * id and updates flagged ones. Loading reads only the logged-in user's records, after first
 * deleting their stored friend applications. Accepting or refusing calls the messaging kit
 * according to style and, on success, drops the row and its stored record.
 */
#include "ApplyViewController.h"

#include "ApplyFriendCell.h"
#include "app/HUD.h"
#include "app/Pictures.h"
#include "kits/Kits.h"
#include "net/BVNetwokAPI.h"
#include "net/Envelope.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/LooseValue.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/ObjectStore.h"

#include <QLabel>
#include <QPushButton>

namespace {
const QString kEntity = QStringLiteral("ApplyEntity");
const QString kId = QStringLiteral("objectId");
// Set on a record changed since it was last written.
const QString kChanged = QStringLiteral("changed");

// A missing key reads as an empty string.
QString textOf(const QVariantMap &m, const char *key)
{
    return m.value(QString::fromLatin1(key)).toString();
}

// The map is taken by value, so the caller's copy keeps objectId and changed while the store gets
// only the application fields.
QVariantMap stored(QVariantMap record)
{
    record.remove(kId);
    record.remove(kChanged);
    return record;
}

QString loggedInUser()
{
    return Kits::messaging().loginInfo().value(QStringLiteral("username")).toString();
}
} // namespace

ApplyViewController *ApplyViewController::shareController()
{
    // Created on the first call and never deleted here; C++ runs this initialiser once, even with
    // concurrent callers.
    static ApplyViewController *instance = [] {
        auto *c = new ApplyViewController;
        c->setKeptByOwner(true);
        return c;
    }();
    return instance;
}

ApplyViewController::ApplyViewController() = default;

TableView *ApplyViewController::tableView()
{
    // m_tableView is assigned only in viewDidLoad. When it is still null, view() is called before
    // returning, and the result may still be null, which reloadTable checks for.
    if (!m_tableView)
        view();
    return m_tableView;
}

void ApplyViewController::reloadTable()
{
    if (TableView *t = tableView())
        t->reloadData();
}

void ApplyViewController::viewDidLoad()
{
    setTitle(QStringLiteral("申请通知"));
    QWidget *root = view();
    root->setObjectName(QStringLiteral("applyView"));
    auto *back = new QPushButton;
    back->setObjectName(QStringLiteral("leftButton"));
    back->setAccessibleName(QStringLiteral("返回"));
    back->setFlat(true);
    back->setFocusPolicy(Qt::NoFocus);
    back->setFixedSize(44, 44);
    back->setIcon(Pictures::icon(QStringLiteral("NavigationButtonBG")));
    back->setIconSize(QSize(14, 23));
    back->setStyleSheet(
        QStringLiteral("QPushButton{border:none;background:transparent;padding:10px 30px 10px 0px;}"));
    connect(back, &QPushButton::clicked, this, &ApplyViewController::back);
    setLeftBarButton(back);
    auto *table = new TableView(QRect(0, 0, Device::screenWidth(), Device::screenHeight() - 64),
                                TableView::Style::Plain, root);
    table->setObjectName(QStringLiteral("applyTable"));
    table->setDataSource(this);
    table->setDelegate(this);
    auto *footer = new QWidget;
    footer->resize(0, 0);
    table->setTableFooterView(footer);
    m_tableView = table;
    loadDataSourceFromLocalDB();
}

void ApplyViewController::viewWillAppear(bool)
{
    const QString memberId = CurrentMember::id();
    // A request starts on every appearance; the QPointer keeps a late answer from reaching a
    // destroyed controller.
    QPointer<ApplyViewController> self(this);
    BVNetwokAPI::allMemberListWithMemberId(
        memberId,
        [self](const QVariant &answer) {
            if (self)
                self->requestAllMemberDone(answer);
        },
        [self](const NetworkError &error) {
            if (self)
                self->requestAllMemberFailed(error);
        },
        true);
}

void ApplyViewController::requestAllMemberFailed(const NetworkError &)
{
    // Without the member list the applications stay as they are.
}

void ApplyViewController::requestAllMemberDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    if (!envelope.ok())
        return;
    m_allMemberArr = envelope.data().toList();
    // An empty list changes nothing. Otherwise the reload runs, after which no friend application
    // remains listed and the rest come back from the store.
    if (!m_allMemberArr.isEmpty())
        loadDataSourceFromLocalDB();
}

void ApplyViewController::back()
{
    NotificationCenter::defaultCenter().post(QStringLiteral("setupUntreatedApplyCount"));
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void ApplyViewController::addNewApply(const QVariantMap &apply)
{
    if (apply.isEmpty() || textOf(apply, "username").isEmpty())
        return;
    const QString applicant = textOf(apply, "username");
    const int style = int(LooseValue::integer(apply.value(QStringLiteral("applyStyle"))));
    // A group application that names its group is always a new entry.
    const bool namesGroup = style != 0 && !textOf(apply, "groupname").isEmpty();
    // The scan runs from the end, so among duplicates the oldest entry is refreshed: its reason is
    // replaced, changed is set, and it is moved to the front and saved. A friend application from
    // "bob" that arrives twice therefore stays one row.
    for (int i = int(m_dataSource.size()) - 1; i >= 0 && !namesGroup; --i) {
        QVariantMap existing = m_dataSource[i].toMap();
        if (LooseValue::integer(existing.value(QStringLiteral("style"))) != style ||
            textOf(existing, "applicantUsername") != applicant)
            continue;
        existing.insert(QStringLiteral("reason"), apply.value(QStringLiteral("applyMessage")));
        existing.insert(kChanged, true);
        m_dataSource.removeAt(i);
        m_dataSource.prepend(existing);
        reloadTable();
        save();
        return;
    }
    // The new record has no objectId, so the next save inserts it.
    QVariantMap record{{"applicantUsername", applicant},
                       {"style", style},
                       {"reason", apply.value(QStringLiteral("applyMessage")).toString()},
                       {"receiverUsername", loggedInUser()},
                       {"groupId", textOf(apply, "groupId")},
                       {"groupSubject", textOf(apply, "groupname")}};
    m_dataSource.prepend(record);
    reloadTable();
    // A new friend application waits in memory for the next save.
    if (style != 0)
        save();
}

void ApplyViewController::save()
{
    // With the store closed, nothing is written and the changed flags stay, so a later save can
    // still write them.
    if (!ObjectStore::isOpen())
        return;
    // toMap returns a copy, so each edited map is written back through the reference.
    for (QVariant &v : m_dataSource) {
        QVariantMap record = v.toMap();
        if (!record.contains(kId)) {
            const qint64 id = ObjectStore::insert(kEntity, stored(record));
            // A failed insert leaves the record without an id, so the next save tries inserting it
            // again.
            if (id >= 0)
                record.insert(kId, id);
        } else if (record.value(kChanged).toBool()) {
            ObjectStore::update(kEntity, record.value(kId).toLongLong(), stored(record));
        }
        // The flag is cleared after any update attempt, whatever that call did.
        record.remove(kChanged);
        v = record;
    }
}

void ApplyViewController::loadDataSourceFromLocalDB()
{
    m_dataSource.clear();
    const QString me = loggedInUser();
    // With no logged-in user or a closed store, an empty list is shown.
    if (me.isEmpty() || !ObjectStore::isOpen()) {
        reloadTable();
        return;
    }
    const QVariantList records = ObjectStore::fetch(kEntity);
    // Friend applications never survive a load: the client hands pending ones over again.
    for (const QVariant &v : records) {
        const QVariantMap r = v.toMap();
        if (textOf(r, "receiverUsername") == me && LooseValue::integer(r.value(QStringLiteral("style"))) == 0)
            ObjectStore::remove(kEntity, r.value(kId).toLongLong());
    }
    // The store is read a second time so the removals above are reflected; records of other users
    // stay stored but unlisted.
    for (const QVariant &v : ObjectStore::fetch(kEntity)) {
        const QVariantMap r = v.toMap();
        if (textOf(r, "receiverUsername") == me)
            m_dataSource.append(r);
    }
    reloadTable();
}

// Only memory is cleared; stored records remain for the next load.
void ApplyViewController::clear()
{
    m_dataSource.clear();
    m_allMemberArr.clear();
    reloadTable();
}

// --- Rows ---------------------------------------------------------------------------

int ApplyViewController::tableViewNumberOfRowsInSection(TableView *, int)
{
    return int(m_dataSource.size());
}

TableViewCell *ApplyViewController::tableViewCellForRowAtIndexPath(TableView *tableView,
                                                                   const IndexPath &indexPath)
{
    auto *cell =
        qobject_cast<ApplyFriendCell *>(tableView->dequeueReusableCellWithIdentifier("ApplyFriendCell"));
    if (!cell)
        cell = new ApplyFriendCell;
    // The delegate is set on every use, since a cell may come from the reuse queue.
    cell->setDelegate(this);
    const QVariantMap r = m_dataSource.value(indexPath.row).toMap();
    const bool friendApplication = LooseValue::integer(r.value(QStringLiteral("style"))) == 0;
    // The two pictures are loaded once, on the first call, and shared by every cell.
    static const QImage person =
        Pictures::pixmap(QStringLiteral("chatListCellHead"), QSize(40, 40)).toImage();
    static const QImage group =
        Pictures::pixmap(QStringLiteral("groupPrivateHeader"), QSize(40, 40)).toImage();
    cell->setApplication(friendApplication ? person : group,
                         friendApplication ? textOf(r, "applicantUsername") : QStringLiteral("群组通知"),
                         textOf(r, "reason"));
    return cell;
}

double ApplyViewController::tableViewHeightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // The height comes from the same reason text the cell shows, measured as the cell lays it out.
    return ApplyFriendCell::heightWithContent(textOf(m_dataSource.value(indexPath.row).toMap(), "reason"));
}

// --- Accept and refuse ------------------------------------------------------------------

void ApplyViewController::applyCellAddFriendAtIndexPath(const IndexPath &indexPath)
{
    // The path comes from a cell and is checked against the current list before use.
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.size())
        return;
    const QVariantMap r = m_dataSource.at(indexPath.row).toMap();
    showHudInView(this, view(), QStringLiteral("正在发送申请..."));
    MessagingKit &client = Kits::messaging();
    QString error;
    // Style 0 is a friend request, 1 a group invitation, and any other value is handled as an
    // application to join a group.
    switch (int(LooseValue::integer(r.value(QStringLiteral("style"))))) {
    case 0:
        error = client.acceptBuddyRequest(textOf(r, "applicantUsername"));
        break;
    case 1:
        error = client.acceptGroupInvitation(textOf(r, "groupId"));
        break;
    default:
        error = client.acceptJoinApplication(textOf(r, "groupId"), textOf(r, "groupSubject"),
                                             textOf(r, "applicantUsername"));
        break;
    }
    hideHud(this);
    answered(indexPath.row, true, error);
}

void ApplyViewController::applyCellRefuseFriendAtIndexPath(const IndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.size())
        return;
    const QVariantMap r = m_dataSource.at(indexPath.row).toMap();
    showHudInView(this, view(), QStringLiteral("正在发送申请..."));
    MessagingKit &client = Kits::messaging();
    QString error;
    switch (int(LooseValue::integer(r.value(QStringLiteral("style"))))) {
    case 0:
        error = client.rejectBuddyRequest(textOf(r, "applicantUsername"), QString(QLatin1String("")));
        break;
    case 1:
        // Here and in the next case the result is not kept, so error stays null and the row counts
        // as refused.
        client.rejectGroupInvitation(textOf(r, "groupId"), textOf(r, "applicantUsername"),
                                     QString(QLatin1String("")));
        break;
    default:
        client.rejectJoinApplication(textOf(r, "groupId"), textOf(r, "groupSubject"),
                                     textOf(r, "applicantUsername"),
                                     QStringLiteral("被拒绝加入群组'%1'").arg(textOf(r, "groupSubject")));
        break;
    }
    hideHud(this);
    answered(indexPath.row, false, error);
}

void ApplyViewController::answered(int row, bool accept, const QString &error)
{
    // A null error means success; a non-null one, even if empty, shows a hint and keeps the row.
    if (!error.isNull()) {
        showHint(this, accept ? QStringLiteral("接受失败") : QStringLiteral("拒绝失败"));
        return;
    }
    const QVariantMap r = m_dataSource.at(row).toMap();
    // The row leaves memory and, when it was stored, the store too; save then writes any other
    // pending rows, including friend applications never inserted.
    m_dataSource.removeAt(row);
    if (r.contains(kId) && ObjectStore::isOpen())
        ObjectStore::remove(kEntity, r.value(kId).toLongLong());
    reloadTable();
    save();
}
