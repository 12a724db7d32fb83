// The app's long lists, one figure at one size per process, for
// bench/figures.py, which runs each in turn with the same figure of
// bench_bare_list (a bare Qt list of the same rows in the same 320×568 window,
// measured the same way). The list is built untimed; then one step a person
// takes is timed, from the step to the window painted with its result:
//
//     bench_lists feed N           a page of 20 posts appended to the Pelmo feed holding N
//     bench_lists feed-memory N    the resident memory each of 25 pages of 20 keeps,
//                                  appended to the feed from N posts on
//     bench_lists chat N           a chat opened with N unread messages in the store
//     bench_lists history N        one pull of 20 older messages with N loaded
//     bench_lists contacts N       contacts shown with N buddies and N member records
//     bench_lists conversations N  the conversation list shown with N conversations
//     bench_lists wheel N          one wheel notch over the merchant list holding N
//                                  (the median of 15 notches)
//
// It prints "list ms=<time>" ("list kib=<per page>" for feed-memory), or
// "failed <why>". The back end is a FakeBackend on a thread of its own, so
// that serving the answers is no part of the app's time.

#include "AppProcess.h"
#include "ListBench.h"
#include "support/AppHarness.h"
#include "support/FakeBackend.h"
#include "support/FixtureLogin.h"

#include "app/BVBaseViewController.h"
#include "chat/ChatViewController.h"
#include "chat/unopened/ChatListViewController.h"
#include "chat/unopened/ContactsViewController.h"
#include "commerce/BusinessListViewController.h"
#include "commerce/BusinessList_list.h"
#include "feed/PelmoForumViewController.h"
#include "kits/Kits.h"
#include "kits/LocalMessageStore.h"
#include "kits/LocalMessagingKit.h"
#include "net/BVNetworkHandler.h"
#include "platform/Clock.h"
#include "platform/CurrentMember.h"
#include "platform/ImageLoader.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/TableView.h"
#include "platform/Window.h"
#include "shell/KorvelApplication.h"

#include <QApplication>
#include <QScrollBar>
#include <QStandardPaths>
#include <QThread>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

const QString kFeedPath = QStringLiteral("/app/new/member/getFromuList.html");
const QString kMemberListPath = QStringLiteral("/app/member/allMemberList.html");
const QString kMerchantPath = QStringLiteral("/app/new/business/findMainBusinessList.html");
const QString kPartner = QStringLiteral("korvel10002");
constexpr int kFeedMemoryPages = 25;

// The fake back end on a thread of its own: its answers are written while the
// app's thread goes on with its work, as a real server's would be.
class ServerThread
{
public:
    ServerThread()
    {
        m_context.moveToThread(&m_thread);
        m_thread.start();
        run([this] {
            m_backend = new FakeBackend;
            m_started = m_backend->start();
            m_base = m_backend->baseUrl();
        });
    }
    ~ServerThread()
    {
        run([this] { delete m_backend; });
        m_thread.quit();
        m_thread.wait();
    }
    bool started() const { return m_started; }
    QString baseUrl() const { return m_base; }
    void setAnswer(const QString &path, const QVariant &json)
    {
        run([this, path, json] { m_backend->setAnswer(path, json); });
    }

private:
    void run(std::function<void()> work)
    {
        QMetaObject::invokeMethod(&m_context, std::move(work), Qt::BlockingQueuedConnection);
    }
    QThread m_thread;
    QObject m_context;
    FakeBackend *m_backend = nullptr;
    bool m_started = false;
    QString m_base;
};

// The app's main-thread work until pred() holds: events, answers and the
// virtual clock's due work, without waiting on a timer.
bool spinUntil(const std::function<bool()> &pred, int timeoutMs = 600000)
{
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        Clock::advance(0);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return true;
}

void paint()
{
    Window::shared().repaint();
}

NavigationController *rootNavigation()
{
    return qobject_cast<NavigationController *>(Window::shared().rootViewController());
}

QVariantMap ok(const QVariant &data)
{
    return {{"status", 1}, {"msg", "ok"}, {"data", data}};
}

// Posts shaped as the back end's feed answers them, with the fixture's pictures.
QVariantList posts(const QString &base, int from, int count)
{
    QVariantList rows;
    for (int i = from; i < from + count; ++i) {
        QStringList imgs;
        for (int k = 0; k < 1 + i % 3; ++k)
            imgs << QStringLiteral("%1/pictures/post_%2.png")
                        .arg(base)
                        .arg((i + k) % 10 + 1, 2, 10, QChar('0'));
        const int member = 10001 + i % 6;
        rows.append(
            QVariantMap{{"id", 100000 + i},
                        {"member", member},
                        {"memberId", member},
                        {"nickname", QStringLiteral("会员%1").arg(member)},
                        {"headimg", QStringLiteral("%1/pictures/avatar_%2.png").arg(base).arg(member)},
                        {"gender", i % 2},
                        {"content", QStringLiteral("第%1条Pelmo：周末去婺江边走走，风景很好。").arg(i + 1)},
                        {"create_date", AppHarness::kStartMSecs - qint64(i) * 60000},
                        {"imgs", imgs.join(',')},
                        {"img1", imgs.value(0)},
                        {"img2", imgs.value(1)},
                        {"img3", imgs.value(2)},
                        {"img4", QString()},
                        {"imgisnum", imgs.size()},
                        {"fromu_imgs", imgs.join(',')},
                        {"fromu_simgs", imgs.join(',')},
                        {"love", i % 9},
                        {"tread", i % 3},
                        {"reply", i % 5},
                        {"gift", i % 4},
                        {"appointments", i % 7 == 0 ? 1 : 0}});
    }
    return rows;
}

QVariantMap feedPage(const QVariantList &rows)
{
    return ok(QVariantMap{{"fromuList", QVariantMap{{"total", rows.size()}, {"rows", rows}}}});
}

// Member records as the member list answers them; every third a relation of each kind.
QVariantList memberRecords(const QString &base, int count)
{
    QVariantList records;
    for (int i = 0; i < count; ++i) {
        const int relation = i % 3;
        records.append(
            QVariantMap{{"id", 20000 + i},
                        {"name", QStringLiteral("会员%1").arg(i)},
                        {"headImg", QStringLiteral("%1/pictures/avatar_%2.png").arg(base).arg(10001 + i % 6)},
                        {"phone", QStringLiteral("139%1").arg(20000000 + i)},
                        {"attention", relation != 2 ? QVariant("1") : QVariant::fromValue(nullptr)},
                        {"for_attention", relation != 1 ? QVariant("1") : QVariant::fromValue(nullptr)}});
    }
    return records;
}

QString userNameOf(int i)
{
    return QStringLiteral("korvel%1").arg(20000 + i);
}

ChatMessage textMessage(const QString &owner, const QString &from, const QString &chatter, int i,
                        qint64 timestamp, bool read)
{
    ChatMessage m;
    m.messageId = QStringLiteral("b%1x%2").arg(chatter).arg(i);
    m.from = from;
    m.to = from == owner ? chatter : owner;
    m.chatter = chatter;
    m.isRead = read;
    m.deliveryState = ChatMessage::Delivered;
    m.timestamp = timestamp;
    ChatMessage::Body b;
    b.kind = ChatMessage::Text;
    b.text = QStringLiteral("第%1条消息，晚上一起去吃饭吗[):]").arg(i + 1);
    m.bodies << b;
    return m;
}

// The messaging client's store as a member who has used it leaves it, written
// in one go before the launch reads it.
bool fillStore(const std::function<void(LocalMessageStore &, const QString &owner)> &fill)
{
    LocalMessageStore store(LocalMessagingKit::storageDirectory());
    if (!store.isOpen())
        return false;
    fill(store, QStringLiteral("korvel") + CurrentMember::id());
    // The login made the client read the account already: the launch makes a
    // new one, which reads it as the next start would.
    Kits::reset();
    return true;
}

struct Bench
{
    AppHarness harness;
    ServerThread server;
    QString base;

    QString boot()
    {
        if (!server.started())
            return QStringLiteral("the local back end cannot listen");
        base = server.baseUrl();
        Settings::instance().set("baseUrl", base);
        const QString login = FixtureLogin::store(FixtureLogin::answer(nullptr, base));
        if (!login.isEmpty())
            return login;
        Preferences::standardUserDefaults().setObject(QStringLiteral("1"), "wanshan");
        return {};
    }
    void launch()
    {
        harness.boot();
        harness.settleLaunch();
        harness.advance(1000);
    }
    template <typename T> T *push(T *screen)
    {
        rootNavigation()->pushViewController(screen, false);
        return screen;
    }
};

// --- The figures --------------------------------------------------------------------

PelmoForumViewController *openFeed(Bench &b, int n)
{
    b.server.setAnswer(kFeedPath, feedPage(posts(b.base, 0, n)));
    b.launch();
    BVBaseViewController::postTabbar(new PelmoForumViewController);
    PelmoForumViewController *feed = nullptr;
    const bool loaded = spinUntil([&] {
        feed = qobject_cast<PelmoForumViewController *>(b.harness.topScreen());
        return feed && feed->tableView() && feed->tableView()->numberOfRowsInSection(0) == n &&
               BVNetworkHandler::sharedInstance().networkItems().isEmpty();
    });
    if (!loaded)
        return nullptr;
    // Every picture the built rows show has come, so what follows measures the page alone.
    QStringList pictures;
    const QVariantList rows = posts(b.base, 0, n);
    for (const IndexPath &path : feed->tableView()->indexPathsForBuiltRows()) {
        const QVariantMap r = rows.value(path.row).toMap();
        pictures << r.value("imgs").toString().split(',') << r.value("headimg").toString();
    }
    pictures.removeDuplicates();
    spinUntil(
        [&] {
            return std::all_of(pictures.cbegin(), pictures.cend(), [](const QString &address) {
                return !ImageLoader::shared().cachedImage(ImageLoader::urlFromString(address)).isNull();
            });
        },
        30000);
    b.harness.advance(1000);
    paint();
    return feed;
}

// The feed scrolled to its end and painted, as a member is when the next page comes.
void scrollToEnd(PelmoForumViewController *feed)
{
    TableView *table = feed->tableView();
    table->setContentOffset(table->contentHeight(), false);
    paint();
}

// One page of 20 from the back end, appended and painted; false when it did not come.
bool appendPage(Bench &b, PelmoForumViewController *feed, int from)
{
    b.server.setAnswer(kFeedPath, feedPage(posts(b.base, from, 20)));
    const int rows = feed->tableView()->numberOfRowsInSection(0);
    feed->pullUpToAddMore();
    if (!spinUntil([&] { return feed->tableView()->numberOfRowsInSection(0) == rows + 20; }))
        return false;
    paint();
    return true;
}

double feedPageMs(Bench &b, int n)
{
    PelmoForumViewController *feed = openFeed(b, n);
    if (!feed)
        BenchReport::failAndLeave("the feed did not load its posts");
    scrollToEnd(feed);
    QElapsedTimer t;
    t.start();
    if (!appendPage(b, feed, n))
        BenchReport::failAndLeave("the page did not come");
    return ListBench::msSince(t);
}

double feedMemoryKibPerPage(Bench &b, int n)
{
    PelmoForumViewController *feed = openFeed(b, n);
    if (!feed)
        BenchReport::failAndLeave("the feed did not load its posts");
    // One page first, so the pictures and the page's own machinery are made once.
    scrollToEnd(feed);
    if (!appendPage(b, feed, n))
        BenchReport::failAndLeave("the page did not come");
    b.harness.advance(1000);
    const long before = ListBench::residentKib();
    for (int page = 1; page <= kFeedMemoryPages; ++page) {
        scrollToEnd(feed);
        if (!appendPage(b, feed, n + 20 * page))
            BenchReport::failAndLeave("a page did not come");
        b.harness.advance(100);
    }
    b.harness.advance(1000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return double(ListBench::residentKib() - before) / kFeedMemoryPages;
}

double chatOpenMs(Bench &b, int n)
{
    const qint64 newest = AppHarness::kStartMSecs - 60000;
    if (!fillStore([&](LocalMessageStore &store, const QString &owner) {
            store.saveConversation(owner, {kPartner, false});
            QList<ChatMessage> messages;
            for (int i = 0; i < n; ++i)
                messages << textMessage(owner, kPartner, kPartner, i, newest - qint64(n - i) * 61000, false);
            store.saveMessages(owner, messages);
        }))
        BenchReport::failAndLeave("the messaging store cannot be written");
    b.launch();
    if (Kits::messaging().conversation(kPartner, false).unreadCount != n)
        BenchReport::failAndLeave("the messages are not in the store");
    QElapsedTimer t;
    t.start();
    auto *chat = b.push(new ChatViewController(kPartner, false));
    if (!spinUntil([&] { return chat->tableView() && chat->tableView()->numberOfRowsInSection(0) > 0; }))
        BenchReport::failAndLeave("the chat showed no rows");
    paint();
    return ListBench::msSince(t);
}

double historyPullMs(Bench &b, int n)
{
    const qint64 newest = AppHarness::kStartMSecs - 60000;
    const int total = n + ChatViewController::kPageSize;
    if (!fillStore([&](LocalMessageStore &store, const QString &owner) {
            store.saveConversation(owner, {kPartner, false});
            QList<ChatMessage> messages;
            for (int i = 0; i < total; ++i)
                messages << textMessage(owner, i % 2 ? owner : kPartner, kPartner, i,
                                        newest - qint64(total - i) * 61000, true);
            store.saveMessages(owner, messages);
        }))
        BenchReport::failAndLeave("the messaging store cannot be written");
    b.launch();
    auto *chat = b.push(new ChatViewController(kPartner, false));
    auto loaded = [chat] { return chat->dataSource().size(); };
    if (!spinUntil([&] { return loaded() > 0; }))
        BenchReport::failAndLeave("the chat showed no rows");
    // Pulled page after page until N are loaded, as a person reading back would.
    while (loaded() < 2 * n) {
        const auto before = loaded();
        chat->tableView()->setContentOffset(0, false);
        chat->loadMoreMessages();
        if (!spinUntil([&] { return loaded() > before; }))
            BenchReport::failAndLeave("a pull brought nothing");
    }
    chat->tableView()->setContentOffset(0, false);
    b.harness.advance(1000);
    paint();
    const auto before = loaded();
    QElapsedTimer t;
    t.start();
    chat->loadMoreMessages();
    if (!spinUntil([&] { return loaded() > before; }))
        BenchReport::failAndLeave("the pull brought nothing");
    paint();
    return ListBench::msSince(t);
}

double contactsMs(Bench &b, int n)
{
    b.server.setAnswer(kMemberListPath, ok(memberRecords(b.base, n)));
    b.launch();
    QList<ChatBuddy> buddies;
    for (int i = 0; i < n; ++i)
        buddies.append({userNameOf(i), ChatBuddy::Both, false});
    dynamic_cast<LocalMessagingKit &>(Kits::messaging()).setBuddies(buddies);
    b.harness.advance(0);
    QElapsedTimer t;
    t.start();
    auto *contacts = b.push(new ContactsViewController);
    if (!spinUntil([&] {
            return contacts->tableView() && contacts->tableView()->numberOfRowsInSection(1) == n &&
                   BVNetworkHandler::sharedInstance().networkItems().isEmpty();
        }))
        BenchReport::failAndLeave("the contacts did not show");
    paint();
    return ListBench::msSince(t);
}

double conversationsMs(Bench &b, int n)
{
    const qint64 newest = AppHarness::kStartMSecs - 60000;
    if (!fillStore([&](LocalMessageStore &store, const QString &owner) {
            QList<ChatMessage> messages;
            store.inTransaction([&] {
                for (int i = 0; i < n; ++i)
                    store.saveConversation(owner, {userNameOf(i), false});
                return true;
            });
            for (int i = 0; i < n; ++i)
                messages << textMessage(owner, userNameOf(i), userNameOf(i), i, newest - qint64(n - i) * 1000,
                                        i % 4 == 0);
            store.saveMessages(owner, messages);
        }))
        BenchReport::failAndLeave("the messaging store cannot be written");
    b.server.setAnswer(kMemberListPath, ok(memberRecords(b.base, n)));
    b.launch();
    // Every other partner a buddy (a friend row); the others under their relation.
    QList<ChatBuddy> buddies;
    for (int i = 0; i < n; i += 2)
        buddies.append({userNameOf(i), ChatBuddy::Both, false});
    dynamic_cast<LocalMessagingKit &>(Kits::messaging()).setBuddies(buddies);
    b.harness.advance(0);
    const int rows = 5 + int(buddies.size());
    QElapsedTimer t;
    t.start();
    auto *list = b.push(new ChatListViewController);
    if (!spinUntil([&] {
            return list->resultDataAry().size() == rows && list->tableView() &&
                   list->tableView()->numberOfRowsInSection(0) == rows &&
                   BVNetworkHandler::sharedInstance().networkItems().isEmpty();
        }))
        BenchReport::failAndLeave("the conversations did not show");
    paint();
    return ListBench::msSince(t);
}

QVariantList merchants(const QString &base, int count)
{
    QVariantList rows;
    for (int i = 0; i < count; ++i)
        rows.append(QVariantMap{
            {"id", 5000 + i},
            {"name", QStringLiteral("商家%1号店").arg(i)},
            {"title", QStringLiteral("现磨豆腐花，老街的味道")},
            {"smallPhoto",
             QStringLiteral("%1/pictures/shop_%2.png").arg(base).arg(i % 14 + 1, 2, 10, QChar('0'))},
            {"memberNum", 87 + i % 50},
            {"activityName", i % 4 == 0 ? QStringLiteral("早餐打卡摇一摇") : QString()},
            {"distance", 300 + i},
            {"lat", 29.06},
            {"lng", 119.39},
            {"parentArea", QStringLiteral("金华市")},
            {"area", QStringLiteral("婺城区")},
            {"type", 1}});
    return rows;
}

double wheelNotchMs(Bench &b, int n)
{
    b.server.setAnswer(kMerchantPath, ok(QVariantMap{{"list", merchants(b.base, n)}}));
    b.launch();
    auto *screen = new BusinessListViewController;
    screen->setTypeStr(QStringLiteral("near"));
    screen->setTitleStr(QStringLiteral("附近商家"));
    b.push(screen);
    TableView *table = nullptr;
    if (!spinUntil([&] {
            table = screen->list() ? screen->list()->tableview() : nullptr;
            return table && table->numberOfRowsInSection(0) == n &&
                   BVNetworkHandler::sharedInstance().networkItems().isEmpty();
        }))
        BenchReport::failAndLeave("the merchants did not show");
    b.harness.advance(1000);
    // In the middle of the list, where a notch either way has rows to show.
    table->setContentOffset(table->contentHeight() / 2, false);
    b.harness.advance(0);
    paint();
    QWindow *window = Window::shared().windowHandle();
    const QPoint at = table->viewport()->mapTo(&Window::shared(), table->viewport()->rect().center());
    return ListBench::medianWheelNotchMs(
        window, at, [&] { return table->contentOffset(); },
        [&] {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            paint();
        });
}

} // namespace

int main(int argc, char *argv[])
{
    const QByteArray figure = argc > 1 ? argv[1] : "";
    const int n = argc > 2 ? QByteArray(argv[2]).toInt() : 0;
    if (n <= 0) {
        std::fprintf(stderr, "bench_lists: feed|feed-memory|chat|history|contacts|conversations|wheel N\n");
        return 2;
    }
    const auto app = AppProcess::start(argc, argv);

    auto bench = std::make_unique<Bench>();
    const QString why = bench->boot();
    if (!why.isEmpty())
        BenchReport::failAndLeave(qPrintable(why));
    const std::pair<const char *, double (*)(Bench &, int)> figures[] = {
        {"feed", feedPageMs},     {"feed-memory", feedMemoryKibPerPage},
        {"chat", chatOpenMs},     {"history", historyPullMs},
        {"contacts", contactsMs}, {"conversations", conversationsMs},
        {"wheel", wheelNotchMs}};
    for (const auto &[name, measure] : figures) {
        if (figure != name)
            continue;
        const double value = measure(*bench, n);
        ListBench::report(figure == "feed-memory" ? "kib" : "ms", value);
    }
    BenchReport::failAndLeave("no such figure");
}
