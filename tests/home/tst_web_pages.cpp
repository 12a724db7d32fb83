#include "HomeSteps.h"
#include "support/LoopbackSite.h"
#include "support/PageScript.h"
#include "support/TestMain.h"
#include "support/WindowPointer.h"

#include "account/SeaverViewControler.h"
#include "home/GameOneViewController.h"
#include "platform/WebView.h"

#include <QDialog>
#include <QPointer>

using namespace homesteps;

// Pages that are not ours, met in the real web engine the way a person meets
// them: our page follows a link to them, and the person taps and goes back.
namespace {

// The engine's own desktop windows (its alert, confirm, prompt and "leave this
// page?" dialogs): each one that shows is noted by its title and sent away as
// a person would have to, so the test sees it rather than hanging in it, up to
// the end of the run (a page asking in a loop asks until its view has gone).
class DesktopDialogs : public QObject
{
public:
    DesktopDialogs() { qApp->installEventFilter(this); }
    ~DesktopDialogs() override { qApp->removeEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (event->type() == QEvent::Show && dialog && dialog->isWindow()) {
            shown.append(dialog->windowTitle());
            QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        }
        return false;
    }
};

// A sync request: the page's answers reach the site before its script goes on.
const QByteArray kReport = "function report(what) { var x = new XMLHttpRequest();"
                           " x.open('GET', '/report?' + encodeURIComponent(what), false); x.send(); }";

struct Fixture : HomeApp
{
    explicit Fixture(DesktopDialogs &shown) : dialogs(shown) { dialogs.shown.clear(); }
    DesktopDialogs &dialogs;
    QPointer<GameOneViewController> game;
    LoopbackSite site;

    QVariant evaluate(WebView *web, const QString &script) { return runPageScript(h, web, script); }
    void openGame()
    {
        WebView::setEngineEnabled(true);
        boot();
        game = push(new GameOneViewController);
        settle();
        QVERIFY(game->web()->usesEngine());
        QVERIFY(waitForGamePage(h, game->web()));
    }
    // Our page follows a link to the site's page, which has then committed.
    bool followLink(const QByteArray &path)
    {
        evaluate(game->web(),
                 QStringLiteral("window.location.href = '%1'; 1").arg(site.url(path).toString()));
        return h.waitUntil([&] { return game->web()->pageUrl() == site.url(path); });
    }
    QStringList reports() const
    {
        QStringList out;
        for (const LoopbackSite::Request &r : site.requestsFor("/report"))
            out.append(QUrl::fromPercentEncoding(r.target.mid(r.target.indexOf('?') + 1)));
        return out;
    }
    // The person taps the bar's back button; true once the game's screen has gone.
    bool tapBack()
    {
        QWidget *back = h.find(QStringLiteral("leftButton"));
        if (!back)
            return false;
        WindowPointer::tap(back);
        return h.waitUntil([&] {
            settle();
            return top() != game.data();
        });
    }
};

} // namespace

class WebPagesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A page asking again and again: nothing shows over the phone, the page's
    // questions are declined at once, and back leaves the page.
    void aPagesDialogsNeverHoldThePerson_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("alert") << QByteArray("for (var i = 0; i < 20; ++i) alert('你好 ' + i);"
                                             "report('after alerts'); for (;;) alert('again');")
                               << QStringList{"after alerts"};
        QTest::newRow("confirm")
            << QByteArray("var all = []; for (var i = 0; i < 20; ++i) all.push(confirm('确定?'));"
                          "report(all.indexOf(true) < 0 ? 'declined' : 'confirmed');"
                          "for (;;) confirm('again');")
            << QStringList{"declined"};
        QTest::newRow("prompt") << QByteArray("report(String(prompt('密码?', 'abc')));"
                                              "for (;;) prompt('again', 'x');")
                                << QStringList{"null"};
    }
    void aPagesDialogsNeverHoldThePerson()
    {
        QFETCH(QByteArray, script);
        QFETCH(QStringList, answers);
        Fixture f(m_dialogs);
        f.openGame();
        f.site.setPage("/ask.html", "<!DOCTYPE html><html><body><p>问</p><script>" + kReport + script +
                                        "</script></body></html>");
        f.evaluate(f.game->web(),
                   QStringLiteral("window.location.href = '%1'; 1").arg(f.site.url("/ask.html").toString()));
        QVERIFY(f.h.waitUntil([&] { return !f.reports().isEmpty() || !f.dialogs.shown.isEmpty(); }));
        QVERIFY2(f.dialogs.shown.isEmpty(), qPrintable(f.dialogs.shown.join(", ")));
        QCOMPARE(f.reports(), answers);
        // The page is still asking.
        QVERIFY2(f.tapBack(), "back did not leave the page asking");
        QVERIFY2(f.dialogs.shown.isEmpty(), qPrintable(f.dialogs.shown.join(", ")));
    }

    // A page whose beforeunload objects: the person's tap on its link leaves
    // it all the same, and nothing asks whether to.
    void leavingAPageIsNeverHeldBack()
    {
        Fixture f(m_dialogs);
        f.openGame();
        f.site.setPage(
            "/stay.html",
            "<!DOCTYPE html><html><body style='margin:0'>"
            "<a href='/next.html' style='display:block;height:400px;background:#1e90ff'>下一页</a><script>"
            "addEventListener('beforeunload', function (e) {"
            "  e.preventDefault(); e.returnValue = '别走'; return '别走'; });"
            "</script></body></html>");
        f.site.setPage("/next.html", "<!DOCTYPE html><html><body>下一页</body></html>");
        QVERIFY(f.followLink("/stay.html"));
        // The person taps the link once it shows.
        const QPoint link = WindowPointer::inWindow(f.game->web(), QPoint(f.game->web()->width() / 2, 100));
        QVERIFY(f.h.waitUntil([&] { return f.h.grab().pixelColor(link) == QColor(0x1e, 0x90, 0xff); }));
        WindowPointer::tap(link);
        QVERIFY2(f.h.waitUntil([&] {
            return f.game->web()->pageUrl() == f.site.url("/next.html") || !f.dialogs.shown.isEmpty();
        }),
                 "the page held the person back");
        QVERIFY2(f.dialogs.shown.isEmpty(), qPrintable(f.dialogs.shown.join(", ")));
        QCOMPARE(f.game->web()->pageUrl(), f.site.url("/next.html"));
    }

    // Our own pages show only where the app puts them: a page of ours asking
    // for another shows nothing new, in its frame or in a frame of its own.
    void appPagesOpenOnlyWhereTheAppPutsThem_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("the page") << QStringLiteral("window.location.href = 'qrc:/index.html'; 1")
                                  << QStringLiteral("web view: not loading qrc: for a page");
        QTest::newRow("a frame") << QStringLiteral(
                                        "var f = document.createElement('iframe');"
                                        " f.src = 'qrc:/index.html'; document.body.appendChild(f); 1")
                                 << QStringLiteral("web view: not loading qrc: in a frame");
    }
    void appPagesOpenOnlyWhereTheAppPutsThem()
    {
        QFETCH(QString, script);
        QFETCH(QString, refusal);
        HomeApp app;
        m_dialogs.shown.clear();
        WebView::setEngineEnabled(true);
        app.boot();
        auto *terms = app.push(new SeaverViewControler);
        app.settle();
        WebView *web = terms->webView();
        QVERIFY(web && web->usesEngine());
        const QUrl own(QStringLiteral("qrc:/korvel.htm"));
        const auto ask = [&](const QString &what) {
            QVariant out;
            bool done = false;
            web->runJavaScript(what, [&](const QVariant &v) {
                out = v;
                done = true;
            });
            app.h.waitUntil([&] { return done; }, 20000);
            return out;
        };
        QVERIFY(app.h.waitUntil(
            [&] { return web->pageUrl() == own && ask("document.readyState").toString() == "complete"; },
            60000));
        ask(script);
        // Refused, or the game shows: in the page, or in a frame of it.
        const QString gameShows =
            QStringLiteral("typeof window.korvelGame == 'object' || "
                           "Array.prototype.some.call(document.querySelectorAll('iframe'),"
                           " function (f) { try { return typeof f.contentWindow.korvelGame == 'object'; } "
                           "catch (e) { return "
                           "false; } })");
        QVERIFY(app.h.waitUntil([&] {
            const QUrl shown = web->pageUrl();
            return app.h.logLines().contains(refusal) || (!shown.isEmpty() && shown != own) ||
                   ask(gameShows).toBool();
        }));
        QCOMPARE(web->pageUrl(), own);
        QCOMPARE(ask(gameShows).toBool(), false);
        QVERIFY2(app.h.logLines().contains(refusal), qPrintable(app.h.logLines().join('\n')));
        QVERIFY2(m_dialogs.shown.isEmpty(), qPrintable(m_dialogs.shown.join(", ")));
    }

private:
    DesktopDialogs m_dialogs;
};

KORVEL_TEST_MAIN(WebPagesTest)
#include "tst_web_pages.moc"
