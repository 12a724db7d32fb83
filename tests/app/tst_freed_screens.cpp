#include "account/AccountSteps.h"
#include "home/HomeSteps.h"
#include "support/TestMain.h"

#include "commerce/BusinessDetailViewController.h"
#include "home/ActivityDetailController.h"
#include "home/EventDetailViewController.h"
#include "home/ExerciseViewController.h"
#include "home/PracticeCell.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/Window.h"

#include <QApplication>
#include <QMap>
#include <QPointer>

namespace {

// How many widgets of each class are alive.
using Census = QMap<QString, int>;

Census widgetCensus()
{
    Census out;
    const auto all = QApplication::allWidgets();
    for (QWidget *w : all)
        ++out[QString::fromLatin1(w->metaObject()->className())];
    return out;
}

// The classes that have more widgets now than before, with how many more.
QString grown(const Census &before, const Census &after)
{
    QStringList out;
    for (auto it = after.begin(); it != after.end(); ++it) {
        const int more = it.value() - before.value(it.key());
        if (more > 0)
            out.append(QStringLiteral("%1 +%2").arg(it.key()).arg(more));
    }
    return out.join(QStringLiteral(", "));
}

enum class Page
{
    Arena,
    Contest,
    Merchant,
    Activity
};

const QString kMerchantDetail = QStringLiteral("/app/business/businessDetails.html");

struct Visits : homesteps::HomeApp
{
    // Lets every answer land and every toast and animation run out.
    void quiet()
    {
        QVERIFY(waitIdle());
        for (int i = 0; i < 4; ++i)
            h.advance(2500);
        QVERIFY(waitIdle());
    }
    void back()
    {
        tap(QStringLiteral("leftButton"));
        settle();
    }

    // Taps the control and waits for the screen it opens, which it keeps an eye on.
    template <typename Screen> Screen *open(QWidget *control, QList<QPointer<ViewController>> &opened)
    {
        if (!control || !h.tap(control))
            return nullptr;
        settle();
        if (!waitIdle())
            return nullptr;
        auto *screen = topAs<Screen>();
        opened.append(screen);
        return screen;
    }

    // Opens the page the way a member does from the home screen and goes back to it;
    // every screen it opened is gone once that round is over.
    void visit(Page page)
    {
        QList<QPointer<ViewController>> opened;
        switch (page) {
        case Page::Arena:
        case Page::Contest: {
            auto *arena = open<ExerciseViewController>(find(QStringLiteral("tile3")), opened);
            QVERIFY(arena);
            if (page == Page::Arena)
                break;
            QVERIFY(h.waitUntil([&] { return arena->tableview()->numberOfRowsInSection(0) > 0; }));
            QVERIFY(
                open<EventDetailViewController>(arena->tableview()->cellForRowAtIndexPath({0, 0}), opened));
            back();
            break;
        }
        case Page::Merchant:
        case Page::Activity:
            QVERIFY(open<BusinessDetailViewController>(find(QStringLiteral("activity1")), opened));
            if (page == Page::Merchant)
                break;
            QVERIFY(open<ActivityDetailController>(find(QStringLiteral("activityRow0")), opened));
            back();
            break;
        }
        back();
        QVERIFY(qobject_cast<ZYMenuController *>(top()));
        quiet();
        for (const auto &screen : opened)
            QVERIFY2(!screen, "a closed screen is still alive once its requests are over");
    }
};

const QVariantMap kMember{{"id", 10001}, {"phone", "13812345678"}, {"completion", 1}};

// Lets every answer land and every toast and animation run out.
void quiet(AccountApp &app)
{
    QVERIFY(app.h.waitForRequestsToEnd());
    for (int i = 0; i < 4; ++i)
        app.h.advance(2500);
    QVERIFY(app.h.waitForRequestsToEnd());
}

// The screens on the window now: the root and its stack.
void watchScreens(QList<QPointer<ViewController>> &screens)
{
    ViewController *root = Window::shared().rootViewController();
    screens.append(root);
    if (auto *nav = qobject_cast<NavigationController *>(root))
        for (ViewController *screen : nav->viewControllers())
            screens.append(screen);
}

// Logs the member out through the centre's button; nothing of the screens the
// member had open (the home screen, the centre) outlives it.
void logOut(AccountApp &app)
{
    QList<QPointer<ViewController>> members;
    watchScreens(members);
    QVERIFY(openCentre(app));
    watchScreens(members);
    QVERIFY(app.h.tap("exitButton"));
    QVERIFY(app.waitForTop("LoginViewController"));
    quiet(app);
    for (const auto &screen : members)
        QVERIFY2(!screen, "a screen of the member who logged out is still alive");
}

} // namespace

// A closed screen goes with everything it made, the buttons it put on the
// navigation bar included, so a long day of use does not pile up widgets.
class FreedScreensTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pagesVisitedAgainLeaveNothing_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("activity arena") << int(Page::Arena);
        QTest::newRow("contest of the arena") << int(Page::Contest);
        QTest::newRow("merchant page") << int(Page::Merchant);
        QTest::newRow("activity of a merchant") << int(Page::Activity);
    }
    void pagesVisitedAgainLeaveNothing()
    {
        QFETCH(int, page);
        Visits f;
        f.boot();
        // Every merchant is followed and holds activities, so its activity rows open.
        QVariantMap detail = QJsonDocument::fromJson(f.fb.answerFor(kMerchantDetail)).toVariant().toMap();
        QVariantMap data = detail.value("data").toMap();
        data.insert("attention", "0");
        detail.insert("data", data);
        f.fb.setAnswer(kMerchantDetail, QVariant(detail));
        // The first visit makes what the app keeps for later ones (caches, shared views).
        f.visit(Page(page));
        if (QTest::currentTestFailed())
            return;
        const Census before = widgetCensus();
        for (int round = 0; round < 3; ++round) {
            f.visit(Page(page));
            if (QTest::currentTestFailed())
                return;
        }
        const Census after = widgetCensus();
        QVERIFY2(grown(before, after).isEmpty(), qPrintable(grown(before, after)));
    }

    // Each log-out brings the app back to what it was at the login screen of its launch.
    void logOutLeavesNothingOfTheMembersScreens()
    {
        AccountApp app;
        app.boot();
        quiet(app);
        const Census atLaunch = widgetCensus();
        for (int round = 1; round <= 3; ++round) {
            QVERIFY(logInAs(app, kMember));
            quiet(app);
            logOut(app);
            if (QTest::currentTestFailed())
                return;
            const QString left = grown(atLaunch, widgetCensus());
            QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("after log-out %1: %2").arg(round).arg(left)));
        }
    }
};

KORVEL_TEST_MAIN(FreedScreensTest)
#include "tst_freed_screens.moc"
