/*
 * Checks the app's progress indicators on an AppHarness. It covers the shared DataHander's single
 * global indicator, whose show is queued to the main thread and takes effect only once events are
 * processed, its per-view text indicators, which show at once, and its carried fields. It also
 * covers the hint, remembered-indicator and shortcut helpers, with their offsets, modes, looks and
 * timed hiding. Results are read back through ProgressHud::allHUDsForView, visibleHuds and the
 * harness's toast and indicator lists. Each test hides what it showed, so the shared instance
 * starts the next test empty.
 */
#include "support/AppHarness.h"
#include "support/TestMain.h"

#include "app/DataHander.h"
#include "app/HUD.h"
#include "app/ProgressHudShortcuts.h"
#include "platform/ProgressHud.h"
#include "platform/ViewController.h"
#include "platform/Window.h"

#include <QPixmap>
#include <QThread>

namespace {
// Collects visible indicators whose object name matches; the hint helper's indicator is found by
// the name hint.
QList<ProgressHud *> hudsNamed(const QString &name)
{
    QList<ProgressHud *> out;
    for (ProgressHud *h : ProgressHud::visibleHuds())
        if (h->objectName() == name)
            out.append(h);
    return out;
}
} // namespace

class HudTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void globalIndicatorIsOneAndOneHideEndsIt()
    {
        AppHarness h;
        DataHander *d = DataHander::sharedDataHander();
        d->showDlg();
        // Two shows before the queue runs still yield one indicator, as the window count below
        // checks.
        d->showDlg();
        // The work is queued: nothing shows before the main queue runs.
        QVERIFY(!d->globalIndicator());
        h.processEvents();
        QVERIFY(d->globalIndicator());
        QCOMPARE(ProgressHud::allHUDsForView(&Window::shared()).size(), 1);
        ProgressHud *hud = d->globalIndicator();
        QCOMPARE(hud->labelText(), QStringLiteral("loading..."));
        QCOMPARE(hud->minSize(), QSize(100, 100));
        QVERIFY(hud->dimBackground());
        QCOMPARE(h.toasts(), QStringList{"loading..."});

        // One hide ends it even though show was called twice; no count of shows is kept.
        d->hideDlg();
        h.processEvents();
        QVERIFY(!d->globalIndicator());
        QVERIFY(h.huds().isEmpty());
        // Taken off the window at once, not merely hidden.
        QVERIFY(ProgressHud::allHUDsForView(&Window::shared()).isEmpty());

        // The next show makes a fresh indicator.
        d->showDlg();
        // A fresh indicator is made once the earlier one has been taken off.
        h.processEvents();
        QVERIFY(d->globalIndicator());
        QCOMPARE(h.huds().size(), 1);
        // Hidden again so the shared DataHander starts the next test with none.
        d->hideDlg();
        h.processEvents();
    }

    void hideWithoutIndicatorAndShowThenHideAtOnce()
    {
        AppHarness h;
        DataHander *d = DataHander::sharedDataHander();
        d->hideDlg();
        h.processEvents();
        QVERIFY(h.huds().isEmpty());

        // Both calls are made before the queue runs, and together they leave no indicator at all.
        d->showDlg();
        d->hideDlg();
        h.processEvents();
        QVERIFY(!d->globalIndicator());
        QVERIFY(h.huds().isEmpty());
        QVERIFY(ProgressHud::allHUDsForView(&Window::shared()).isEmpty());
    }

    void showFromAnotherThreadRunsOnTheMainQueue()
    {
        AppHarness h;
        DataHander *d = nullptr;
        // The worker thread fetches the shared instance and calls show from off the main thread.
        QThread *worker = QThread::create([&d] {
            d = DataHander::sharedDataHander();
            d->showDlg();
        });
        worker->start();
        QVERIFY(worker->wait(5000));
        delete worker;
        // Both threads get the same instance.
        QCOMPARE(d, DataHander::sharedDataHander());
        h.processEvents();
        QVERIFY(d->globalIndicator());
        // The queued work built the indicator on the main thread, where widgets must live.
        QCOMPARE(d->globalIndicator()->thread(), QCoreApplication::instance()->thread());
        d->hideDlg();
        h.processEvents();
        QVERIFY(h.huds().isEmpty());
    }

    void globalIndicatorOnAGivenView()
    {
        AppHarness h;
        auto *view = new QWidget(&Window::shared());
        view->setGeometry(0, 64, 320, 504);
        DataHander *d = DataHander::sharedDataHander();
        d->showHUDToView(view);
        h.processEvents();
        QVERIFY(d->globalIndicator());
        // With a view given, the indicator is placed in that view rather than on the window.
        QCOMPARE(d->globalIndicator()->parentWidget(), view);
        // A second show reuses the indicator where it is.
        d->showHUDToView(nullptr);
        h.processEvents();
        QCOMPARE(d->globalIndicator()->parentWidget(), view);
        QCOMPARE(h.huds().size(), 1);
        d->hideDlg();
        h.processEvents();
        QVERIFY(h.huds().isEmpty());

        // A view gone before the queued show runs gets nothing and breaks nothing.
        auto *doomed = new QWidget(&Window::shared());
        // The show is queued, and its view is deleted before the queue runs.
        d->showHUDToView(doomed);
        delete doomed;
        h.processEvents();
        QVERIFY(!d->globalIndicator());
        QVERIFY(h.huds().isEmpty());
    }

    void textIndicatorsOnAViewGoTogether()
    {
        AppHarness h;
        auto *view = new QWidget(&Window::shared());
        DataHander *d = DataHander::sharedDataHander();
        // Text indicators show without processEvents, unlike the global one.
        d->showHUDToView(view, QStringLiteral("Korvel正在登录中..."));
        d->showHUDToView(view, QStringLiteral("second"));
        QCOMPARE(h.toasts(), (QStringList{"Korvel正在登录中...", "second"}));
        for (ProgressHud *hud : h.huds()) {
            QVERIFY(hud->dimBackground());
            QCOMPARE(hud->minSize(), QSize(100, 100));
        }
        // They are not the global indicator.
        QVERIFY(!d->globalIndicator());
        // One hide on the view removes both text indicators from it.
        d->hiddenHUDToView(view);
        QVERIFY(h.huds().isEmpty());
        QVERIFY(ProgressHud::allHUDsForView(view).isEmpty());

        // No view means the window.
        d->showHUDToView(nullptr, QStringLiteral("on window"));
        QCOMPARE(ProgressHud::allHUDsForView(&Window::shared()).size(), 1);
        d->hiddenHUDToView(nullptr);
        QVERIFY(h.huds().isEmpty());
    }

    void carriedFieldsHoldTheirValues()
    {
        AppHarness h;
        DataHander *d = DataHander::sharedDataHander();
        QVERIFY(!d->isNeed());
        d->setStrPassd(QStringLiteral("secret1"));
        d->setCargoDicData(QVariantMap{{"k", 1}});
        QCOMPARE(d->strPassd(), QStringLiteral("secret1"));
        QCOMPARE(d->cargoDicData().value("k").toInt(), 1);
        // The stored password never appears in the harness log.
        for (const QString &line : h.logLines())
            QVERIFY(!line.contains(QStringLiteral("secret1")));
        // Cleared so the value does not carry into later tests on the shared instance.
        d->setStrPassd(QString());
    }

    void hintOffsetsFollowTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("withOffset");
        QTest::addColumn<float>("extra");
        QTest::addColumn<double>("expected");
        // Rows expect a base hint offset of 200 on a 568-high screen and 150 on 480- and 667-high
        // ones, with any extra added: 150 + 30 = 180 and 200 - 50 = 150.
        QTest::newRow("568") << QSize(320, 568) << false << 0.0f << 200.0;
        QTest::newRow("480") << QSize(320, 480) << false << 0.0f << 150.0;
        QTest::newRow("667") << QSize(375, 667) << false << 0.0f << 150.0;
        QTest::newRow("480 +30") << QSize(320, 480) << true << 30.0f << 180.0;
        QTest::newRow("568 -50") << QSize(320, 568) << true << -50.0f << 150.0;
    }

    void hintOffsetsFollowTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, withOffset);
        QFETCH(float, extra);
        QFETCH(double, expected);
        AppHarness h(screen);
        ViewController vc;
        if (withOffset)
            showHint(&vc, QStringLiteral("已发送"), extra);
        else
            showHint(&vc, QStringLiteral("已发送"));
        const auto hints = hudsNamed(QStringLiteral("hint"));
        QCOMPARE(hints.size(), 1);
        ProgressHud *hint = hints.first();
        // The hint goes on the window even though a view controller is passed.
        QCOMPARE(hint->parentWidget(), &Window::shared());
        QCOMPARE(hint->yOffset(), expected);
        QCOMPARE(hint->mode(), ProgressHud::Mode::Text);
        QCOMPARE(hint->margin(), 10.0);
        QVERIFY(!hint->isUserInteractionEnabled());
        QCOMPARE(h.toasts(), QStringList{"已发送"});

        // The hint hides itself at exactly 2000 ms: it is still shown at 1999 and gone, removed
        // from the window, one millisecond later.
        h.advance(1999);
        QCOMPARE(h.toasts(), QStringList{"已发送"});
        h.advance(1);
        QVERIFY(h.toasts().isEmpty());
        QVERIFY(ProgressHud::allHUDsForView(&Window::shared()).isEmpty());
    }

    void rememberedIndicatorIsTheLastOne()
    {
        AppHarness h;
        ViewController vc;
        QWidget *view = vc.view();
        QVERIFY(!HUD(&vc));
        hideHud(&vc); // nothing remembered yet: nothing happens

        showHudInView(&vc, view, QStringLiteral("first"));
        ProgressHud *first = HUD(&vc);
        QVERIFY(first);
        QCOMPARE(first->mode(), ProgressHud::Mode::Indeterminate);
        // Each show makes a new indicator and remembers it in place of the last one.
        showHudInView(&vc, view, QStringLiteral("second"));
        ProgressHud *second = HUD(&vc);
        QVERIFY(second && second != first);

        // hideHud hides only the remembered indicator, the second; the first stays shown.
        hideHud(&vc);
        QVERIFY(first->isShown());
        QVERIFY(!second->isShown());
        QCOMPARE(h.toasts(), QStringList{"first"});
        // The hidden one stays in its view.
        QCOMPARE(ProgressHud::allHUDsForView(view).size(), 2);
        // Hiding does not forget the remembered indicator.
        QCOMPARE(HUD(&vc), second);

        // setHUD with null clears what is remembered.
        setHUD(&vc, nullptr);
        QVERIFY(!HUD(&vc));
    }

    void shortcutsPictureAndSelfHiding()
    {
        AppHarness h;
        // The error and success pictures both load from the resources.
        QVERIFY(!QPixmap(QStringLiteral(":/ProgressHud/error.png")).isNull());
        QVERIFY(!QPixmap(QStringLiteral(":/ProgressHud/success.png")).isNull());

        // A null view means the window.
        ProgressHud *err = showError(QStringLiteral("失败"), nullptr);
        QCOMPARE(err->parentWidget(), &Window::shared());
        QCOMPARE(err->mode(), ProgressHud::Mode::CustomView);
        auto *view = new QWidget(&Window::shared());
        ProgressHud *ok = showSuccess(QStringLiteral("成功"), view);
        QCOMPARE(ok->parentWidget(), view);
        // showMessag gives a dimmed spinner that stays until hidden. showMessage gives a brief
        // plain message with margin 30, opacity 0.7 and a 15-pixel font.
        ProgressHud *stays = showMessag(QStringLiteral("请稍候"), nullptr);
        QVERIFY(stays->dimBackground());
        QCOMPARE(stays->mode(), ProgressHud::Mode::Indeterminate);
        ProgressHud *brief = showMessage(QStringLiteral("提示"), view);
        QVERIFY(!brief->dimBackground());
        QCOMPARE(brief->margin(), 30.0);
        QCOMPARE(brief->opacity(), 0.7);
        QCOMPARE(brief->labelFont().pixelSize(), 15);
        QCOMPARE(h.toasts().size(), 4);

        // After 1000 ms the error, success and brief indicators have all hidden themselves, and
        // only the spinner remains, still there 60 s later.
        h.advance(1000);
        QCOMPARE(h.toasts(), QStringList{"请稍候"});
        h.advance(60000);
        QCOMPARE(h.toasts(), QStringList{"请稍候"});
        // hide(true) followed by processEvents takes the spinner off the window.
        stays->hide(true);
        h.processEvents();
        QVERIFY(h.toasts().isEmpty());
        QVERIFY(ProgressHud::allHUDsForView(&Window::shared()).isEmpty());
    }
};

KORVEL_TEST_MAIN(HudTest)
#include "tst_hud.moc"
