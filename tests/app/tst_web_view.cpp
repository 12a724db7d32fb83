#include "support/AppHarness.h"
#include "support/TestMain.h"

#include "account/SeaverViewControler.h"
#include "platform/NavigationController.h"
#include "platform/WebEngineModule.h"
#include "platform/WebView.h"
#include "platform/Window.h"
#include "shell/LanchView.h"

#include <QSignalSpy>
#include <memory>

// Runs against the real web engine, which the first page loads as a module.
class WebViewTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // As a page host does, before anything has loaded the engine.
        WebEngineModule::declareUrlScheme("testapp");
        QVERIFY(!WebEngineModule::attempted());
    }

    void pageLoadsAndLinksAreOffered()
    {
        WebView::setEngineEnabled(true);
        AppHarness h;
        Window::shared().makeKeyAndVisible();
        auto *web = new WebView(&Window::shared());
        QVERIFY2(web->usesEngine(), qPrintable(h.logLines().join('\n')));
        web->setGeometry(0, 20, 320, 548);
        web->show();
        int finished = 0;
        QList<QUrl> offered;
        web->didFinishLoad = [&] { ++finished; };
        web->shouldStartLoad = [&](const QUrl &u) {
            offered.append(u);
            return u.host() != "korvel.local";
        };
        web->loadResource("demo.html");
        QVERIFY(h.waitUntil([&] { return finished > 0; }, 30000));
        QCOMPARE(offered.value(0), QUrl("qrc:/demo.html"));
        web->runJavaScript("document.getElementById('close').click();");
        QVERIFY(h.waitUntil([&] { return offered.size() > 1; }, 10000));
        QCOMPARE(offered.last(), QUrl("http://korvel.local/intro/close"));

        // A page reporting to its host through the declared scheme: the host sees the
        // address, and nothing is loaded for it.
        web->runJavaScript("window.location.href = 'testapp:1024';");
        QVERIFY(h.waitUntil([&] { return offered.last().scheme() == "testapp"; }, 10000));
        QCOMPARE(offered.last().toString(), QStringLiteral("testapp:1024"));
        QCOMPARE(web->url().toString(), QStringLiteral("testapp:1024"));
        delete web;
    }

    void introAndTermsShowInTheEngine()
    {
        WebView::setEngineEnabled(true);
        AppHarness h;
        Window::shared().makeKeyAndVisible();
        auto *intro = new LanchView(Window::shared().rect());
        Window::shared().addOverlay(intro);
        QVERIFY(intro->webView()->usesEngine());
        QVERIFY(h.waitUntil([&] { return intro->webView()->url() == QUrl("qrc:/demo.html"); }, 30000));
        // The page is longer than the screen, and still lays out over the
        // view's whole width: no desktop scroll bar takes a strip of it.
        auto widths = std::make_shared<QVariantList>();
        const auto measured = [&] {
            // Asked again until the page has laid out at the view's width.
            auto answered = std::make_shared<bool>(false);
            intro->webView()->runJavaScript("[window.innerWidth, document.documentElement.clientWidth,"
                                            " document.documentElement.scrollHeight > window.innerHeight]",
                                            [widths, answered](const QVariant &v) {
                                                *widths = v.toList();
                                                *answered = true;
                                            });
            return h.waitUntil([&] { return *answered; }, 10000) && widths->value(0).toInt() == 320;
        };
        QVERIFY(h.waitUntil(measured, 30000));
        QVERIFY2(widths->value(2).toBool(), "the intro fits the view: nothing to scroll");
        QCOMPARE(widths->value(1).toInt(), 320);
        delete intro;

        auto *terms = new SeaverViewControler;
        Window::shared().setRootViewController(new NavigationController(terms));
        h.processEvents();
        QVERIFY(terms->webView());
        QVERIFY(terms->webView()->usesEngine());
        bool finished = false;
        const auto ownFinish = terms->webView()->didFinishLoad;
        terms->webView()->didFinishLoad = [&] {
            ownFinish();
            finished = true;
        };
        QVERIFY(h.waitUntil([&] { return finished; }, 30000));
        QCOMPARE(terms->webView()->url(), QUrl("qrc:/korvel.htm"));
    }
};

KORVEL_TEST_MAIN(WebViewTest)
#include "tst_web_view.moc"
