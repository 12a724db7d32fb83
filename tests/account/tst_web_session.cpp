#include "account/AccountSteps.h"
#include "support/LoopbackSite.h"
#include "support/PageScript.h"
#include "support/TestMain.h"
#include "support/WindowPointer.h"

#include "home/GameOneViewController.h"
#include "platform/NavigationController.h"
#include "platform/WebEngineModule.h"
#include "platform/WebView.h"
#include "platform/Window.h"

#include <QPointer>

// What pages keep in the real web engine (cookies, the page's storage) is the
// member's: it goes at log-out with the rest of the member's data.
namespace {

const QVariantMap kMemberA{{"id", 10001}, {"phone", "13812345678"}, {"completion", 1}};
const QVariantMap kMemberB{{"id", 10002}, {"phone", "13957912345"}, {"completion", 1}};

// A site that keeps the member's marks: a cookie of its own, one the page
// cannot read, one the page writes and an entry in the page's storage.
const QByteArray kMark = "<!DOCTYPE html><html><body><script>"
                         "document.cookie = 'script=A; path=/'; localStorage.setItem('who', 'A');"
                         "</script></body></html>";
const QByteArray kLook = "<!DOCTYPE html><html><body>看</body></html>";

struct Fixture : AccountApp
{
    LoopbackSite site;

    Fixture()
    {
        site.setPage("/mark.html", kMark,
                     {"Set-Cookie: page=A; Path=/", "Set-Cookie: secret=A; Path=/; HttpOnly"});
        site.setPage("/look.html", kLook);
    }

    NavigationController *nav() const
    {
        return qobject_cast<NavigationController *>(Window::shared().rootViewController());
    }
    QVariant evaluate(WebView *web, const QString &script) { return runPageScript(h, web, script); }
    // The 2048 game, whose page then follows a link to the site's page.
    GameOneViewController *openSitePage(const QByteArray &path)
    {
        auto *game = new GameOneViewController;
        nav()->pushViewController(game, false);
        settle();
        WebView *web = game->web();
        if (!web->usesEngine() || !waitForGamePage(h, web))
            return nullptr;
        evaluate(web, QStringLiteral("window.location.href = '%1'; 1").arg(site.url(path).toString()));
        if (!h.waitUntil([&] { return web->pageUrl() == site.url(path); }))
            return nullptr;
        return game;
    }
    // What the page can see of the member's marks: its cookies and its storage.
    QString marks(GameOneViewController *game)
    {
        return evaluate(game->web(), "document.cookie + '|' + localStorage.getItem('who')").toString();
    }
    bool back(GameOneViewController *game)
    {
        QPointer<GameOneViewController> screen = game;
        QWidget *button = h.find(QStringLiteral("leftButton"));
        if (!button)
            return false;
        WindowPointer::tap(button);
        return h.waitUntil([&] {
            settle();
            return nav()->topViewController() != screen.data();
        });
    }
};

} // namespace

class WebSessionTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A's marks reach A's next page; after 注销 the next member's pages
    // neither see them nor send them.
    void aMembersPageMarksGoAtLogOut()
    {
        WebView::setEngineEnabled(true);
        Fixture f;
        f.boot();
        QVERIFY(logInAs(f, kMemberA));
        GameOneViewController *game = f.openSitePage("/mark.html");
        QVERIFY(game);
        QVERIFY(f.h.waitUntil([&] { return f.marks(game) == "page=A; script=A|A"; }));
        QVERIFY(f.back(game));
        game = f.openSitePage("/look.html");
        QVERIFY(game);
        QCOMPARE(f.site.requestsFor("/look.html").last().cookie, QByteArray("page=A; secret=A; script=A"));
        QCOMPARE(f.marks(game), QStringLiteral("page=A; script=A|A"));
        QVERIFY(f.back(game));

        QVERIFY(logOutThroughTheCentre(f));
        QVERIFY(logInAs(f, kMemberB));
        game = f.openSitePage("/look.html");
        QVERIFY(game);
        QCOMPARE(f.site.requestsFor("/look.html").last().cookie, QByteArray());
        QCOMPARE(f.marks(game), QStringLiteral("|null"));
    }

    // The engine keeps nothing on disk: a log-out in a run that showed no
    // page has nothing to forget, and starts no engine to forget it.
    void aLogOutBeforeAnyPageStartsNoEngine()
    {
        WebView::setEngineEnabled(true);
        WebEngineModule::resetForTests();
        Fixture f;
        f.boot();
        QVERIFY(logInAs(f, kMemberA));
        QVERIFY(logOutThroughTheCentre(f));
        QVERIFY(!WebEngineModule::attempted());
    }
};

KORVEL_TEST_MAIN(WebSessionTest)
#include "tst_web_session.moc"
