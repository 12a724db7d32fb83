#include "support/AppHarness.h"
#include "support/TestMain.h"

#include "platform/WebView.h"
#include "platform/Window.h"

#include <QSignalSpy>

// Runs against the real web engine.
class WebViewTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pageLoadsAndLinksAreOffered()
    {
        WebView::setEngineEnabled(true);
        AppHarness h;
        Window::shared().makeKeyAndVisible();
        auto *web = new WebView(&Window::shared());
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
    }
};

KORVEL_TEST_MAIN(WebViewTest)
#include "tst_web_view.moc"
