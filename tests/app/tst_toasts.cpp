/*
 * Checks each way the app raises a text toast. A Source value chooses which screen or function
 * raises it, and raise() builds that screen only for the length of the call. The test then reads
 * the single ProgressHud the harness finds: its object name, its parent window, mode, margin,
 * font, offset and opacity. It also checks when the HUD disappears and when an optional finish
 * callback runs. A second test shows that blank text produces no HUD while a waiting callback
 * still fires after the toast's duration.
 */
#include "support/AppHarness.h"
#include "support/TestMain.h"

#include "account/UserInfoController.h"
#include "app/BVBaseViewController.h"
#include "app/HUD.h"
#include "app/ShareView.h"
#include "feed/PQTextViewController.h"
#include "platform/ProgressHud.h"
#include "platform/Toast.h"
#include "platform/ViewController.h"
#include "platform/Window.h"

namespace {
// Where a toast comes from: each screen's own way of raising one.
enum class Source
{
    Screen,
    // The "WithFinish" sources pass a finish callback; the others pass none.
    ScreenWithFinish,
    MemberPage,
    MemberPageWithFinish,
    PostPage,
    PostPageWithFinish,
    ShareReward,
    Hint
};

// Returns whether a finish callback was passed, so the test knows whether to expect it. Each
// screen is a local that is destroyed when its case ends, while the toast stays on. The callback
// increments *finished, so that int must live until the toast goes.
bool raise(Source source, const QString &text, int *finished)
{
    auto finish = [finished] { ++*finished; };
    switch (source) {
    case Source::Screen: {
        BVBaseViewController screen;
        screen.showHUDWithString(text);
        return false;
    }
    case Source::ScreenWithFinish: {
        BVBaseViewController screen;
        screen.showHUDWithString(text, finish);
        return true;
    }
    case Source::MemberPage: {
        UserInfoController page;
        page.showHUDWithString(text);
        return false;
    }
    case Source::MemberPageWithFinish: {
        UserInfoController page;
        page.showHUDWithString(text, finish);
        return true;
    }
    case Source::PostPage: {
        PQTextViewController page;
        page.showHUDWithString(text);
        return false;
    }
    case Source::PostPageWithFinish: {
        PQTextViewController page;
        page.showHUDWithString(text, finish);
        return true;
    }
    // ShareView raises its toast through a static call, with no screen involved.
    case Source::ShareReward:
        ShareView::showHUDWithString(text);
        return false;
    case Source::Hint: {
        ViewController vc;
        showHint(&vc, text);
        return false;
    }
    }
    return false;
}
} // namespace

// Lets Source serve as a QTest data column through addColumn and QFETCH.
Q_DECLARE_METATYPE(Source)

// Every text toast of the app: its look, its place on a 568-point screen and
// how long it stays. The toast outlives the screen that raised it.
class ToastsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void eachToastKeepsItsLookAndTime_data()
    {
        QTest::addColumn<Source>("source");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("margin");
        QTest::addColumn<int>("fontPixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<double>("yOffset");
        QTest::addColumn<int>("shownMs");
        QTest::newRow("screen") << Source::Screen << "toast" << 20.0 << 17 << true << 130.0 << 1000;
        QTest::newRow("screen, finish")
            << Source::ScreenWithFinish << "toast" << 20.0 << 17 << true << 184.0 << 1000;
        QTest::newRow("member page") << Source::MemberPage << "toast" << 10.0 << 12 << false << 214.0 << 2000;
        QTest::newRow("member page, finish")
            << Source::MemberPageWithFinish << "toast" << 10.0 << 12 << false << 214.0 << 1000;
        QTest::newRow("post page") << Source::PostPage << "toast" << 10.0 << 12 << false << 214.0 << 2000;
        QTest::newRow("post page, finish")
            << Source::PostPageWithFinish << "toast" << 10.0 << 12 << false << 214.0 << 1000;
        QTest::newRow("share reward")
            << Source::ShareReward << "shareRewardToast" << 20.0 << 17 << false << 214.0 << 2000;
        QTest::newRow("hint") << Source::Hint << "hint" << 10.0 << 16 << true << 200.0 << 2000;
    }
    void eachToastKeepsItsLookAndTime()
    {
        QFETCH(Source, source);
        QFETCH(QString, name);
        QFETCH(double, margin);
        QFETCH(int, fontPixels);
        QFETCH(bool, bold);
        QFETCH(double, yOffset);
        QFETCH(int, shownMs);
        AppHarness h;
        h.boot();
        h.settleLaunch();
        int finished = 0;
        const bool waits = raise(source, QStringLiteral("已发送"), &finished);

        QCOMPARE(h.toasts(), QStringList{"已发送"});
        ProgressHud *hud = h.huds().first();
        QCOMPARE(hud->objectName(), name);
        QCOMPARE(hud->parentWidget(), &Window::shared());
        QCOMPARE(hud->mode(), ProgressHud::Mode::Text);
        QCOMPARE(hud->margin(), margin);
        QCOMPARE(hud->labelFont().pixelSize(), fontPixels);
        QCOMPARE(hud->labelFont().bold(), bold);
        QCOMPARE(hud->yOffset(), yOffset);
        QCOMPARE(hud->opacity(), 0.8);
        QVERIFY(!hud->isUserInteractionEnabled());

        // The toast is still there 1 ms before its time and gone exactly at shownMs, for example
        // at 999 and 1000 ms for a plain screen, and the callback fires at that same moment.
        h.advance(shownMs - 1);
        QCOMPARE(h.toasts(), QStringList{"已发送"});
        QCOMPARE(finished, 0);
        h.advance(1);
        QVERIFY(h.toasts().isEmpty());
        QCOMPARE(finished, waits ? 1 : 0);
        // Gone for good, not merely hidden.
        QVERIFY(ProgressHud::allHUDsForView(&Window::shared()).isEmpty());
    }

    // No toast ever shows an empty box (an answer whose "msg" was null), and
    // whoever waits for it still hears when it would have gone.
    void toastWithoutWordsShowsNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("null") << QString();
        QTest::newRow("empty") << QString("");
        QTest::newRow("blanks") << QString(" \n\t");
    }
    void toastWithoutWordsShowsNothing()
    {
        QFETCH(QString, text);
        AppHarness h;
        h.boot();
        h.settleLaunch();
        int finished = 0;
        const Toast::Look look{
            .objectName = QStringLiteral("toast"), .margin = 10, .fontPixels = 12, .bold = false};
        // Only this call passes a callback, so finished reaches 1 at 1500 ms and stays at 1
        // through the next 5000 ms.
        Toast::show(text, look, 0, 1500, [&] { ++finished; });
        Toast::show(text, look, 0, 1500);
        // The share and hint paths show nothing for blank text either.
        ShareView::showHUDWithString(text);
        ViewController vc;
        showHint(&vc, text);
        QVERIFY(h.huds().isEmpty());
        h.advance(1499);
        QCOMPARE(finished, 0);
        h.advance(1);
        QCOMPARE(finished, 1);
        h.advance(5000);
        QCOMPARE(finished, 1);
        QVERIFY(h.huds().isEmpty());
    }
};

KORVEL_TEST_MAIN(ToastsTest)
#include "tst_toasts.moc"
