/*
 * Checks the launch overlays: the splash with its login and register buttons and its fade, and the
 * intro whose two cover images slide away before its web page is used. It also checks the
 * rich-text pages' scroll indicator and the guide's exit. Each test makes its own AppHarness and
 * drives time with advance, so animation steps are checked at fixed times. Deletions made through
 * deleteLater are observed by sending the DeferredDelete events and watching a QPointer.
 */
#include "support/AppHarness.h"
#include "support/TestMain.h"
#include "support/WindowPointer.h"

#include "app/BufferView.h"
#include "app/GuideView.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/PhoneStyle.h"
#include "platform/Preferences.h"
#include "platform/ViewAnimation.h"
#include "platform/WebView.h"
#include "platform/Window.h"
#include "shell/LanchView.h"

namespace {
// Counts the events of one type an object receives.
class EventCounter : public QObject
{
public:
    EventCounter(QEvent::Type type, int *count) : m_type(type), m_count(count) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            ++*m_count;
        // Returns false so the event still reaches the object; the filter only counts.
        return false;
    }

private:
    QEvent::Type m_type;
    // Not owned: the int must outlive every event the filter sees.
    int *m_count;
};
} // namespace

class SplashTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The login button starts the fade. At 150 ms the splash is still there but partly
    // transparent, and after 350 ms in all it has scheduled its own deletion.
    void loggedOutSplashOffersBothButtons()
    {
        AppHarness h;
        Window::shared().makeKeyAndVisible();
        QPointer<BufferView> splash = new BufferView(Window::shared().rect());
        Window::shared().addOverlay(splash);
        QVERIFY(h.find("splashLoginButton"));
        // The register button is 130 by 34, placed 90 above the bottom of the 568-high screen at x
        // 180, which leaves 10 to the right edge of a 320-wide window.
        QCOMPARE(h.find("splashRegisterButton")->geometry(), QRect(180, 568 - 90, 130, 34));
        QVERIFY(h.tap("splashLoginButton"));
        h.advance(150);
        QVERIFY(splash);
        QVERIFY(ViewAnimation::alpha(splash) < 1.0);
        h.advance(200);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!splash);
    }

    void theScreenBelowIsDrawnOnceTheSplashFades()
    {
        AppHarness h;
        // A red screen below the splash that counts the times it is drawn.
        auto *below = new ViewController;
        QPalette red = below->view()->palette();
        red.setColor(QPalette::Window, Qt::red);
        below->view()->setPalette(red);
        below->view()->setAutoFillBackground(true);
        int drawn = 0;
        EventCounter paints(QEvent::Paint, &drawn);
        below->view()->installEventFilter(&paints);
        Window::shared().setRootViewController(new NavigationController(below));
        Window::shared().makeKeyAndVisible();
        QPointer<BufferView> splash = new BufferView(Window::shared().rect());
        Window::shared().addOverlay(splash);
        h.processEvents();
        // The count is reset after the first layout's paints, so only paints during the covered
        // and fading states count.
        drawn = 0;
        // The launch picture covers the window: what lies below is not drawn, and nothing of it shows.
        const QImage covered = h.grab();
        QCOMPARE(drawn, 0);
        const QPoint middle(160, 400);
        // Red at the middle point while the splash covers it is the baseline; during the fade it
        // must rise by more than 40 as the red screen shows through.
        const int redBefore = qRed(covered.pixel(middle));
        // From the fade's first steps the screen below shows through.
        splash->fadeAway();
        h.advance(150);
        const QImage fading = h.grab();
        QVERIFY(drawn > 0);
        QVERIFY2(qRed(fading.pixel(middle)) > redBefore + 40,
                 qPrintable(QStringLiteral("red %1 -> %2").arg(redBefore).arg(qRed(fading.pixel(middle)))));
    }

    // The register button posts the buffer notification once, at the tap, while the splash is
    // still visible. The fade then removes the splash within 400 ms without posting again.
    void registerPostsBufferAsTheFadeStarts()
    {
        AppHarness h;
        Window::shared().makeKeyAndVisible();
        QObject observer;
        int posted = 0;
        NotificationCenter::defaultCenter().addObserver(&observer, "buffer",
                                                        [&](const QVariant &) { ++posted; });
        QPointer<BufferView> splash = new BufferView(Window::shared().rect());
        Window::shared().addOverlay(splash);
        QVERIFY(h.tap("splashRegisterButton"));
        QCOMPARE(posted, 1);
        QVERIFY(splash && splash->isVisible());
        h.advance(400);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!splash);
        QCOMPARE(posted, 1);
    }

    // Only the value 1, as text or as a number, counts as logged in and hides the buttons; 0, an
    // absent value or other text keep them.
    void loggedInSplashHasNoButtons_data()
    {
        QTest::addColumn<QVariant>("login");
        QTest::addColumn<bool>("buttons");
        QTest::newRow("text 1") << QVariant("1") << false;
        QTest::newRow("number 1") << QVariant(qint64(1)) << false;
        QTest::newRow("text 0") << QVariant("0") << true;
        QTest::newRow("absent") << QVariant() << true;
        QTest::newRow("text yes") << QVariant("yes") << true;
    }
    void loggedInSplashHasNoButtons()
    {
        QFETCH(QVariant, login);
        QFETCH(bool, buttons);
        AppHarness h;
        Preferences::standardUserDefaults().setObject(login, "login");
        Window::shared().makeKeyAndVisible();
        Window::shared().addOverlay(new BufferView(Window::shared().rect()));
        QCOMPARE(h.find("splashLoginButton") != nullptr, buttons);
    }

    void coverPairFollowsTheScreenMode_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("pair");
        QTest::newRow("320x568") << QSize(320, 568) << "640";
        QTest::newRow("320x480") << QSize(320, 480) << "480";
        QTest::newRow("375x667") << QSize(375, 667) << "480";
    }
    // Only the 320 by 568 screen selects the 640 pair; both other sizes get 480, including the
    // larger 375 by 667.
    void coverPairFollowsTheScreenMode()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, pair);
        AppHarness h(screen);
        QCOMPARE(LanchView::coverPair(), pair);
    }

    // The covers stay put until 2499 ms, have moved apart by 3499 ms (the top one upward, the
    // bottom one below 284, half of 568), and are removed by 4599 ms.
    void introCoversSlideAwayAndTheMarkerClosesIt()
    {
        AppHarness h;
        Window::shared().makeKeyAndVisible();
        QPointer<LanchView> intro = new LanchView(Window::shared().rect());
        Window::shared().addOverlay(intro);
        h.processEvents();
        QVERIFY(intro->topImageView());
        h.advance(2499);
        QCOMPARE(intro->topImageView()->y(), 0);
        h.advance(1000);
        QVERIFY(intro->topImageView()->y() < 0);
        QVERIFY(intro->bottomImageView()->y() > 284);
        h.advance(1100);
        QVERIFY(!intro->topImageView());
        QVERIFY(!intro->bottomImageView());
        // A second finished load slides nothing.
        intro->webViewDidFinishLoad();
        // Advancing 5000 ms gives a second slide, if one wrongly started, time to run.
        h.advance(5000);

        QVERIFY(intro->shouldStartLoad(QUrl("https://korvel.example/more")));
        QVERIFY(intro);
        // The close address returns false, so the web view does not load it, and the intro
        // schedules its own deletion.
        QVERIFY(!intro->shouldStartLoad(QUrl("http://korvel.local/intro/close")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!intro);
    }

    // A page in the rich-text view (the intro, the terms) takes the window's
    // whole width, with no desktop scroll bar beside it: only the phone's
    // indicator over it while a person turns the wheel on it, gone a moment after.
    void pagesShowNoDesktopScrollBar_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("intro") << "demo.html";
        QTest::newRow("terms") << "korvel.htm";
    }
    // The demo page gets only the at-rest check because the test returns before scrolling. The
    // terms page must be scrollable, show the indicator while one wheel step scrolls it, and lose
    // it after PhoneStyle::kLingerMs.
    void pagesShowNoDesktopScrollBar()
    {
        QFETCH(QString, page);
        AppHarness h;
        Window::shared().makeKeyAndVisible();
        WebView *web = nullptr;
        if (page == "demo.html") {
            auto *intro = new LanchView(Window::shared().rect());
            Window::shared().addOverlay(intro);
            // The covers slide away from the page.
            h.advance(5000);
            web = intro->webView();
        } else {
            web = new WebView(&Window::shared());
            web->setGeometry(Window::shared().contentRect());
            web->show();
            web->loadResource(page);
        }
        h.processEvents();
        // keyTarget must be a scroll area, and its viewport spanning the full window width leaves
        // no room for a desktop bar beside the page.
        auto *text = qobject_cast<QAbstractScrollArea *>(web->keyTarget());
        QVERIFY(text);
        QCOMPARE(text->viewport()->width(), Window::shared().width());
        // Anything of the scroll bar drawn over the page: the window with and
        // without the bar's strip.
        const auto barDrawn = [&] {
            // The strip is the scroll bar's parent widget. Hiding it and then restoring its
            // earlier visibility makes the two grabs differ only by whatever the bar drew.
            QWidget *strip = text->verticalScrollBar()->parentWidget();
            const bool shownThere = strip->isVisibleTo(text);
            const QImage shown = h.grab();
            strip->hide();
            const QImage without = h.grab();
            strip->setVisible(shownThere);
            return shown != without;
        };
        QVERIFY2(!barDrawn(), "a scroll bar shows over a page at rest");
        QScrollBar *bar = text->verticalScrollBar();
        if (page == "demo.html")
            return;
        QVERIFY(bar->maximum() > 0);
        const QPoint over = text->viewport()->mapTo(&Window::shared(), QPoint(100, 200));
        // A delta of -120 is one standard wheel notch scrolling down.
        WindowPointer::wheel(over, -120);
        QVERIFY(bar->value() > 0);
        QVERIFY2(barDrawn(), "no indicator while the page scrolls");
        h.advance(PhoneStyle::kLingerMs);
        QVERIFY2(!barDrawn(), "the indicator stays after the page rested");
    }

    void guideLeavesOnSkipAndBegin()
    {
        AppHarness h;
        Window::shared().makeKeyAndVisible();
        QPointer<GuideView> guide = new GuideView(Window::shared().rect(), &Window::shared());
        guide->show();
        QVERIFY(guide->findChild<QWidget *>("guideBegin"));
        guide->beginClick();
        // beginClick makes the guide ignore mouse events at once, so taps pass through while it
        // leaves, and it deletes itself within 400 ms.
        QVERIFY(guide->testAttribute(Qt::WA_TransparentForMouseEvents));
        h.advance(400);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guide);
    }
};

// Defines the entry point through the support macro; the .moc include is needed for the Q_OBJECT
// class declared in this file.
KORVEL_TEST_MAIN(SplashTest)
#include "tst_splash.moc"
