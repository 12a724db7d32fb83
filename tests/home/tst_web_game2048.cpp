#include "HomeSteps.h"
#include "support/LoopbackSite.h"
#include "support/PageScript.h"
#include "support/TestMain.h"

#include "home/GameOneViewController.h"
#include "platform/WebView.h"

#include <QFile>

using namespace homesteps;

// Our 2048 page played in the real web engine, as a person plays it.
namespace {

const QString kSubmit = QStringLiteral("/app/system/officialRankSubmit.html");

struct Fixture : HomeApp
{
    GameOneViewController *game = nullptr;

    QVariant evaluate(const QString &script) { return runPageScript(h, game->web(), script); }
    void openGame()
    {
        WebView::setEngineEnabled(true);
        boot();
        game = push(new GameOneViewController);
        settle();
        QVERIFY(game->web()->usesEngine());
        QVERIFY(waitForGamePage(h, game->web()));
    }
    void key(Qt::Key key)
    {
        QWidget *target = game->web()->keyTarget();
        QTest::keyClick(target, key);
    }
};

} // namespace

class WebGame2048Test : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rulesRunInThePage()
    {
        Fixture f;
        f.openGame();
        QFile rules(QStringLiteral(KORVEL_SOURCE_DIR "/tests/home/game2048.test.js"));
        QVERIFY(rules.open(QIODevice::ReadOnly));
        f.evaluate(QString::fromUtf8(rules.readAll()));
        const QVariant failures = f.evaluate("JSON.stringify(window.game2048Failures)");
        QCOMPARE(failures.toString(), QStringLiteral("[]"));
    }

    void playingToTheEndSubmitsTheScoreOnce()
    {
        Fixture f;
        f.openGame();
        f.game->web()->setFocus();
        QCOMPARE(f.evaluate("korvelGame.board.flat().filter(function (v) { return v; }).length").toInt(), 2);
        const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left};
        bool over = false;
        int rounds = 0;
        for (; rounds < 3000 && !over; ++rounds) {
            for (Qt::Key k : keys)
                f.key(k);
            over = f.evaluate("korvelGame.over").toBool();
        }
        QVERIFY2(over, "the game never ended");
        const QString score = f.evaluate("String(korvelGame.score)").toString();
        QVERIFY(score.toInt() > 0);
        QVERIFY(f.waitForRequest(kSubmit));
        // More keys after the end change nothing and report nothing.
        for (Qt::Key k : keys)
            f.key(k);
        f.letRequestsArrive();
        QCOMPARE(f.fb.requestsFor(kSubmit).size(), 1);
        QCOMPARE(f.fb.requestsFor(kSubmit).first().field("rank"), score);
        QVERIFY(f.h.waitUntil([&] { return !f.h.alerts().isEmpty(); }));
        QCOMPARE(f.h.alerts().first()->message(), QStringLiteral("您的得分为:") + score);
        // The page stayed: the board of the finished game is still there.
        QCOMPARE(f.evaluate("korvelGame.over").toBool(), true);
    }

    // A page that is not ours asks for our page's address, which only the app
    // may open, and reports a score at once, on its next turn or in a burst:
    // none of its scores is our page's.
    void foreignPagesCannotReportThroughOurAddress_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QUrl>("lastReport");
        QTest::newRow("at once")
            << QByteArray("location.href = 'qrc:/index.html'; location.href = 'testapp:555555';")
            << QUrl("testapp:555555");
        QTest::newRow("next turn") << QByteArray(
                                          "location.href = 'qrc:/index.html';"
                                          "setTimeout(function () { location.href = 'testapp:555555'; }, 0);")
                                   << QUrl("testapp:555555");
        QTest::newRow("a burst") << QByteArray("location.href = 'qrc:/index.html'; var n = 0;"
                                               "var t = setInterval(function () {"
                                               "  location.href = 'testapp:' + (555555 + n);"
                                               "  if (++n == 20) clearInterval(t); }, 1);")
                                 << QUrl("testapp:555574");
    }
    void foreignPagesCannotReportThroughOurAddress()
    {
        QFETCH(QByteArray, script);
        QFETCH(QUrl, lastReport);
        Fixture f;
        f.openGame();
        LoopbackSite site;
        site.setPage("/play.html",
                     "<!DOCTYPE html><html><body><script>" + script + "</script></body></html>");
        QVERIFY(site.isListening());
        // Every address a page asks for, as the game's screen sees it.
        QList<QUrl> asked;
        const auto screensOwn = f.game->web()->shouldStartLoad;
        f.game->web()->shouldStartLoad = [&asked, screensOwn](const QUrl &url) {
            asked.append(url);
            return screensOwn(url);
        };
        // Our page follows a link to the other site, whose page then runs to
        // its last report. On a busy machine its timers run late, and a load
        // of ours started while it still reports would be replaced by its next
        // report: the page has to be done first.
        f.evaluate(QStringLiteral("window.location.href = '%1'; 1").arg(site.url("/play.html").toString()));
        QVERIFY(f.h.waitUntil(
            [&] { return !f.fb.requestsFor(kSubmit).isEmpty() || asked.contains(lastReport); }));
        f.letRequestsArrive();
        QCOMPARE(f.fb.requestsFor(kSubmit).size(), 0);
        QVERIFY(f.h.logLines().contains(QStringLiteral("2048: a score report from another page is ignored")));

        // Our own page, once it shows again, still reports.
        f.game->web()->loadUrl(GameOneViewController::gameUrl());
        QVERIFY(f.h.waitUntil([&] { return f.game->web()->pageUrl() == GameOneViewController::gameUrl(); }));
        QVERIFY(waitForGamePage(f.h, f.game->web()));
        f.evaluate("window.location.href = 'testapp:64'; 1");
        QVERIFY(f.waitForRequest(kSubmit));
        QCOMPARE(f.fb.requestsFor(kSubmit).size(), 1);
        QCOMPARE(f.fb.requestsFor(kSubmit).first().field("rank"), QStringLiteral("64"));
    }

    void malformedReportsSubmitNothing()
    {
        Fixture f;
        f.openGame();
        f.evaluate("window.location.href = 'testapp:'; 1");
        f.evaluate("window.location.href = 'testapp:12a'; 1");
        f.letRequestsArrive();
        QCOMPARE(f.fb.requestsFor(kSubmit).size(), 0);
        // A report from a frame inside the page is not the page's own.
        f.evaluate("var f = document.createElement('iframe'); f.src = 'testapp:64'; "
                   "document.body.appendChild(f); 1");
        f.letRequestsArrive();
        QCOMPARE(f.fb.requestsFor(kSubmit).size(), 0);
        QCOMPARE(f.evaluate("typeof window.korvelGame").toString(), QStringLiteral("object"));
    }
};

KORVEL_TEST_MAIN(WebGame2048Test)
#include "tst_web_game2048.moc"
