/*
 * Tests the advertising and offer-wall screens against local kit doubles. Assertions check two
 * things: the calls each screen makes to the kits, read back from KitJournal, and the screens it
 * leaves on the stack. Fixture::open builds an Advertisingontroller with a type, task type "5" and
 * row titles, then pushes it and settles it. tapRow selects one row and drains events so that any
 * panel or pushed screen exists before the checks. AdReadyWall and EndingAdKit stand in for the
 * points wall and the publisher network, and each test that uses one installs it through Kits
 * before boot().
 */
#include "HomeSteps.h"
#include "support/TestMain.h"

#include "home/Advertisingontroller.h"
#include "home/unopened/AdversirtViewController.h"
#include "home/unopened/InsertScreenAdController.h"
#include "home/unopened/LookAdversitCell.h"
#include "home/unopened/LookAdversitViewController.h"
#include "kits/LocalAdvertisingKit.h"
#include "kits/LocalOfferWallKit.h"
#include "kits/LocalOfferWallPanel.h"
#include "platform/TableViewCell.h"

#include <QLineEdit>

using namespace homesteps;

namespace {

// A recommendation wall with an interstitial ready to show.
class AdReadyWall : public LocalOfferWallKit
{
public:
    // Built with Id::Points, so installing it with Kits::setOfferWall(Id::Points, ...) puts it in
    // place of the points wall.
    AdReadyWall() : LocalOfferWallKit(Id::Points) {}
    // Only records the size asked for, and loads at once only when loadAtOnce is set; otherwise
    // the test sets loaded and calls interstitialLoaded() itself to play a late load.
    void loadInterstitial(const QSize &size) override
    {
        requested = size;
        if (loadAtOnce)
            loaded = true;
    }
    bool isInterstitialLoaded() const override { return loaded; }
    // Gives nothing until loaded. Each view handed out adds one to taken, which lets a test prove
    // that repeated loaded notices still take only one view.
    QWidget *takeInterstitialView() override
    {
        if (!loaded)
            return nullptr;
        ++taken;
        auto *ad = new QWidget;
        ad->setObjectName(QStringLiteral("interstitialAd"));
        return ad;
    }
    // Stays an invalid default QSize until loadInterstitial runs, which anotherNetworkShowsNothing
    // uses to show that no load was asked for.
    QSize requested;
    bool loadAtOnce = false;
    bool loaded = false;
    int taken = 0;
};

// A second ad network whose interstitial the test ends.
class EndingAdKit : public LocalAdvertisingKit
{
public:
    EndingAdKit() : LocalAdvertisingKit(Id::Publisher) {}
    // Only stores what the screen passes; the interstitial ends only when the test calls
    // listener->interstitialEnded().
    void showInterstitial(int s, QWidget *in, Listener *l) override
    {
        style = s;
        view = in;
        listener = l;
    }
    int style = -1;
    // A QPointer, so this reads as null once the screen deletes the container it handed over.
    QPointer<QWidget> view;
    Listener *listener = nullptr;
};

struct Fixture : HomeApp
{
    Advertisingontroller *open(const QString &type = QStringLiteral("two"),
                               const QStringList &titles = Advertisingontroller::wallTitles())
    {
        auto *walls = new Advertisingontroller;
        walls->setType(type);
        walls->setTaskType(QStringLiteral("5"));
        walls->setDatatArray(titles);
        push(walls);
        settle();
        return walls;
    }
    void tapRow(Advertisingontroller *walls, int row)
    {
        // Rows are in section 0. processEvents and then settle let selection handlers and any push
        // animation finish before the caller asserts.
        walls->tableView()->selectRowAtIndexPath({0, row});
        h.processEvents();
        settle();
    }
    // Keeps only the call names, in journal order, for contains and count checks; arguments are
    // dropped.
    QStringList calls(const QString &kit) const
    {
        QStringList out;
        for (const KitJournal::Entry &e : KitJournal::entriesOf(kit))
            out << e.call;
        return out;
    }
};

} // namespace

class OfferWallsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void threeWallsOpenOverTheScreen()
    {
        Fixture f;
        f.boot();
        // Cleared after boot, so entries 0 and 1 of the points journal come from opening this
        // screen alone.
        KitJournal::clear();
        Advertisingontroller *walls = f.open();
        QCOMPARE(walls->title(), QStringLiteral("插屏广告的列表"));
        QVERIFY(!walls->tabBar()->isVisible());
        QCOMPARE(walls->tableView()->numberOfRowsInSection(0), 3);
        QCOMPARE(walls->tableView()->cellForRowAtIndexPath({0, 1})->textLabel()->text(),
                 Advertisingontroller::wallTitles().at(1));
        // The recommendation wall credits the logged-in member, under our title and colour.
        const auto points = KitJournal::entriesOf(LocalOfferWallKit::kitName(OfferWallKit::Id::Points));
        // The member id goes to the points wall first; the next entry carries the title, colour
        // and autoPoints setup.
        QCOMPARE(points.at(0).call, QStringLiteral("userId"));
        QCOMPARE(points.at(0).args.value("userId").toString(), kMe);
        QCOMPARE(points.at(1).args.value("title").toString(), QStringLiteral("免费领取Vek币"));
        QCOMPARE(points.at(1).args.value("colour").toString(), QStringLiteral("#1dc275"));
        QVERIFY(points.at(1).args.value("autoPoints").toBool());
        QVERIFY(f.calls("advertising.banner").contains("prepareInterstitial"));
        QVERIFY(f.calls("offerWall.manager").contains("presentation"));

        // Each tap must open exactly one panel. Closing it before the next tap keeps visiblePanels
        // at one per row.
        for (int row = 0; row < 3; ++row) {
            f.tapRow(walls, row);
            QCOMPARE(LocalOfferWallPanel::visiblePanels().size(), 1);
            LocalOfferWallPanel::visiblePanels().first()->close();
            f.h.processEvents();
        }
        // Over the three taps, the list and points walls each open once, and the manager's last
        // open asks for wallType 1.
        QCOMPARE(f.calls("offerWall.list").count("open"), 1);
        QCOMPARE(f.calls("offerWall.points").count("open"), 1);
        const auto manager = KitJournal::entriesOf("offerWall.manager");
        QCOMPARE(manager.last().call, QStringLiteral("open"));
        QCOMPARE(manager.last().args.value("wallType").toInt(), 1);
        // The walls are the networks' business: nothing goes to the back end.
        f.letRequestsArrive();
        QCOMPARE(f.operations(), QStringList());
    }

    void reportedPointsAreShown_data()
    {
        QTest::addColumn<QString>("points");
        QTest::addColumn<QStringList>("alerts");
        // Only a positive number gives an alert; zero and text that is not a number stay silent.
        QTest::newRow("500") << "500" << QStringList{"提示|500"};
        QTest::newRow("0") << "0" << QStringList{};
        QTest::newRow("not a number") << "abc" << QStringList{};
    }
    void reportedPointsAreShown()
    {
        QFETCH(QString, points);
        QFETCH(QStringList, alerts);
        Fixture f;
        f.boot();
        // Read before the points are reported, to prove that a report never changes the stored
        // balance.
        const QVariant balance = f.prefs().objectForKey("VEKCURRENCY");
        Advertisingontroller *walls = f.open();
        OfferWallKit &wall = Kits::offerWall(OfferWallKit::Id::Points);
        // While the screen is open, it is the points wall's listener.
        QCOMPARE(wall.listener(), static_cast<OfferWallKit::Listener *>(walls));
        wall.listener()->pointsReported(points);
        QCOMPARE(f.alertTexts(), alerts);
        f.letRequestsArrive();
        QCOMPARE(f.operations(), QStringList());
        QCOMPARE(f.prefs().objectForKey("VEKCURRENCY"), balance);
    }

    void theWallsListenerGoesBackWhenTheScreenGoes()
    {
        Fixture f;
        f.boot();
        OfferWallKit::Listener *before = Kits::offerWall(OfferWallKit::Id::Points).listener();
        QVERIFY(before);
        f.open();
        f.pop();
        // The popped controller is freed with deferred delete; flushing those events runs its
        // destructor, which must hand the listener back.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(Kits::offerWall(OfferWallKit::Id::Points).listener(), before);
    }

    void rowsByType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("opened");
        // With type "one", rows 0 and 1 open InsertScreenAdController and row 2 opens
        // LookAdversitViewController. A fourth row, or type "two" at row 3, or any other type
        // opens nothing.
        QTest::newRow("ads, row 0") << "one" << 0 << "InsertScreenAdController";
        QTest::newRow("ads, row 1") << "one" << 1 << "InsertScreenAdController";
        QTest::newRow("ads, row 2") << "one" << 2 << "LookAdversitViewController";
        QTest::newRow("ads, row 3") << "one" << 3 << "";
        QTest::newRow("walls, row 3") << "two" << 3 << "";
        QTest::newRow("neither") << "three" << 0 << "";
    }
    void rowsByType()
    {
        QFETCH(QString, type);
        QFETCH(int, row);
        QFETCH(QString, opened);
        Fixture f;
        f.boot();
        // A fourth title is appended so that row 3 exists to tap.
        Advertisingontroller *walls =
            f.open(type, Advertisingontroller::wallTitles() << QStringLiteral("第四行"));
        f.tapRow(walls, row);
        // No offer-wall panel opens in any of these cases.
        QVERIFY(LocalOfferWallPanel::visiblePanels().isEmpty());
        QCOMPARE(f.h.screenStack().last(),
                 opened.isEmpty() ? QStringLiteral("Advertisingontroller") : opened);
        // An opened interstitial screen keeps the tapped row. The picture-ad screen gets the
        // second wall title as its type and the fixture's task type "5".
        if (auto *ad = f.topAs<InsertScreenAdController>())
            QCOMPARE(ad->rowIndex(), uint(row));
        if (auto *ad = f.topAs<LookAdversitViewController>()) {
            QCOMPARE(ad->type(), Advertisingontroller::wallTitles().at(1));
            QCOMPARE(ad->tasktype(), QStringLiteral("5"));
        }
    }

    void insertScreenAds()
    {
        Fixture f;
        auto *ads = new EndingAdKit;
        // Installed before boot, so the app shows interstitials through this double.
        Kits::setAdvertising(AdvertisingKit::Id::Publisher, std::unique_ptr<AdvertisingKit>(ads));
        f.boot();
        // Row 2 or more shows only the title.
        auto *plain = new InsertScreenAdController;
        plain->setRowIndex(2);
        f.push(plain);
        f.settle();
        QCOMPARE(plain->title(), QStringLiteral("点广告赚Vek币"));
        // For row 2 and above there is no background view and no ad.
        QVERIFY(!plain->bgView());
        f.pop();
        // Row 1: the list wall's pop-up; its close takes the screen away.
        auto *popUp = new InsertScreenAdController;
        popUp->setRowIndex(1);
        f.push(popUp);
        f.settle();
        QVERIFY(f.calls("offerWall.list").contains("showPopUp"));
        Kits::offerWall(OfferWallKit::Id::List).listener()->popUpEvent(OfferWallKit::PopUpEvent::Clicked);
        // A click on the list wall's pop-up leaves the screen in place; only Closed pops it.
        QCOMPARE(f.top(), popUp);
        Kits::offerWall(OfferWallKit::Id::List).listener()->popUpEvent(OfferWallKit::PopUpEvent::Closed);
        f.settle();
        QCOMPARE(f.h.screenStack(), QStringList{"ZYMenuController"});
        // Row 0: another network's interstitial in a clear view above the bars.
        auto *interstitial = new InsertScreenAdController;
        interstitial->setRowIndex(0);
        f.push(interstitial);
        f.settle();
        // Row 0 asks for style 3 in the controller's own background view. The frame is 320 × 504,
        // which is the 568-high screen less 64 for the bars.
        QCOMPARE(ads->style, 3);
        QCOMPARE(ads->view.data(), interstitial->bgView());
        QCOMPARE(interstitial->initFrame(), QRect(0, 0, 320, 568 - 64));
        // Ending the interstitial pops back to the menu.
        ads->listener->interstitialEnded();
        f.settle();
        QCOMPARE(f.h.screenStack(), QStringList{"ZYMenuController"});
    }

    void anInterstitialShowsOnceLoaded_data()
    {
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("loaded before the check") << true;
        QTest::newRow("loaded later") << false;
    }
    void anInterstitialShowsOnceLoaded()
    {
        QFETCH(bool, atOnce);
        Fixture f;
        auto *wall = new AdReadyWall;
        wall->loadAtOnce = atOnce;
        Kits::setOfferWall(OfferWallKit::Id::Points, std::unique_ptr<OfferWallKit>(wall));
        f.boot();
        auto *ad = new LookAdversitViewController;
        ad->setType(Advertisingontroller::wallTitles().at(1));
        f.push(ad);
        // The size is asked for as soon as the screen is pushed. The view appears only at the
        // check after kCheckDelayMs.
        QCOMPARE(wall->requested, QSize(260, 250));
        QVERIFY(!ad->adView());
        f.h.advance(LookAdversitViewController::kCheckDelayMs);
        // With atOnce the delayed check finds the ad loaded; otherwise it waits for the listener's
        // loaded notice.
        QCOMPARE(bool(ad->adView()), atOnce);
        if (!atOnce) {
            wall->loaded = true;
            wall->listener()->interstitialLoaded();
        }
        QVERIFY(ad->adView());
        // Placed at x 30, which equals (320 − 260) / 2 and so centres the 260-wide ad.
        QCOMPARE(ad->adView()->geometry(), QRect(30, 50, 260, 250));
        // A second loaded notice must not take a second view.
        wall->listener()->interstitialLoaded();
        QCOMPARE(wall->taken, 1);
    }

    void anotherNetworkShowsNothing()
    {
        Fixture f;
        auto *wall = new AdReadyWall;
        wall->loadAtOnce = true;
        Kits::setOfferWall(OfferWallKit::Id::Points, std::unique_ptr<OfferWallKit>(wall));
        f.boot();
        auto *ad = new LookAdversitViewController;
        // A type that is not the points wall's title makes the screen request nothing, even after
        // 2000 ms.
        ad->setType(QStringLiteral("别的网络"));
        f.push(ad);
        f.h.advance(2000);
        QVERIFY(!ad->adView());
        QVERIFY(!wall->requested.isValid());
    }

    void guessTheAd()
    {
        Fixture f;
        f.boot();
        auto *guess = new AdversirtViewController;
        guess->setTaskID(QStringLiteral("22"));
        f.push(guess);
        // Opening the screen fetches the task detail for the id that was set.
        QVERIFY(f.waitForRequest(QStringLiteral("/app/member/taskDetial.html")));
        QCOMPARE(f.fb.requestsFor("/app/member/taskDetial.html").last().field("taskId"),
                 QStringLiteral("22"));
        QCOMPARE(guess->title(), QStringLiteral("广告猜猜看"));
        // 7 × 24 + 1 = 169 characters.
        QCOMPARE(AdversirtViewController::sampleText().size(), 7 * 24 + 1);
        // 140 + 235 = 375 points high.
        QCOMPARE(f.find("adCard")->height(), 140 + 235);
        // Confirming with an empty field gives a toast; advancing 1100 ms lets it go.
        f.tap("comfyButon");
        QVERIFY(f.waitForToast(QStringLiteral("请输入答案")));
        f.h.advance(1100);
        f.h.type(guess->textFiled(), QStringLiteral("火腿"));
        f.tap("comfyButon");
        // After an answer is typed, confirm and next raise no empty-answer toast and stay on this
        // screen.
        f.tap("nextButton");
        QVERIFY(!f.h.toasts().contains(QStringLiteral("请输入答案")));
        QCOMPARE(f.top(), guess);
    }

    void adPictureRow()
    {
        // The harness must exist before any widget is built.
        AppHarness h;
        LookAdversitCell cell(QStringLiteral("cell"));
        QCOMPARE(cell.contentImage()->geometry(), QRect(10, 10, 300, 150));
        QCOMPARE(cell.contentImage()->cornerRadius(), 5.0);
    }
};

KORVEL_TEST_MAIN(OfferWallsTest)
#include "tst_offer_walls.moc"
