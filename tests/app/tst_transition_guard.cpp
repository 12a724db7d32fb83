// A screen that has just appeared takes no stray tap. Screens appear at once,
// so the second tap of a quick double tap lands on whatever the new screen has
// at that point. Every opener below is tapped twice at one window point
// (through the window, whatever lies there, not a named widget), as a finger
// does 150 ms apart, as a mouse's double click does, and as a touch screen
// does: the second tap is taken by nobody (no purchase, follow or unfollow
// reaches the back end and the screens are the ones a single tap gives), and a
// deliberate tap at the same point once the transition is over acts.

#include "feed/FeedSteps.h"
#include "home/HomeSteps.h"
#include "support/Scene.h"
#include "support/TestMain.h"
#include "support/WindowPointer.h"

#include "account/LoginViewController.h"
#include "account/PhotoBrowser.h"
#include "app/DropList.h"
#include "app/ShareView.h"
#include "app/ZTPopView.h"
#include "commerce/ConfirmPayViewController.h"
#include "commerce/PackageDetailViewController.h"
#include "feed/GiftsView.h"
#include "feed/PQModel.h"
#include "feed/PQTextViewController.h"
#include "feed/ReportView.h"
#include "home/MoreRankingViewController.h"
#include "home/TaskCenterViewController.h"
#include "kits/LocalOfferWallPanel.h"
#include "platform/ActionSheet.h"
#include "platform/Clock.h"
#include "platform/GestureRecognizer.h"
#include "platform/ProgressHud.h"
#include "platform/Toast.h"
#include "platform/TransitionGuard.h"

#include <QAbstractButton>
#include <QJsonDocument>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <functional>

using namespace homesteps;

namespace {

const QString kPayPath = QStringLiteral("/app/pay/directPay.html");
const QString kFollowPath = QStringLiteral("/app/new/member/attentionMember.html");
const QString kUnfollowMerchantPath = QStringLiteral("/app/member/unAttentionBusiness.html");
const QString kMerchantPath = QStringLiteral("/app/business/businessDetails.html");

// The first tap, and the stray second one a double tap brings.
constexpr qint64 kSecondTapMs = 150;

// The fixture member at home, with coins for a package.
struct World : HomeApp
{
    World()
    {
        boot();
        prefs().setObject(QStringLiteral("128600"), "VEKCURRENCY");
    }

    // Every answer sent so far has landed, as a quick back end's do.
    void answered()
    {
        letRequestsArrive();
        waitIdle();
        h.processEvents();
    }
    // Opens a screen and lets it settle: its answers in, its transition long over.
    template <typename T> T *open(T *screen)
    {
        push(screen);
        answered();
        settle();
        return screen;
    }
    // A post of three pictures, by another member.
    PQTextViewController *openPost()
    {
        const PQModel post = PQModel::pqModel(feed::listedPostRow(fb, 501));
        auto *detail = new PQTextViewController;
        detail->setPqItem(post);
        detail->setPqId(post.pqId());
        return open(detail);
    }
    PackageDetailViewController *openPackage()
    {
        auto *package = new PackageDetailViewController;
        package->setDic({{"name", "双人下午茶套餐"}, {"price", "10"}, {"business", "202"}});
        package->setBusinessName(QStringLiteral("小城咖啡"));
        return open(package);
    }
    // The window point of the middle of a widget, or of a point inside it.
    static QPoint at(const QWidget *w, QPoint local = QPoint(-1, -1))
    {
        return w ? WindowPointer::inWindow(w, local) : QPoint(-1, -1);
    }
};

// A plain screen with one button in the middle that counts its clicks.
struct CountingScreen
{
    ViewController *screen = new ViewController;
    QPushButton *button = nullptr;
    int clicks = 0;

    CountingScreen()
    {
        button = new QPushButton(QStringLiteral("送出"), screen->view());
        button->setObjectName(QStringLiteral("countingButton"));
        button->setGeometry(60, 200, 200, 44);
        QObject::connect(button, &QPushButton::clicked, button, [this] { ++clicks; });
    }
    QPoint at() const { return WindowPointer::inWindow(button); }
};

Scene scene(const World &w)
{
    Scene s;
    s.note(w.h.screens());
    for (ViewController *vc : w.h.screens())
        if (auto *menu = qobject_cast<ZYMenuController *>(vc);
            menu && menu->state() != DrawerGeometry::Closed)
            s.overlays.append(QStringLiteral("drawer"));
    for (AlertView *a : w.h.alerts())
        s.overlays.append(QStringLiteral("alert %1|%2").arg(a->title(), a->message()));
    for (ActionSheet *sheet : ActionSheet::visibleSheets())
        s.overlays.append(QStringLiteral("sheet %1").arg(sheet->buttonTitles().join(QLatin1Char('/'))));
    // A pop-up list counts as open while its rows show: it folds them away before it goes.
    for (ZTPopView *pop : Window::shared().findChildren<ZTPopView *>())
        if (pop->isVisible() && pop->showTableView()->height() > 0)
            s.overlays.append(QStringLiteral("pop-up list"));
    for (DropList *drop : Window::shared().findChildren<DropList *>())
        if (drop->isVisible())
            s.overlays.append(QStringLiteral("drop-down list"));
    // The panels and pickers over a screen, and the photo viewer.
    for (QWidget *panel : Window::shared().findChildren<QWidget *>())
        if (panel->isVisible() && (qobject_cast<PhotoBrowser *>(panel) || qobject_cast<ShareView *>(panel) ||
                                   qobject_cast<ReportView *>(panel) || qobject_cast<GiftsView *>(panel) ||
                                   qobject_cast<LocalOfferWallPanel *>(panel)))
            s.overlays.append(QString::fromLatin1(panel->metaObject()->className()));
    s.operations = w.operations();
    return s;
}

struct Row
{
    const char *name;
    // Opens the screen of the first tap; returns the window point both taps go to.
    std::function<QPoint(World &)> open;
    // What the content the first tap brings has at that point: what a second
    // tap taken would reach.
    QString target;
    // A request a second tap taken would send; empty where it changes screens only.
    QString path;
};

const QList<Row> &rows()
{
    static const QList<Row> table{
        {"package page: Vek币全额支付 over 确认支付's 立即支付",
         [](World &w) {
             w.openPackage();
             // Its upper part: the confirm screen's pay button lies there.
             return World::at(w.find("payBtn"), QPoint(w.find("payBtn")->width() / 2, 8));
         },
         QStringLiteral("immediateClick"), kPayPath},
        {"确认支付's back over the package page's back",
         [](World &w) {
             PackageDetailViewController *package = w.openPackage();
             auto *confirm = new ConfirmPayViewController;
             confirm->setBusinessName(QStringLiteral("小城咖啡"));
             confirm->setDic(package->dic());
             w.open(confirm);
             return World::at(w.find("leftButton"));
         },
         QStringLiteral("leftButton"),
         {}},
        {"a row of 更多排名 over the member page's 关注此人",
         [](World &w) {
             QVariantList ranked;
             for (int k = 0; k < 12; ++k)
                 ranked.append(QVariantMap{{"id", k},
                                           {"memberId", 10002},
                                           {"memberName", QStringLiteral("排名%1").arg(k)},
                                           {"img1", ""},
                                           {"love", 100 - k},
                                           {"createDate", "2026-01-02 03:04:05"}});
             auto *more = new MoreRankingViewController;
             more->setTitleStr(QStringLiteral("爱心周榜"));
             more->setType(QStringLiteral("0"));
             more->setArr(ranked);
             w.open(more);
             return QPoint(56, 544);
         },
         QStringLiteral("bottomButton0"), kFollowPath},
        {"a merchant-list row over the merchant page's 取消关注",
         [](World &w) {
             // Every merchant is one the member follows: the button unfollows.
             QVariantMap answer = QJsonDocument::fromJson(w.fb.answerFor(kMerchantPath)).toVariant().toMap();
             QVariantMap data = answer.value("data").toMap();
             data.insert("attention", 0);
             answer.insert("data", data);
             w.fb.setAnswer(kMerchantPath, answer);
             w.tap("tile2");
             w.answered();
             w.settle();
             return QPoint(160, 542);
         },
         QStringLiteral("followButton"), kUnfollowMerchantPath},
        {"a home tile over a merchant-list row",
         [](World &w) { return World::at(w.find("tile2")); },
         QStringLiteral("businessTable"),
         {}},
        {"切换城市 over the city chooser's back (a modal screen)",
         [](World &w) { return World::at(w.find("leftButton")); },
         QStringLiteral("leftButton"),
         {}},
        {"the city chooser's back over 切换城市 (a modal screen's dismissal)",
         [](World &w) {
             w.tap("leftButton");
             w.answered();
             w.settle();
             return World::at(w.find("leftButton"));
         },
         QStringLiteral("leftButton"),
         {}},
        {"a tab over the same tab of the new tab's screen",
         [](World &w) { return World::at(w.find("tabItem2")); },
         QStringLiteral("tabItem2"),
         {}},
        {"登录 over the alert's OK",
         [](World &w) {
             w.open(new LoginViewController);
             // Its lower edge: the refusal's OK lies there.
             QWidget *login = w.find("loginButton");
             return World::at(login, QPoint(login->width() / 2, login->height() - 1));
         },
         QStringLiteral("alertButton0"),
         {}},
        {"a picture of a post over the photo viewer it opens",
         [](World &w) {
             w.openPost();
             return World::at(w.find("pictureButton0"));
         },
         QStringLiteral("photoViewer"),
         {}},
        {"举报's 取消 over the post's 分享",
         [](World &w) {
             w.openPost();
             w.tap("reportButton");
             w.answered();
             w.settle();
             return World::at(w.find("reportCancel"));
         },
         QStringLiteral("shareButton"),
         {}},
        {"the drawer button over itself, the drawer open",
         [](World &w) { return World::at(w.find("rightButton")); },
         QStringLiteral("rightButton"),
         {}},
        {"the task centre's share panel over the quiz",
         [](World &w) {
             BVBaseViewController::postTabbar(new TaskCenterViewController);
             w.answered();
             w.settle();
             w.tap("task603");
             w.answered();
             w.settle();
             return World::at(w.find("task403"));
         },
         QStringLiteral("task403"),
         {}},
        {"a filter of the merchant list over its pop-up list",
         [](World &w) {
             w.tap("tile2");
             w.answered();
             w.settle();
             return World::at(w.find("categorySegment"));
         },
         QStringLiteral("popViewBackdrop"),
         {}},
    };
    return table;
}

enum class Way
{
    Finger, // two taps 150 ms apart
    Mouse,  // a real mouse's double click: the second press comes with a double click
    Touch,  // a touch screen's two taps
};

// Counts the double clicks the platform hands the window (seen before the guard).
class DoubleClicks : public QObject
{
public:
    DoubleClicks() { qApp->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick && watched == Window::shared().windowHandle())
            ++count;
        return false;
    }
};

class Fingers
{
public:
    explicit Fingers(Way way) : m_way(way) {}

    // The first tap, or the second of a double tap.
    void tap(QPoint at, bool second)
    {
        switch (m_way) {
        case Way::Finger:
            WindowPointer::tap(at);
            break;
        case Way::Mouse:
            mouseClick(at, second);
            break;
        case Way::Touch:
            touch(at);
            break;
        }
    }

private:
    // As the platform reports a mouse: the second click's press within the
    // double-click interval of the first, so the window gets a double click too.
    void mouseClick(QPoint at, bool second)
    {
        QWindow *window = WindowPointer::handle();
        if (!second)
            m_base = QTest::lastMouseTimestamp + 10000;
        const int t = m_base + (second ? int(kSecondTapMs) : 0);
        const QPointF global = window->mapToGlobal(QPointF(at));
        qt_handleMouseEvent(window, QPointF(at), global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, Qt::NoModifier, t);
        qt_handleMouseEvent(window, QPointF(at), global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, Qt::NoModifier, t + 40);
        // Later presses are not part of this double click.
        QTest::lastMouseTimestamp = t + 40 + QTest::mouseDoubleClickInterval;
        QCoreApplication::processEvents();
    }
    void touch(QPoint at)
    {
        static QPointingDevice *screen = QTest::createTouchDevice();
        QWindow *window = WindowPointer::handle();
        QTest::touchEvent(window, screen).press(0, at, window);
        QTest::touchEvent(window, screen).release(0, at, window);
        QCoreApplication::processEvents();
    }

    Way m_way;
    int m_base = 0;
};

} // namespace

class TransitionGuardTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aStrayTapIsTakenByNobody_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("way");
        for (int i = 0; i < rows().size(); ++i) {
            QTest::addRow("%s, a finger", rows().at(i).name) << i << int(Way::Finger);
            QTest::addRow("%s, a mouse's double click", rows().at(i).name) << i << int(Way::Mouse);
            QTest::addRow("%s, a touch screen", rows().at(i).name) << i << int(Way::Touch);
        }
    }
    void aStrayTapIsTakenByNobody()
    {
        QFETCH(int, row);
        QFETCH(int, way);
        const Row &r = rows().at(row);
        World w;
        const QPoint at = r.open(w);
        QVERIFY2(Window::shared().rect().contains(at), "the way to the opener");
        QVERIFY(!TransitionGuard::isActive());
        const Scene before = scene(w);
        Fingers fingers{Way(way)};
        DoubleClicks doubleClicks;

        fingers.tap(at, false);
        // The new screen's answers land before the second tap, as from a quick back end.
        w.answered();
        w.h.advance(kSecondTapMs);
        w.answered();
        const Scene once = scene(w);
        QVERIFY2(once != before, qPrintable("the first tap acts: " + once.describe()));
        QWidget *target = w.h.find(r.target);
        QVERIFY2(target && WindowPointer::reaches(target, at),
                 qPrintable(QStringLiteral("a second tap at (%1, %2) would reach %3")
                                .arg(at.x())
                                .arg(at.y())
                                .arg(r.target)));
        fingers.tap(at, true);
        if (Way(way) == Way::Mouse)
            QCOMPARE(doubleClicks.count, 1);
        w.answered();
        // To the end of the transition: what a second tap taken would have done has been done.
        w.h.advance(TransitionGuard::kDurationMs - kSecondTapMs);
        w.answered();
        const Scene twice = scene(w);
        QVERIFY2(twice == once, qPrintable("once: " + once.describe() + "\ntwice: " + twice.describe()));
        if (!r.path.isEmpty())
            QCOMPARE(int(w.fb.requestsFor(r.path).size()), 0);
        // Nothing is left half pressed by the touch that was swallowed.
        if (auto *button = qobject_cast<QAbstractButton *>(target))
            QVERIFY(!button->isDown());

        // The transition over, a deliberate tap at the same point acts.
        QVERIFY(!TransitionGuard::isActive());
        fingers.tap(at, false);
        w.answered();
        w.h.advance(400);
        w.answered();
        const Scene acted = scene(w);
        QVERIFY2(acted != twice, qPrintable("a deliberate tap acts: " + acted.describe()));
        if (!r.path.isEmpty())
            QCOMPARE(int(w.fb.requestsFor(r.path).size()), 1);
    }

    // Every kind of screen change starts the guard, wherever it comes from;
    // what changes no screen, or a screen not on the window, starts nothing.
    void everyScreenChangeStartsTheGuard()
    {
        World w;
        NavigationController *nav = w.nav();
        auto starts = [&](const char *what, const std::function<void()> &change) {
            w.h.advance(TransitionGuard::kDurationMs);
            if (TransitionGuard::isActive())
                return QStringLiteral("%1: the last change was not over").arg(QLatin1String(what));
            change();
            return TransitionGuard::isActive() &&
                           TransitionGuard::remainingMs() == TransitionGuard::kDurationMs
                       ? QString()
                       : QStringLiteral("%1 started no transition").arg(QLatin1String(what));
        };
        QStringList missed;
        auto check = [&](const char *what, const std::function<void()> &change) {
            const QString problem = starts(what, change);
            if (!problem.isEmpty())
                missed.append(problem);
        };
        ViewController *pushed = nullptr;
        check("a push", [&] { nav->pushViewController(pushed = new ViewController, true); });
        check("a pop", [&] { nav->popViewControllerAnimated(true); });
        nav->pushViewController(new ViewController, false);
        nav->pushViewController(new ViewController, false);
        check("a pop to the root", [&] { nav->popToRootViewControllerAnimated(true); });
        check("a new stack", [&] {
            nav->setViewControllers({nav->rootViewController(), new ViewController}, false);
        });
        nav->popToRootViewControllerAnimated(false);
        ViewController *modal = nullptr;
        check("a modal screen", [&] { w.top()->presentViewController(modal = new ViewController, true); });
        check("its dismissal", [&] { modal->dismissViewController(true); });
        AlertView *alert = nullptr;
        check("an alert",
              [&] { alert = AlertView::show(QStringLiteral("温馨提示"), QStringLiteral("m"), "OK"); });
        alert->dismissWithClickedButtonIndex(0);
        ActionSheet *sheet = nullptr;
        check("an action sheet", [&] {
            sheet = new ActionSheet(QString(), QStringLiteral("取消"), QString(), {QStringLiteral("拍照")});
            sheet->showInWindow();
        });
        sheet->dismissWithClickedButtonIndex(0);
        QWidget *page = w.home()->view();
        auto *pop = new ZTPopView(QRect(0, 80, 80, 300), page);
        pop->addToView(page);
        pop->setDataSourceAry({QVariantMap{{"name", "美食"}}}, QStringLiteral("name"));
        check("a pop-up list", [&] { pop->showPopView(); });
        pop->hide();
        auto *drop = new DropList(QRect(100, 210, 210, 200), page);
        drop->hide();
        check("a drop-down list", [&] { drop->show(); });
        drop->hide();
        auto *overlay = new QWidget;
        check("an overlay", [&] { Window::shared().addOverlay(overlay); });
        check("its going", [&] { overlay->hide(); });
        auto *share = new ShareView(page->rect(), page);
        share->hide();
        check("a panel over a screen", [&] { share->showShareView(); });
        check("its closing", [&] { share->tapClick(); });
        auto *menu = qobject_cast<ZYMenuController *>(nav->rootViewController());
        check("the drawer opening", [&] { menu->showRightViewController(true); });
        check("the drawer closing", [&] { menu->showRootViewController(true); });
        check("a tab", [&] { w.find<QPushButton>(QStringLiteral("tabItem2"))->click(); });
        check("a new root", [&] { Window::shared().setRootViewController(new ViewController); });
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QStringLiteral("; "))));

        // Off the window a navigation controller's stack changes nothing a finger can touch.
        w.h.advance(TransitionGuard::kDurationMs);
        auto *offWindow = new NavigationController(new ViewController);
        offWindow->pushViewController(new ViewController, true);
        QVERIFY(!TransitionGuard::isActive());
        offWindow->dispose();
        // Nor does a toast or the loading indicator, which take no part in what a person presses.
        Toast::show(QStringLiteral("已收藏"), Toast::Look{}, 130, 2000);
        ProgressHud *hud = ProgressHud::showHUDAddedTo(&Window::shared(), true);
        QVERIFY(!TransitionGuard::isActive());
        hud->hide(false);
        QVERIFY(!TransitionGuard::isActive());
        // Nor a panel shown or hidden with the screen it lies on: the screen's change says so.
        auto *screen = new ViewController;
        auto *panel = new ShareView(QRect(0, 0, 320, 500), screen->view());
        panel->showShareView();
        QVERIFY(!TransitionGuard::isActive());
        Window::shared().topViewController()->presentViewController(screen, false);
        w.h.advance(TransitionGuard::kDurationMs);
        screen->view()->hide();
        QVERIFY(!TransitionGuard::isActive());
        screen->view()->show();
        QVERIFY(!TransitionGuard::isActive());
    }

    // The running app measures the transition on a clock that only moves
    // forward: a wall clock set back a minute (by the person, or a time
    // server) holds the window shut no longer than the transition.
    void aWallClockSetBackHoldsNoTap()
    {
        World w;
        CountingScreen s;
        // Real time, on stand-ins for the system's clocks that this test moves.
        qint64 wall = Clock::currentMSecsSinceEpoch();
        qint64 monotonic = 5'000'000;
        Clock::setSystemClocks([&] { return wall; }, [&] { return monotonic; });
        Clock::useRealTime();
        const auto backToTheVirtualClock = qScopeGuard([&] {
            Clock::setSystemClocks({}, {});
            Clock::useVirtualTime(wall + 60000);
        });
        w.push(s.screen);
        QVERIFY(TransitionGuard::isActive());
        wall -= 60000;
        monotonic += 100;
        wall += 100;
        WindowPointer::tap(s.at());
        QCOMPARE(s.clicks, 0);
        monotonic += 300;
        wall += 300;
        WindowPointer::tap(s.at());
        QCOMPARE(s.clicks, 1);
    }

    // The transition lasts its time on the app's clock, to the millisecond.
    void theTransitionLastsItsTimeOnTheAppsClock()
    {
        World w;
        CountingScreen s;
        w.push(s.screen);
        w.h.advance(TransitionGuard::kDurationMs - 1);
        WindowPointer::tap(s.at());
        QCOMPARE(s.clicks, 0);
        w.h.advance(1);
        WindowPointer::tap(s.at());
        QCOMPARE(s.clicks, 1);
    }

    // A press swallowed leaves nothing pressed, and its release is swallowed
    // too when the transition ends before the finger lifts. A touch begun
    // before the change goes on as before: its release reaches what it pressed.
    void aTouchKeepsTheFateOfItsBeginning()
    {
        World w;
        CountingScreen s;
        w.push(s.screen);
        QWindow *window = WindowPointer::handle();
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, s.at());
        QVERIFY(!s.button->isDown());
        w.h.advance(TransitionGuard::kDurationMs);
        QVERIFY(!TransitionGuard::isActive());
        QTest::mouseMove(window, s.at() + QPoint(2, 0));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, s.at());
        QCOMPARE(s.clicks, 0);
        QVERIFY(!s.button->isDown());

        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, s.at());
        QVERIFY(s.button->isDown());
        AlertView *alert = AlertView::show(QStringLiteral("温馨提示"), QStringLiteral("m"), "OK");
        QVERIFY(TransitionGuard::isActive());
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, s.at());
        QVERIFY(!s.button->isDown());
        QCOMPARE(s.clicks, 1);
        alert->dismissWithClickedButtonIndex(0);
    }

    // Drags and the screens' own gestures are the screen's once the
    // transition is over; one begun while it lasts is nobody's.
    void dragsAndGesturesAfterTheTransitionAreUnaffected()
    {
        World w;
        QVariantList ranked;
        for (int k = 0; k < 20; ++k)
            ranked.append(QVariantMap{{"id", k},
                                      {"memberId", 30000 + k},
                                      {"memberName", QStringLiteral("排名%1").arg(k)},
                                      {"img1", ""},
                                      {"love", 100 - k}});
        auto *more = new MoreRankingViewController;
        more->setTitleStr(QStringLiteral("爱心周榜"));
        more->setType(QStringLiteral("0"));
        more->setArr(ranked);
        w.push(more);
        w.answered();
        QWidget *viewport = more->tableview()->viewport();
        const QScrollBar *bar = more->tableview()->verticalScrollBar();
        const QPoint low =
            WindowPointer::inWindow(viewport, QPoint(viewport->width() / 2, viewport->height() * 3 / 4));
        const QPoint high =
            WindowPointer::inWindow(viewport, QPoint(viewport->width() / 2, viewport->height() / 4));
        QVERIFY(TransitionGuard::isActive());
        WindowPointer::drag(low, high, 8);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(w.top(), more);
        w.h.advance(TransitionGuard::remainingMs());
        WindowPointer::drag(low, high, 8);
        QVERIFY(bar->value() > 0);
        QCOMPARE(w.top(), more);

        // A tap recogniser of the new screen: nothing while it comes in, then its tap.
        auto *screen = new ViewController;
        auto *gift = new QLabel(QStringLiteral("送出"), screen->view());
        gift->setGeometry(40, 200, 120, 40);
        int taps = 0;
        new GestureRecognizer(GestureRecognizer::Kind::Tap, gift, [&](GestureRecognizer *g) {
            if (g->state() == GestureRecognizer::State::Ended)
                ++taps;
        });
        w.push(screen);
        WindowPointer::tap(gift);
        QCOMPARE(taps, 0);
        w.h.advance(TransitionGuard::remainingMs());
        WindowPointer::tap(gift);
        QCOMPARE(taps, 1);
    }

    // The tests' aimed taps wait for the end of the transition as a person
    // does, moving the app's clock as far as needed and no further.
    void anAimedTapWaitsOnlyAsLongAsNeeded()
    {
        World w;
        CountingScreen s;
        w.push(s.screen);
        const qint64 pushedAt = Clock::currentMSecsSinceEpoch();
        w.h.advance(100);
        QVERIFY(w.h.tap(s.button));
        QCOMPARE(s.clicks, 1);
        QCOMPARE(Clock::currentMSecsSinceEpoch() - pushedAt, TransitionGuard::kDurationMs);
        const qint64 atRest = Clock::currentMSecsSinceEpoch();
        QVERIFY(w.h.tap(s.button));
        QCOMPARE(s.clicks, 2);
        QCOMPARE(Clock::currentMSecsSinceEpoch(), atRest);
    }
};

KORVEL_TEST_MAIN(TransitionGuardTest)
#include "tst_transition_guard.moc"
