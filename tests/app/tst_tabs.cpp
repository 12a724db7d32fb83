/*
 * Checks the tab bar and the launch root through an AppHarness that each test builds on its own.
 * Preferences written before boot decide the first root: "login" picks the drawer or the login
 * screen, and "index" says which bar item is highlighted. A tab tap swaps the window's root
 * navigation controller for a new one and stores the tapped index as text. Every bar built later
 * reads "index" back. The log-out and chat login-state notifications are posted through the
 * NotificationCenter, and their results are read from the screen stack and the preferences.
 */
#include "support/AppHarness.h"
#include "support/TestMain.h"

#include "account/PersonalViewController.h"
#include "app/BVBaseViewController.h"
#include "app/TabBarView.h"
#include "home/HomeViewController.h"
#include "platform/AlertView.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"
#include "platform/Window.h"
#include "shell/AppDelegate.h"
#include "shell/ZYMenuController.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The window's root as a navigation controller, or null for any other kind of root; the tests call
// through it without a check, so they need the root to be a navigation controller.
NavigationController *rootNav()
{
    return qobject_cast<NavigationController *>(Window::shared().rootViewController());
}

// The bar the person sees: the drawer's home screen carries it, other roots their own.
TabBarView *visibleBar(AppHarness &h)
{
    // When the top screen is the drawer, the bar belongs to the drawer's root screen. Any screen
    // that is not a BVBaseViewController gives null.
    ViewController *top = h.topScreen();
    if (auto *menu = qobject_cast<ZYMenuController *>(top))
        top = menu->rootViewController();
    auto *screen = qobject_cast<BVBaseViewController *>(top);
    return screen ? screen->tabBar() : nullptr;
}

// Lists the selected items in index order across all kItemCount items; the list is empty when none
// is selected, as with an index of "7".
QList<int> highlighted(TabBarView *bar)
{
    QList<int> out;
    for (int i = 0; i < TabBarView::kItemCount; ++i)
        if (bar->isItemSelected(i))
            out.append(i);
    return out;
}

// Both keys must be set before boot, because launch reads them to pick the root.
void bootLoggedIn(AppHarness &h)
{
    Preferences::standardUserDefaults().setObject(QStringLiteral("1"), "login");
    // A completed profile: the home screen then asks for nothing on top of it.
    Preferences::standardUserDefaults().setObject(QStringLiteral("1"), "wanshan");
    h.boot();
    h.settleLaunch();
}

} // namespace

class TabsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Only a 1 counts as logged in, whether it is stored as text or as a number; an absent key,
    // "0" and "yes" all lead to the login screen.
    void launchRootFollowsLogin_data()
    {
        QTest::addColumn<QVariant>("login");
        QTest::addColumn<QString>("root");
        QTest::newRow("text 1") << QVariant("1") << "ZYMenuController";
        QTest::newRow("number 1") << QVariant(qint64(1)) << "ZYMenuController";
        QTest::newRow("absent") << QVariant() << "LoginViewController";
        QTest::newRow("text 0") << QVariant("0") << "LoginViewController";
        QTest::newRow("text yes") << QVariant("yes") << "LoginViewController";
    }
    void launchRootFollowsLogin()
    {
        QFETCH(QVariant, login);
        QFETCH(QString, root);
        AppHarness h;
        Preferences::standardUserDefaults().setObject(login, "login");
        Preferences::standardUserDefaults().setObject(QStringLiteral("1"), "wanshan");
        // A stale index of "3" is stored before boot, and launch is expected to reset it to "0".
        Preferences::standardUserDefaults().setObject(QStringLiteral("3"), "index");
        h.boot();
        h.settleLaunch();
        QCOMPARE(h.screenStack(), QStringList{root});
        QCOMPARE(Preferences::standardUserDefaults().stringForKey("index"), QStringLiteral("0"));
        QVERIFY(!rootNav()->navigationBar()->isHidden());
        // The bar tint depends on the root: (29, 194, 117) over the drawer and pure green over the
        // login screen.
        const QColor launchGreen = root == "ZYMenuController" ? QColor(29, 194, 117) : QColor(0, 255, 0);
        QCOMPARE(rootNav()->navigationBar()->barTintColor(), launchGreen);
    }

    void tabTapGivesTheTabRoot_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("fromPushed");
        QTest::addColumn<QString>("root");
        // The roots are indexed by tab. Item 1 has no root and the loop skips it, because the chat
        // tab raises an alert and leaves the root alone.
        const QStringList roots{"ZYMenuController", QString(), "PelmoForumViewController",
                                "TaskCenterViewController", "PersonalViewController"};
        for (int i : {0, 2, 3, 4}) {
            QTest::addRow("tab %d from tab root", i) << i << false << roots[i];
            QTest::addRow("tab %d from pushed screen", i) << i << true << roots[i];
        }
    }
    void tabTapGivesTheTabRoot()
    {
        QFETCH(int, index);
        QFETCH(bool, fromPushed);
        QFETCH(QString, root);
        AppHarness h;
        bootLoggedIn(h);
        // With a screen pushed over the drawer, the stack holds two, so the tap must replace the
        // pushed screen as well.
        if (fromPushed) {
            // A pushed screen that keeps its bar, over the drawer.
            rootNav()->pushViewController(new BVBaseViewController, false);
            h.processEvents();
            QCOMPARE(h.screenStack().size(), 2);
        }
        // A QPointer is used so the test can see, after deferred deletes are flushed, that the old
        // root was destroyed.
        QPointer<ViewController> before = Window::shared().rootViewController();
        TabBarView *bar = visibleBar(h);
        QVERIFY(bar);
        QVERIFY(h.tap(bar->btnArr().at(index)));

        QCOMPARE(h.screenStack(), QStringList{root});
        QVERIFY(Window::shared().rootViewController() != before.data());
        // The index is stored as text; tab 3, for example, stores "3".
        QCOMPARE(Preferences::standardUserDefaults().objectForKey("index"), QVariant(QString::number(index)));
        QCOMPARE(rootNav()->navigationBar()->barTintColor(), QColor(0, 255, 0));
        TabBarView *next = visibleBar(h);
        // The new root carries a new bar, with only the tapped item highlighted and its title
        // tinted green.
        QVERIFY(next && next != bar);
        QVERIFY(next->isVisible());
        QCOMPARE(highlighted(next), QList<int>{index});
        QCOMPARE(next->titleArr().at(index)->palette().color(QPalette::WindowText), QColor(0, 255, 0));
        if (index == 0) {
            auto *menu = qobject_cast<ZYMenuController *>(h.topScreen());
            QVERIFY(qobject_cast<HomeViewController *>(menu->rootViewController()));
            QCOMPARE(QString(menu->rightViewController()->metaObject()->className()),
                     QStringLiteral("RightViewController"));
        }
        // The old stack is removed by deferred deletion, so posted DeferredDelete events must run
        // before the QPointer can read null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(before.isNull()); // the old stack is gone
    }

    // Tapping the current tab again builds a new PersonalViewController instead of keeping the one
    // already shown.
    void sameTabRebuildsItsScreen()
    {
        AppHarness h;
        bootLoggedIn(h);
        QVERIFY(h.tap(visibleBar(h)->btnArr().at(4)));
        QPointer<ViewController> first = h.topScreen();
        QVERIFY(qobject_cast<PersonalViewController *>(first));
        QVERIFY(h.tap(visibleBar(h)->btnArr().at(4)));
        QVERIFY(qobject_cast<PersonalViewController *>(h.topScreen()));
        QVERIFY(h.topScreen() != first.data());
        h.screenshot("tab-personal");
    }

    // The test starts from tab 2 so that the expected root, the forum, differs from the launch
    // drawer. The chat tap then changes no screen but still stores index "1".
    void chatTabAnswersWithTheClosedAlert()
    {
        AppHarness h;
        bootLoggedIn(h);
        QVERIFY(h.tap(visibleBar(h)->btnArr().at(2)));
        ViewController *feedRoot = Window::shared().rootViewController();
        QVERIFY(h.tap(visibleBar(h)->btnArr().at(1)));
        QCOMPARE(h.alertTexts(), QStringList{QStringLiteral("温馨提示|功能暂未开放，敬请期待。")});
        QCOMPARE(h.alerts().first()->buttonTitles(), QStringList{"OK"});
        QCOMPARE(Window::shared().rootViewController(), feedRoot);
        QCOMPARE(h.screenStack(), QStringList{"PelmoForumViewController"});
        QCOMPARE(Preferences::standardUserDefaults().stringForKey("index"), QStringLiteral("1"));
        QVERIFY(h.tapAlertButton("OK"));
        QVERIFY(h.alerts().isEmpty());
        // The next bar built highlights the chat item.
        rootNav()->pushViewController(new BVBaseViewController, false);
        h.processEvents();
        QCOMPARE(highlighted(visibleBar(h)), QList<int>{1});
    }

    void barHighlightFollowsIndex_data()
    {
        QTest::addColumn<QVariant>("index");
        QTest::addColumn<QList<int>>("selected");
        // Reading the rows: an absent key or non-numeric text selects item 0, out-of-range values
        // such as 7 and -1 select nothing, and a number is treated like the same text.
        QTest::newRow("absent") << QVariant() << QList<int>{0};
        QTest::newRow("4") << QVariant("4") << QList<int>{4};
        QTest::newRow("number 3") << QVariant(qint64(3)) << QList<int>{3};
        QTest::newRow("7") << QVariant("7") << QList<int>{};
        QTest::newRow("-1") << QVariant("-1") << QList<int>{};
        QTest::newRow("text") << QVariant("abc") << QList<int>{0};
    }
    void barHighlightFollowsIndex()
    {
        QFETCH(QVariant, index);
        QFETCH(QList<int>, selected);
        AppHarness h;
        Preferences::standardUserDefaults().setObject(index, "index");
        // The bar is built on its own, 320 wide, so its five items are 64 wide each: item 4 starts
        // at 4 × 64 = 256.
        TabBarView bar(QRect(0, 454, 320, 50));
        QCOMPARE(highlighted(&bar), selected);
        QCOMPARE(bar.btnArr().size(), 5);
        QStringList titles;
        for (QLabel *l : bar.titleArr())
            titles << l->text();
        QCOMPARE(titles, (QStringList{"发现", "Vek聊", "Pelmo", "任务", "我的"}));
        QCOMPARE(bar.btnArr().at(4)->geometry(), QRect(256, 0, 64, 50));
    }

    void logOutPutsLoginAtTheRoot()
    {
        AppHarness h;
        bootLoggedIn(h);
        rootNav()->pushViewController(new BVBaseViewController, false);
        h.processEvents();
        // "ZHUXIAO" replaces the whole stack, the pushed screen included, with a login screen
        // whose bar is hidden.
        NotificationCenter::defaultCenter().post("ZHUXIAO");
        h.processEvents();
        QCOMPARE(h.screenStack(), QStringList{"LoginViewController"});
        QCOMPARE(h.topScreen()->title(), QStringLiteral("登录"));
        QVERIFY(!static_cast<BVBaseViewController *>(h.topScreen())->tabBar()->isVisible());
    }

    void chatLoginStateIsKept_data()
    {
        QTest::addColumn<QVariant>("object");
        QTest::addColumn<bool>("state");
        QTest::newRow("yes") << QVariant(true) << true;
        // A number 0 as the posted object reads as false.
        QTest::newRow("number 0") << QVariant(0) << false;
    }
    void chatLoginStateIsKept()
    {
        QFETCH(QVariant, object);
        QFETCH(bool, state);
        AppHarness h;
        bootLoggedIn(h);
        // "vek" starts at the opposite of the expected state, so a passing check shows that the
        // notification changed it.
        Preferences::standardUserDefaults().setObject(QVariant(!state), "vek");
        NotificationCenter::defaultCenter().post("loginStateChange", object);
        QCOMPARE(AppDelegate::sharedInstance()->loginSuccess(), state);
        QCOMPARE(Preferences::standardUserDefaults().objectForKey("vek"), QVariant(state));
    }

    void unknownTabIndexOnlySynchronises()
    {
        AppHarness h;
        bootLoggedIn(h);
        ViewController *root = Window::shared().rootViewController();
        auto *screen = qobject_cast<BVBaseViewController *>(
            qobject_cast<ZYMenuController *>(h.topScreen())->rootViewController());
        // Index 5 lies past the five items, so the root stays as it was and the stored index stays
        // "0".
        screen->tabBarView(screen->tabBar(), 5);
        QCOMPARE(Window::shared().rootViewController(), root);
        QCOMPARE(Preferences::standardUserDefaults().stringForKey("index"), QStringLiteral("0"));
    }
};

KORVEL_TEST_MAIN(TabsTest)
#include "tst_tabs.moc"
