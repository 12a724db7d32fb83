/*
 * Drives the drawer container end to end. It first tests the pure DrawerGeometry maths: pane
 * frames, drag-end decisions and where a gesture may start. It then tests a live ZYMenuController
 * booted through AppHarness with drags, taps and city choices. Each live test boots a fresh
 * harness through bootDrawer, acts in window coordinates from inMenu, and calls settle so
 * animations end before frames, button state and visibility are compared. Open means the root pane
 * at x -120 with state 2 and the right button checked; closed means x 0, state 0 and the button
 * unchecked.
 */
#include "support/AppHarness.h"
#include "support/TestMain.h"

#include "home/HomeViewController.h"
#include "location/CityViewController.h"
#include "platform/AlertView.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"
#include "platform/Window.h"
#include "shell/DrawerGeometry.h"
#include "shell/RightViewController.h"
#include "shell/ZYMenuController.h"

#include <QPushButton>

namespace {

// Boots the app so launch ends on the container and returns it, or null when the top screen after
// launch is of another class.
ZYMenuController *bootDrawer(AppHarness &h)
{
    // The login flag is written before boot because launch reads it when it picks its first
    // screen.
    Preferences::standardUserDefaults().setObject(QStringLiteral("1"), "login");
    // A completed profile: the home screen then asks for nothing on top of it.
    Preferences::standardUserDefaults().setObject(QStringLiteral("1"), "wanshan");
    h.boot();
    h.settleLaunch();
    return qobject_cast<ZYMenuController *>(h.topScreen());
}

// A point in window coordinates inside the container's view.
QPoint inMenu(ZYMenuController *menu, QPointF p)
{
    // Harness drags and Window::childAt both take window points, so points given in the container
    // view's own coordinates are mapped up first.
    return menu->view()->mapTo(&Window::shared(), p.toPoint());
}

void settle(AppHarness &h)
{
    // 400 ms of harness time, which every test here expects to be enough for an open or close
    // animation to reach its end frame.
    h.advance(400);
}

} // namespace

// Each slot with a _data twin runs once per row, and each live slot builds its own AppHarness, so
// no drawer state carries between rows.
class DrawerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void geometryFollowsTheRootOrigin_data()
    {
        // Expected values follow from a 320 by 504 pane and a 120-point drawer. The root scale
        // drops by 3/3200 per whole point of offset, the right scale rises from 0.7 by 0.0025 per
        // whole point, and the right origin moves from 24 by 0.2 per point. Half open at -60 gives
        // 1 - 180/3200 = 0.94375, 0.7 + 0.15 = 0.85 and 24 - 12 = 12.
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("rootScale");
        QTest::addColumn<double>("rightScale");
        QTest::addColumn<double>("rightOrigin");
        QTest::newRow("closed") << 0.0 << 1.0 << 0.7 << 24.0;
        QTest::newRow("open") << -120.0 << 0.8875 << 1.0 << 0.0;
        QTest::newRow("half") << -60.0 << 0.94375 << 0.85 << 12.0;
        // Scales use the offset truncated toward zero, while the right origin uses it whole: -0.9
        // leaves both scales at rest but moves the origin to 24 - 0.18 = 23.82.
        QTest::newRow("truncated -0.9") << -0.9 << 1.0 << 0.7 << 23.82;
        // -10.7 truncates to 10 for the scales, giving 1 - 30/3200 and 0.7 + 0.025, while the
        // origin is 24 - 2.14 = 21.86.
        QTest::newRow("truncated -10.7") << -10.7 << 1.0 - 30.0 / 3200 << 0.725 << 21.86;
        // Past -120 nothing is clamped: the right pane grows past 1 to 1.075, and its origin goes
        // negative at 24 - 30 = -6.
        QTest::newRow("beyond the drawer") << -150.0 << 1.0 - 450.0 / 3200 << 1.075 << -6.0;
    }
    void geometryFollowsTheRootOrigin()
    {
        QFETCH(double, x);
        QFETCH(double, rootScale);
        QFETCH(double, rightScale);
        QFETCH(double, rightOrigin);
        // This size gives the same -120 / 0.8875 frames that the live tests read back from the
        // container.
        const DrawerGeometry g(QSizeF(320, 504));
        const DrawerGeometry::Pane root = g.root(x);
        const DrawerGeometry::Pane right = g.right(x);
        QCOMPARE(root.scale, rootScale);
        // The frame's left edge is the offset itself, untruncated, while width and height shrink
        // by the scale.
        QCOMPARE(root.frame.x(), x);
        QCOMPARE(root.frame.width(), 320 * rootScale);
        QCOMPARE(root.frame.height(), 504 * rootScale);
        QCOMPARE(root.frame.center().y(), 252.0); // scaled about the centre
        QCOMPARE(right.scale, rightScale);
        // Compared with an absolute tolerance so rounding in the origin arithmetic cannot fail
        // rows such as 23.82, or the open row where the origin comes out at 0.
        QVERIFY(qAbs(right.frame.x() - rightOrigin) < 1e-9);
        QCOMPARE(right.frame.center().y(), 252.0);
    }

    void dragEndDecision_data()
    {
        // state and endState are raw state numbers: 0 closed, 2 open to the right, 1 the state the
        // last row calls left. selected is the expected button selection: 0 or 1, and -1 in the
        // rows that start outside state 2.
        QTest::addColumn<unsigned>("state");
        QTest::addColumn<double>("origin");
        QTest::addColumn<unsigned>("endState");
        QTest::addColumn<double>("endOrigin");
        QTest::addColumn<int>("selected");
        // From state 2 the cut is half the 120-point drawer. Above -60 the pane returns to 0 and
        // the button is deselected; at or below -60 it snaps to -120 and stays selected, however
        // far past the drag went.
        QTest::newRow("right, -59.9 closes") << 2u << -59.9 << 0u << 0.0 << 0;
        QTest::newRow("right, -60 opens") << 2u << -60.0 << 2u << -120.0 << 1;
        QTest::newRow("right, -300 opens") << 2u << -300.0 << 2u << -120.0 << 1;
        // The rows that start outside state 2 both end closed at 0.
        QTest::newRow("closed stays closed") << 0u << -30.0 << 0u << 0.0 << -1;
        QTest::newRow("left without offset closes") << 1u << -1.0 << 0u << 0.0 << -1;
    }
    void dragEndDecision()
    {
        QFETCH(unsigned, state);
        QFETCH(double, origin);
        QFETCH(unsigned, endState);
        QFETCH(double, endOrigin);
        QFETCH(int, selected);
        const DrawerGeometry::PanEnd end = DrawerGeometry(QSizeF(320, 504)).panEnd(state, origin);
        QCOMPARE(end.state, endState);
        QCOMPARE(end.endOrigin, endOrigin);
        QCOMPARE(end.buttonSelected, selected);
    }

    void gesturesBeginOnlyOnTheRootPane()
    {
        const DrawerGeometry g(QSizeF(320, 504));
        // Open, the root frame is 320 * 0.8875 = 284 wide from x -120, ending at 164. It is 504 *
        // 0.8875 = 447.3 high about y 252, so its top is near 28.4, and points right of 164 or
        // above that top start no gesture.
        const QRectF open = g.root(-120).frame;
        QVERIFY(DrawerGeometry::gestureMayBegin(open, QPointF(100, 250)));
        QVERIFY(!DrawerGeometry::gestureMayBegin(open, QPointF(250, 250))); // the drawer's strip
        QVERIFY(!DrawerGeometry::gestureMayBegin(open, QPointF(100, 10)));  // above the shrunken pane
        // Closed, the frame covers the whole 320 by 504 area, so a corner point is allowed.
        QVERIFY(DrawerGeometry::gestureMayBegin(g.root(0).frame, QPointF(250, 10)));
    }

    void dragEndsOpenOrClosed_data()
    {
        QTest::addColumn<int>("distance");
        QTest::addColumn<bool>("open");
        // Each row drags left by distance from x 250 in 10 steps; 60 is the first distance that
        // opens, matching the -60 cut in dragEndDecision.
        QTest::newRow("50 closes") << 50 << false;
        QTest::newRow("59 closes") << 59 << false;
        QTest::newRow("60 opens") << 60 << true;
        QTest::newRow("70 opens") << 70 << true;
        QTest::newRow("200 opens") << 200 << true;
    }
    void dragEndsOpenOrClosed()
    {
        QFETCH(int, distance);
        QFETCH(bool, open);
        AppHarness h;
        ZYMenuController *menu = bootDrawer(h);
        QVERIFY(menu);
        // h.drag presses, moves and releases in one call, so the state is already decided at
        // release, before any animation has run.
        h.drag(inMenu(menu, {250, 250}), inMenu(menu, {250.0 - distance, 250}), 10);
        // Mid-way the pane followed the finger, without a clamp.
        QCOMPARE(menu->state(), unsigned(open ? 2 : 0));
        settle(h);
        const DrawerGeometry::Pane root = menu->rootPane();
        QCOMPARE(root.frame.x(), open ? -120.0 : 0.0);
        QCOMPARE(root.scale, open ? 0.8875 : 1.0);
        QCOMPARE(menu->rightPane().scale, open ? 1.0 : 0.7);
        QCOMPARE(menu->rightPane().frame.x(), open ? 0.0 : 24.0);
        QCOMPARE(menu->rightButton()->isChecked(), open);
        // Open, the tap gesture is on and the root pane stops taking touches, so a tap closes the
        // drawer instead of reaching the home controls.
        QCOMPARE(menu->tapGesture()->isEnabled(), open);
        QCOMPARE(menu->rootTakesTouches(), !open);
        // While open the home screen's controls are out of reach.
        QCOMPARE(h.find("tabItem0") != nullptr, !open);
    }

    void dragFollowsTheFingerBeyondTheDrawer()
    {
        AppHarness h;
        ZYMenuController *menu = bootDrawer(h);
        // Stop before release: follow the pane while the finger is down.
        Window &win = Window::shared();
        // Raw mouse events go to the one widget under the press point, so the pane can be read
        // while the button is still down, which h.drag does not allow.
        QWidget *target = win.childAt(inMenu(menu, {300, 250}));
        QVERIFY(target);
        // Maps each window point to target-local coordinates with a matching global position;
        // every event goes to the same target, as a grabbed press would.
        auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton b, Qt::MouseButtons bs) {
            const QPointF local = target->mapFrom(&win, at);
            QMouseEvent e(type, local, local, win.mapToGlobal(QPointF(at)), b, bs, Qt::NoModifier);
            QApplication::sendEvent(target, &e);
        };
        send(QEvent::MouseButtonPress, inMenu(menu, {300, 250}), Qt::LeftButton, Qt::LeftButton);
        // Fifteen moves of 10 points take the finger from 300 to 150, an offset of -150, past the
        // drawer's 120.
        for (int x = 290; x >= 150; x -= 10)
            send(QEvent::MouseMove, inMenu(menu, {double(x), 250}), Qt::NoButton, Qt::LeftButton);
        // The pane follows to -150 unclamped, with the same scale as the geometry row for -150.
        QCOMPARE(menu->rootPane().frame.x(), -150.0);
        QCOMPARE(menu->rootPane().scale, 1.0 - 450.0 / 3200);
        send(QEvent::MouseButtonRelease, inMenu(menu, {150, 250}), Qt::LeftButton, Qt::NoButton);
        settle(h);
        // On release -150 is below -60, so the pane settles open at -120.
        QCOMPARE(menu->rootPane().frame.x(), -120.0);
    }

    void theCoveredDrawerShowsOnlyWhileTheHomeScreenMoves()
    {
        AppHarness h;
        ZYMenuController *menu = bootDrawer(h);
        QWidget *drawer = menu->rightViewController()->view();
        auto shownPictures = [menu] {
            int shown = 0;
            // Counts visible paneSnapshot widgets under the container; pictures of the panes are
            // expected only while a drag is in progress.
            for (QWidget *picture : menu->view()->findChildren<QWidget *>("paneSnapshot"))
                shown += picture->isVisible() ? 1 : 0;
            return shown;
        };
        // Closed, the home screen lies over the drawer whole: neither it nor a picture of it shows.
        QCOMPARE(shownPictures(), 0);
        QVERIFY(!drawer->isVisible());
        // With the finger down, both panes show as pictures at their scales.
        Window &win = Window::shared();
        QWidget *target = win.childAt(inMenu(menu, {250, 250}));
        QVERIFY(target);
        auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton b, Qt::MouseButtons bs) {
            const QPointF local = target->mapFrom(&win, at);
            QMouseEvent e(type, local, local, win.mapToGlobal(QPointF(at)), b, bs, Qt::NoModifier);
            QApplication::sendEvent(target, &e);
        };
        send(QEvent::MouseButtonPress, inMenu(menu, {250, 250}), Qt::LeftButton, Qt::LeftButton);
        // Four moves to x 210 give -40, enough for the drag to start but short of the -60 needed
        // to open.
        for (int x = 240; x >= 210; x -= 10)
            send(QEvent::MouseMove, inMenu(menu, {double(x), 250}), Qt::NoButton, Qt::LeftButton);
        // One picture per pane, root and drawer.
        QCOMPARE(shownPictures(), 2);
        // Let go short of the middle: closed and covered again.
        send(QEvent::MouseButtonRelease, inMenu(menu, {210, 250}), Qt::LeftButton, Qt::NoButton);
        settle(h);
        QCOMPARE(menu->rootPane().frame.x(), 0.0);
        QCOMPARE(shownPictures(), 0);
        QVERIFY(!drawer->isVisible());
        // After closing, the live home view is back in place of its picture.
        QVERIFY(menu->rootViewController()->view()->isVisible());
    }

    void dragRightFromClosedDoesNothing()
    {
        AppHarness h;
        ZYMenuController *menu = bootDrawer(h);
        // A rightward drag from closed would push the offset above 0; the container keeps it at 0
        // and the state closed.
        h.drag(inMenu(menu, {100, 250}), inMenu(menu, {250, 250}), 10);
        settle(h);
        QCOMPARE(menu->rootPane().frame.x(), 0.0);
        QCOMPARE(menu->state(), 0u);
        QVERIFY(!menu->rightButton()->isChecked());
    }

    void dragRightFromOpenStopsAtZero()
    {
        AppHarness h;
        ZYMenuController *menu = bootDrawer(h);
        h.tap(menu->rightButton());
        settle(h);
        QCOMPARE(menu->rootPane().frame.x(), -120.0);
        // Starts on the shrunken home screen, drags far right in 20-point steps.
        h.drag(inMenu(menu, {20, 250}), inMenu(menu, {260, 250}), 12);
        // During the drag the pane never passes 0, though 240 points right of -120 would reach
        // +120.
        QVERIFY(menu->rootPane().frame.x() <= 0.0);
        settle(h);
        // The drag ends above -60, so the pane settles closed.
        QCOMPARE(menu->rootPane().frame.x(), 0.0);
        QCOMPARE(menu->state(), 0u);
        QVERIFY(!menu->rightButton()->isChecked());
    }

    void dragOnTheDrawerStripLeavesTheHomeScreen()
    {
        AppHarness h;
        ZYMenuController *menu = bootDrawer(h);
        h.tap(menu->rightButton());
        settle(h);
        // x 250 lies on the strip, right of the shrunken home screen (it ends near 164).
        QVERIFY(!menu->rootPane().frame.contains(QPointF(250, 250)));
        // The drag starts outside the root frame, so no gesture begins and the open drawer stays
        // as it was.
        h.drag(inMenu(menu, {250, 250}), inMenu(menu, {310, 250}), 6);
        settle(h);
        QCOMPARE(menu->rootPane().frame.x(), -120.0);
        QCOMPARE(menu->state(), 2u);
    }

    void tapOnTheHomeScreenCloses()
    {
        AppHarness h;
        ZYMenuController *menu = bootDrawer(h);
        h.tap(menu->rightButton());
        QVERIFY(menu->rightButton()->isChecked());
        settle(h);
        QCOMPARE(menu->rootPane().frame.x(), -120.0);
        // A zero-length drag in one step is a press and release on the same point, that is a tap,
        // at (60, 300) inside the shrunken pane.
        h.drag(inMenu(menu, {60, 300}), inMenu(menu, {60, 300}), 1);
        settle(h);
        QCOMPARE(menu->rootPane().frame.x(), 0.0);
        QCOMPARE(menu->state(), 0u);
        QVERIFY(!menu->rightButton()->isChecked());
        // Closing undoes what opening set: the tap gesture is off, the root takes touches again
        // and the home controls are reachable.
        QVERIFY(!menu->tapGesture()->isEnabled());
        QVERIFY(menu->rootTakesTouches());
        QVERIFY(h.find("tabItem0"));
        // One press of the drawer button opens it again.
        h.tap(menu->rightButton());
        settle(h);
        QCOMPARE(menu->rootPane().frame.x(), -120.0);
    }

    void cityButtonShowsAServedCity_data()
    {
        QTest::addColumn<QVariant>("city");
        QTest::addColumn<QString>("title");
        QTest::newRow("义乌市") << QVariant("义乌市") << "义乌市";
        QTest::newRow("衢州市") << QVariant("衢州市") << "衢州市";
        // Cities outside the two served ones, a missing value and a non-string value all show the
        // fallback title.
        QTest::newRow("unserved") << QVariant("杭州市") << "金华市";
        QTest::newRow("absent") << QVariant() << "金华市";
        QTest::newRow("number") << QVariant(qint64(5)) << "金华市";
    }
    void cityButtonShowsAServedCity()
    {
        QFETCH(QVariant, city);
        QFETCH(QString, title);
        AppHarness h;
        Preferences::standardUserDefaults().setObject(QStringLiteral("1"), "login");
        Preferences::standardUserDefaults().setObject(QStringLiteral("1"), "wanshan");
        h.boot();
        h.settleLaunch();
        // Start-up writes its own default city later on; the container reads what is stored when it loads.
        Preferences::standardUserDefaults().setObject(city, "city");
        // Posting tabbar with a new container is expected to make it the top screen; it loads now
        // and reads the city just stored.
        NotificationCenter::defaultCenter().post("tabbar", NotificationCenter::wrap(new ZYMenuController));
        auto *menu = qobject_cast<ZYMenuController *>(h.topScreen());
        QVERIFY(menu);
        QCOMPARE(menu->leftButton()->text(), title);
        QCOMPARE(menu->title(), QStringLiteral("Korvel"));
        // The fallback changes only the title; the stored value, even an unserved or non-string
        // one, stays as it was.
        QCOMPARE(Preferences::standardUserDefaults().objectForKey("city"), city);
    }

    void choosingACityStoresAndAnnouncesIt()
    {
        AppHarness h;
        ZYMenuController *menu = bootDrawer(h);
        QStringList heard;
        QObject ctx;
        NotificationCenter::defaultCenter().addObserver(&ctx, "selectCity",
                                                        [&](const QVariant &o) { heard << o.toString(); });
        // selectedNmuber is the callback this container gets as the chooser's delegate. One call
        // stores the city, retitles the left button and posts selectCity once with the name.
        menu->selectedNmuber(2, QStringLiteral("丽水市"));
        QCOMPARE(Preferences::standardUserDefaults().stringForKey("city"), QStringLiteral("丽水市"));
        QCOMPARE(menu->leftButton()->text(), QStringLiteral("丽水市"));
        QCOMPARE(heard, QStringList{"丽水市"});
    }

    void cityButtonPresentsTheSameChooser()
    {
        AppHarness h;
        ZYMenuController *menu = bootDrawer(h);
        // The container holds one chooser made up front, and QPointer lets the test see whether it
        // is deleted.
        QPointer<CityViewController> chooser = menu->cityVC();
        QVERIFY(chooser);
        QCOMPARE(chooser->delegate(), static_cast<CityViewControllerDelegate *>(menu));
        QVERIFY(h.tap(menu->leftButton()));
        QCOMPARE(h.screenStack(), (QStringList{"ZYMenuController", "CityViewController"}));
        QCOMPARE(h.topScreen(), chooser.data());
        QCOMPARE(h.topScreen()->title(), QStringLiteral("切换城市"));
        // Its own back button closes it without a choice.
        QVERIFY(h.tap(chooser->leftButton()));
        // Runs pending deleteLater calls so that, had dismissal deleted the chooser, the QPointer
        // check below would see null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(Window::shared().modalStack().isEmpty());
        QVERIFY(chooser);
        // The same instance is presented again, with its view and its back button shown.
        QVERIFY(h.tap(menu->leftButton()));
        QCOMPARE(h.topScreen(), chooser.data());
        QVERIFY(chooser->view()->isVisible());
        QVERIFY(chooser->leftButton()->isVisible());
    }

    void pickingACityInTheChooserRetitlesTheButton()
    {
        AppHarness h;
        ZYMenuController *menu = bootDrawer(h);
        QStringList heard;
        QObject ctx;
        NotificationCenter::defaultCenter().addObserver(&ctx, "selectCity",
                                                        [&](const QVariant &o) { heard << o.toString(); });
        QVERIFY(h.tap(menu->leftButton()));
        // The chooser lists cities as text rows, and tapping a row picks that city.
        QWidget *row = h.findText(QStringLiteral("衢州市"));
        QVERIFY(row);
        QVERIFY(h.tap(row));
        // Lets the dismissal finish before the modal stack is checked.
        h.advance(400);
        QVERIFY(Window::shared().modalStack().isEmpty());
        QCOMPARE(menu->leftButton()->text(), QStringLiteral("衢州市"));
        QCOMPARE(Preferences::standardUserDefaults().stringForKey("city"), QStringLiteral("衢州市"));
        QCOMPARE(heard, QStringList{"衢州市"});
    }

    void appearAndDisappearAreAnnounced()
    {
        AppHarness h;
        QStringList heard;
        QObject ctx;
        // Observers are added before boot so the container's first appear is caught.
        for (const char *name : {"appear", "disAppear"})
            NotificationCenter::defaultCenter().addObserver(
                &ctx, name, [&heard, name](const QVariant &) { heard << name; });
        ZYMenuController *menu = bootDrawer(h);
        QCOMPARE(heard, QStringList{"appear"});
        QVERIFY(menu->rootViewController()->isVisible());
        // Pushing any screen over the container hides the home view and posts disAppear.
        menu->navigationController()->pushViewController(new BVBaseViewController, false);
        QCOMPARE(heard, (QStringList{"appear", "disAppear"}));
        QVERIFY(!menu->rootViewController()->isVisible());
    }

    void rightStripSitsAtTheRightEdge_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("stripX");
        QTest::newRow("320") << 320 << 200;
        QTest::newRow("375") << 375 << 255;
    }
    void rightStripSitsAtTheRightEdge()
    {
        QFETCH(int, width);
        QFETCH(int, stripX);
        // The 320 row uses a 568-high window, the 375 row a 667-high one.
        AppHarness h(QSize(width, width == 320 ? 568 : 667));
        ZYMenuController *menu = bootDrawer(h);
        auto *right = qobject_cast<RightViewController *>(menu->rightViewController());
        // The strip is 120 wide at x = width - 120, so 320 - 120 = 200 and 375 - 120 = 255; both
        // rows expect it 504 high.
        QCOMPARE(right->strip()->geometry(), QRect(stripX, 0, 120, 504));
        h.tap(menu->rightButton());
        settle(h);
        // Open, the strip shows at its own place on the screen, right of the home screen.
        const QPoint onScreen = right->strip()->mapTo(menu->view(), QPoint(0, 0));
        QCOMPARE(onScreen.x(), stripX);
        // At width 320 the open home pane ends at 164, left of 200.
        QVERIFY(menu->rootPane().frame.right() < stripX);
        QVERIFY(right->strip()->isVisible());
        // Strip buttons are placed in the strip's own coordinates: 89 high, with the help button
        // at y 360.
        QCOMPARE(h.find("scanButton")->geometry(), QRect(0, 0, 120, 89));
        QCOMPARE(h.find("helpButton")->geometry(), QRect(0, 360, 120, 89));
    }

    void closedEntriesAnswerWithTheAlert_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("通讯录") << "通讯录";
        QTest::newRow("添加好友") << "添加好友";
    }
    void closedEntriesAnswerWithTheAlert()
    {
        QFETCH(QString, entry);
        AppHarness h;
        ZYMenuController *menu = bootDrawer(h);
        h.tap(menu->rightButton());
        settle(h);
        QWidget *label = h.findText(entry);
        QVERIFY(label);
        // The label sits inside the entry's tappable widget, so the test taps its parent.
        QVERIFY(h.tap(label->parentWidget()));
        // alertTexts joins title and message with '|', and the entry pushes no screen.
        QCOMPARE(h.alertTexts(), QStringList{"温馨提示|功能暂未开放，敬请期待。"});
        QCOMPARE(h.alerts().first()->buttonTitles(), QStringList{"OK"});
        QCOMPARE(h.screenStack(), QStringList{"ZYMenuController"});
    }

    void openEntriesPushTheirScreens_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title");
        QTest::newRow("扫一扫") << "scanButton"
                                << "RootViewController"
                                << "扫一扫";
        QTest::newRow("意见反馈") << "ideasButton"
                                  << "IdeaViewController"
                                  << "意见反馈";
        QTest::newRow("帮助中心") << "helpButton"
                                  << "HelpCenterViewController"
                                  << "帮助中心";
    }
    void openEntriesPushTheirScreens()
    {
        QFETCH(QString, button);
        QFETCH(QString, screen);
        QFETCH(QString, title);
        AppHarness h;
        ZYMenuController *menu = bootDrawer(h);
        h.tap(menu->rightButton());
        settle(h);
        // Here h.tap takes the object name of the strip button.
        QVERIFY(h.tap(button));
        QCOMPARE(h.screenStack(), (QStringList{"ZYMenuController", screen}));
        QPointer<ViewController> first = h.topScreen();
        QCOMPARE(first->title(), title);
        h.screenshot("pushed-" + button);
        QVERIFY(h.tap("leftButton")); // the pushed screen's back button
        QCOMPARE(h.screenStack(), QStringList{"ZYMenuController"});
        // The drawer is still open when the member comes back.
        QCOMPARE(menu->rootPane().frame.x(), -120.0);
        QVERIFY(h.tap(button));
        // A second press pushes a new screen instance rather than reusing the first.
        QVERIFY(h.topScreen() != first.data());
    }

    void screenshotOfTheOpenDrawer()
    {
        AppHarness h;
        ZYMenuController *menu = bootDrawer(h);
        // A closed shot is also saved, for comparison with the open one.
        h.screenshot("drawer-closed");
        h.tap(menu->rightButton());
        settle(h);
        const QString path = h.screenshot("drawer-open");
        QVERIFY(QFile::exists(path));
        // Reads the saved file back so the pixel checks see what was written.
        const QImage shot(path);
        // The strip's grey shows at the right edge, the bar's green on top.
        QCOMPARE(shot.pixelColor(shot.width() - 5, 20 + 44 + 45), QColor(128, 128, 128));
        QCOMPARE(shot.pixelColor(shot.width() / 2, 20 + 30), QColor(29, 194, 117));
    }
};

KORVEL_TEST_MAIN(DrawerTest)
#include "tst_drawer.moc"
