/*
 * Tests the about page: its four rows, the screens three of them push, the update check's request
 * and offer, the silent outcomes of answers that offer nothing, an offer that outlives its page,
 * and the introduction picture's layout. Each test builds an About fixture, which boots the app
 * against the fake back end, pushes the page unanimated onto the root navigation controller and
 * settles the virtual clock. checkForUpdate is the shared step for every update test: it clears
 * the recorded requests, taps row 3, then waits for the version request and for all progress HUDs
 * to close.
 */
#include "AccountSteps.h"
#include "support/TestMain.h"

#include "account/AboutVekMoneyViewController.h"
#include "account/SummaryViewController.h"
#include "app/VersionPrompt.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/Window.h"

#include <QLabel>
#include <QScrollBar>

namespace {

const QString kVersionPath = QStringLiteral("/app/version/getNewVersion.html.html");
const QString kContent = QStringLiteral("1. 更快\n2. 更稳");

// The outer status is always 1; only the inner version status varies. Tests pass 1 to get an offer
// and 0 for the up-to-date case, with a URL that has no scheme.
QVariantMap versionAnswer(int status, const QString &url = QStringLiteral("korvel.example/get"))
{
    return QVariantMap{{"status", 1},
                       {"msg", "ok"},
                       {"data", QVariantMap{{"version", QVariantMap{{"status", status},
                                                                    {"versionUrl", url},
                                                                    {"versionTitle", "Korvel 2.1"},
                                                                    {"versionContent", kContent}}}}}};
}

struct About : AccountApp
{
    About() { boot(); }
    // Assumes the window's root is a NavigationController; qobject_cast would give null otherwise,
    // and push would then dereference it.
    NavigationController *nav() const
    {
        return qobject_cast<NavigationController *>(Window::shared().rootViewController());
    }
    // Pushes without animation and settles, so the page's table exists before the test reads it;
    // the screen's own type is returned so callers keep its accessors.
    template <typename T> T *push(T *screen)
    {
        nav()->pushViewController(screen, false);
        settle();
        return screen;
    }
    // Taps the update row and waits for the answer to be handled.
    void checkForUpdate(AboutVekMoneyViewController *page)
    {
        // Clearing first means waitForRequest can only succeed on this tap's request, and first()
        // in the callers reads that request rather than one from an earlier round.
        fb.clearRequests();
        QVERIFY(h.tap(page->tableView()->cellForRowAtIndexPath({0, 3})));
        QVERIFY(waitForRequest(kVersionPath));
        // The HUDs closing stands for the answer having been handled; processEvents then lets any
        // alert the handler queued appear.
        QVERIFY(h.waitUntil([&] { return h.huds().isEmpty(); }));
        h.processEvents();
    }
};

} // namespace

class AboutTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pageShowsFourRows()
    {
        About a;
        auto *page = a.push(new AboutVekMoneyViewController);
        QCOMPARE(page->title(), QStringLiteral("关于Korvel"));
        QCOMPARE(page->titleArray(), (QStringList{"Korvel简介", "意见反馈", "商家加盟", "检查更新"}));
        TableView *table = page->tableView();
        QCOMPARE(table->numberOfRowsInSection(0), 4);
        QCOMPARE(table->geometry().topLeft(), QPoint(0, 120));
        for (int row = 0; row < 4; ++row)
            QCOMPARE(table->cellForRowAtIndexPath({0, row})->textLabel()->text(), page->titleArray().at(row));
        QVERIFY(!page->tabBar()->isVisible());
        a.h.screenshot("about");
    }

    void rowsOpenTheirPages_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("screen");
        QTest::newRow("introduction") << 0 << "SummaryViewController";
        QTest::newRow("feedback") << 1 << "IdeaViewController";
        QTest::newRow("merchant joining") << 2 << "SellJoinViewController";
    }
    // Beyond the pushed screen, checks that rows 0 to 2 send no version request, even after
    // letting every sent request be answered.
    void rowsOpenTheirPages()
    {
        QFETCH(int, row);
        QFETCH(QString, screen);
        About a;
        auto *page = a.push(new AboutVekMoneyViewController);
        QVERIFY(a.h.tap(page->tableView()->cellForRowAtIndexPath({0, row})));
        QVERIFY(a.waitForTop(screen));
        a.letRequestsArrive();
        QVERIFY(a.fb.requestsFor(kVersionPath).isEmpty());
    }

    // The saved counter of 5 for this content marks the launch offer as used up. A manual check
    // still offers on every tap, and declining leaves the counter at 5 and opens no URL.
    void everyCheckOffersTheNewerVersion()
    {
        About a;
        // The launch offer has been shown as often as it ever will be.
        AccountApp::prefs().setObject(QVariantMap{{kContent, 5}}, VersionPrompt::kCountersKey);
        a.fb.setAnswer(kVersionPath, versionAnswer(1));
        Device::setBundleVersion(QStringLiteral("7"));
        auto *page = a.push(new AboutVekMoneyViewController);
        for (int i = 0; i < 3; ++i) {
            a.checkForUpdate(page);
            const auto request = a.fb.requestsFor(kVersionPath).first();
            // The bundle version set to 7 is sent as versionCode, next to a fixed versionType of
            // 2.
            QCOMPARE(request.fields,
                     (QList<QPair<QString, QString>>{{"versionCode", "7"}, {"versionType", "2"}}));
            QCOMPARE(a.h.alerts().size(), 1);
            AlertView *offer = a.h.alerts().first();
            QCOMPARE(offer->title(), QStringLiteral("温馨提示"));
            QCOMPARE(offer->message(), QStringLiteral("Korvel 2.1\n") + kContent);
            QCOMPARE(offer->buttonTitles(), (QStringList{"暂不更新", "更新"}));
            QVERIFY(a.h.tapAlertButton(QStringLiteral("暂不更新")));
        }
        QCOMPARE(VersionPrompt::offerCount(kContent), 5);
        QVERIFY(Application::openedURLs().isEmpty());

        a.checkForUpdate(page);
        QVERIFY(a.h.tapAlertButton(QStringLiteral("更新")));
        QCOMPARE(page->versionUrl(), QStringLiteral("korvel.example/get"));
        QCOMPARE(Application::openedURLs(), QList<QUrl>{QUrl("http://korvel.example/get")});
    }

    void noNewerVersionShowsNothing_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<int>("fault");
        // Rows: inner status 0, outer status 0 with no data, an HTML 500 page, and nulls in every
        // field. The fault column carries FakeBackend::Fault as an int.
        QTest::newRow("up to date") << QVariant(versionAnswer(0)) << int(FakeBackend::Fault::None);
        QTest::newRow("refused") << QVariant(QVariantMap{{"status", 0}}) << int(FakeBackend::Fault::None);
        QTest::newRow("html 500") << QVariant(versionAnswer(1)) << int(FakeBackend::Fault::Html500);
        QTest::newRow("nulls") << QVariant(versionAnswer(1)) << int(FakeBackend::Fault::NullsEverywhere);
    }
    void noNewerVersionShowsNothing()
    {
        QFETCH(QVariant, answer);
        QFETCH(int, fault);
        About a;
        a.fb.setAnswer(kVersionPath, answer);
        a.fb.setFault(kVersionPath, FakeBackend::Fault(fault));
        auto *page = a.push(new AboutVekMoneyViewController);
        a.checkForUpdate(page);
        // checkForUpdate has already waited for the request; this waits for the answer so that the
        // missing alert is not merely late.
        a.letRequestsArrive();
        QVERIFY(a.h.alerts().isEmpty());
    }

    void offerOutlivesItsPage()
    {
        About a;
        a.fb.setAnswer(kVersionPath, versionAnswer(1));
        QPointer<AboutVekMoneyViewController> page = a.push(new AboutVekMoneyViewController);
        a.checkForUpdate(page);
        // The pop leaves the page to deferred deletion; sending the DeferredDelete events runs it
        // now, so the QPointer turns null before the button is tapped.
        a.nav()->popViewControllerAnimated(false);
        a.settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(page.isNull());
        // The page is gone; its offer's buttons only close it.
        QVERIFY(a.h.tapAlertButton(QStringLiteral("更新")));
        QVERIFY(a.h.alerts().isEmpty());
    }

    void introductionPictureFillsTheWidth()
    {
        About a;
        auto *page = a.push(new SummaryViewController);
        QCOMPARE(page->title(), QStringLiteral("Korvel简介"));
        // The harness screen is 320 wide, so the picture is scaled to that width, which gives a
        // height of about 1008.2.
        QVERIFY(qAbs(SummaryViewController::pictureHeight(320) - 1008.2) < 0.05);
        auto *picture = a.h.find("aboutPicture");
        QCOMPARE(picture->width(), 320);
        QVERIFY(picture->height() >= 1008.2);
        ScrollView *content = page->contentView();
        QVERIFY(content->contentSize().height() >= 1008.2);
        // Scrolled to its end, the picture's bottom edge is in view.
        QScrollBar *bar = content->verticalScrollBar();
        bar->setValue(bar->maximum());
        // QRect::bottom() is top + height - 1, so adding 1 gives the picture's lower edge, which
        // must meet the viewport's lower edge at full scroll.
        QCOMPARE(bar->value() + content->viewport()->height(), picture->geometry().bottom() + 1);
    }
};

KORVEL_TEST_MAIN(AboutTest)
#include "tst_about.moc"
