/*
 * Checks the pan, tap and long-press kinds of GestureRecognizer on the root screen's view, and how
 * they share touches with buttons and scroll views. Two further checks cover bar buttons keeping
 * their hidden state across a push and pop, and the scroll view's content plane. Each case boots
 * its own harness and drives input through its drag helper or hand-made mouse events. The
 * long-press case moves the harness clock instead of waiting.
 */
#include "support/AppHarness.h"
#include "support/TestMain.h"

#include "platform/GestureRecognizer.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/PullToRefresh.h"
#include "platform/ScrollView.h"
#include "platform/Window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

class GesturesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void panFollowsTheFingerAndTakesTheTouch()
    {
        AppHarness h;
        h.boot();
        h.settleLaunch();
        QWidget *host = Window::shared().rootViewController()->view();
        auto *button = new QPushButton("b", host);
        button->setGeometry(0, 100, 320, 200);
        button->show();
        int clicks = 0;
        connect(button, &QPushButton::clicked, [&] { ++clicks; });
        QList<GestureRecognizer::State> states;
        QList<double> xs;
        // The handler resets the translation after reading it, so each entry in xs is the movement
        // since the previous call and their sum is the whole drag.
        auto *pan = new GestureRecognizer(GestureRecognizer::Kind::Pan, host, [&](GestureRecognizer *g) {
            states << g->state();
            xs << g->translationInView().x();
            g->setTranslation(QPointF(0, 0));
        });
        h.drag(QPoint(200, 200), QPoint(140, 200), 6);
        QCOMPARE(states.first(), GestureRecognizer::State::Began);
        QCOMPARE(states.last(), GestureRecognizer::State::Ended);
        double total = 0;
        for (double x : xs)
            total += x;
        // From x 200 to x 140 the steps sum to 140 - 200 = -60.
        QCOMPARE(total, -60.0);
        QCOMPARE(clicks, 0); // the drag took the touch from the button
        QVERIFY(!button->isDown());
        // A short tap is no drag and reaches the button.
        states.clear();
        // A 2-point move in one step is expected to count as no pan, so no state is reported and
        // the button gets its click.
        h.drag(QPoint(200, 200), QPoint(202, 200), 1);
        QVERIFY(states.isEmpty());
        QCOMPARE(clicks, 1);
        delete pan;
    }

    void aSidewaysPanLeavesUpAndDownToTheList()
    {
        AppHarness h;
        h.boot();
        h.settleLaunch();
        QWidget *host = Window::shared().rootViewController()->view();
        auto *list = new ScrollView(host);
        list->setGeometry(0, 0, 320, 300);
        list->setContentSize(QSize(320, 900));
        list->show();
        PullToRefresh::ensure(list);
        QList<GestureRecognizer::State> states;
        auto *pan = new GestureRecognizer(GestureRecognizer::Kind::Pan, host,
                                          [&](GestureRecognizer *g) { states << g->state(); });
        // With sideways-only set, the pan may begin only on a mostly horizontal move, leaving
        // vertical ones to the scroll view.
        pan->setBeginsOnlySideways(true);
        // Up: the list scrolls and the pan never begins.
        h.drag(QPoint(160, 250), QPoint(165, 100), 8);
        QVERIFY(states.isEmpty());
        // The drag went 150 points up, so an offset past 100 shows the list took it.
        QVERIFY(list->contentOffset().y() > 100);
        // Sideways: the pan has it.
        h.drag(QPoint(200, 150), QPoint(120, 160), 8);
        QCOMPARE(states.first(), GestureRecognizer::State::Began);
        QCOMPARE(states.last(), GestureRecognizer::State::Ended);
        delete pan;
    }

    void recogniserRespectsItsDelegate()
    {
        AppHarness h;
        h.boot();
        h.settleLaunch();
        QWidget *host = Window::shared().rootViewController()->view();
        int taps = 0;
        auto *tap = new GestureRecognizer(GestureRecognizer::Kind::Tap, host, [&](GestureRecognizer *g) {
            if (g->state() == GestureRecognizer::State::Ended)
                ++taps;
        });
        // The veto refuses touches at x 100 or beyond, so of the two taps below only the one at x
        // 50 counts.
        tap->setShouldBegin([](GestureRecognizer *, QPointF p) { return p.x() < 100; });
        h.drag(QPoint(50, 200), QPoint(50, 200), 1);
        h.drag(QPoint(200, 200), QPoint(200, 200), 1);
        QCOMPARE(taps, 1);
        // A touch whose release never arrived (the view went away meanwhile) blocks no later touch.
        QWidget *target = Window::shared().childAt(QPoint(50, 200));
        // A press with no release, sent straight to the widget under the point. Host is then
        // hidden for the next drag and shown again, and the tap at y 210 must still count, taking
        // taps to 2.
        QMouseEvent press(QEvent::MouseButtonPress, target->mapFrom(&Window::shared(), QPointF(50, 200)),
                          Window::shared().mapToGlobal(QPointF(50, 200)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        host->hide();
        h.drag(QPoint(50, 200), QPoint(50, 200), 1);
        host->show();
        h.drag(QPoint(50, 210), QPoint(50, 210), 1);
        QCOMPARE(taps, 2);
        tap->setEnabled(false);
        // Disabled, the recognizer reports nothing, so the count stays at 2.
        h.drag(QPoint(50, 200), QPoint(50, 200), 1);
        QCOMPARE(taps, 2);
        delete tap;
    }

    void longPressWaitsOnTheAppsClock()
    {
        AppHarness h;
        h.boot();
        h.settleLaunch();
        QWidget *host = Window::shared().rootViewController()->view();
        auto *button = new QPushButton("b", host);
        button->setGeometry(0, 100, 320, 200);
        button->show();
        int clicks = 0;
        connect(button, &QPushButton::clicked, [&] { ++clicks; });
        QList<GestureRecognizer::State> states;
        auto *press = new GestureRecognizer(GestureRecognizer::Kind::LongPress, host,
                                            [&](GestureRecognizer *g) { states << g->state(); });
        QCOMPARE(press->minimumPressDuration(), GestureRecognizer::kDefaultPressDuration);
        Window &win = Window::shared();
        // Builds events for the widget under (160, 200), mapping the window point into its
        // coordinates, so each press, move and release reaches the button directly.
        auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QWidget *target = win.childAt(QPoint(160, 200));
            const QPointF local = target->mapFrom(&win, QPointF(at));
            QMouseEvent e(type, local, win.mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(target, &e);
        };

        // Held long enough: the press begins on the clock, follows the finger, and the button never clicks.
        send(QEvent::MouseButtonPress, {160, 200}, Qt::LeftButton);
        // Nothing at 400 ms and Began at 500 ms, so this test holds the default duration above 400
        // and no more than 500.
        h.advance(400);
        QVERIFY(states.isEmpty());
        h.advance(100);
        QCOMPARE(states, QList<GestureRecognizer::State>{GestureRecognizer::State::Began});
        // Once begun, a move is reported as Changed and the release as Ended, and the button gets
        // no click.
        send(QEvent::MouseMove, {170, 200}, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, {170, 200}, Qt::NoButton);
        QCOMPARE(states, (QList<GestureRecognizer::State>{GestureRecognizer::State::Began,
                                                          GestureRecognizer::State::Changed,
                                                          GestureRecognizer::State::Ended}));
        QCOMPARE(clicks, 0);
        QVERIFY(!button->isDown());

        // Let go too soon: a plain click, and no long press afterwards either.
        states.clear();
        send(QEvent::MouseButtonPress, {160, 200}, Qt::LeftButton);
        h.advance(200);
        send(QEvent::MouseButtonRelease, {160, 200}, Qt::NoButton);
        // Advancing well past the duration after the release must not start a late long press.
        h.advance(1000);
        QVERIFY(states.isEmpty());
        QCOMPARE(clicks, 1);

        // A finger that wanders before the time is up is no long press.
        press->setMinimumPressDuration(300);
        send(QEvent::MouseButtonPress, {160, 200}, Qt::LeftButton);
        send(QEvent::MouseMove, {160, 230}, Qt::LeftButton);
        h.advance(1000);
        send(QEvent::MouseButtonRelease, {160, 230}, Qt::NoButton);
        QVERIFY(states.isEmpty());
        delete press;
    }

    void barItemsKeepTheHiddenStateTheirScreenGave()
    {
        AppHarness h;
        h.boot();
        h.settleLaunch();
        auto *nav = qobject_cast<NavigationController *>(Window::shared().rootViewController());
        auto *first = new ViewController;
        auto *hidden = new QPushButton("x");
        auto *shown = new QPushButton("y");
        first->setLeftBarButton(hidden);
        first->setRightBarButton(shown);
        nav->pushViewController(first, false);
        // Hidden after the push, so the pop back must bring back this state rather than show every
        // bar item.
        hidden->hide();
        nav->pushViewController(new ViewController, false);
        nav->popViewControllerAnimated(false);
        h.processEvents();
        QVERIFY(hidden->isHidden());
        QVERIFY(shown->isVisible());
    }

    void scrollPlaneGrowsWithContentSize()
    {
        ScrollView view;
        view.resize(320, 400);
        view.show();
        // With no content size set, the plane matches the view's 320 by 400.
        QCOMPARE(view.contentWidget()->size(), QSize(320, 400));
        view.setContentSize(QSize(320, 900));
        QCOMPARE(view.contentWidget()->size(), QSize(320, 900));
        // The plane has grown to 900 high, which is what lets a 300-point offset stick.
        view.setContentOffset(QPoint(0, 300));
        QCOMPARE(view.contentOffset(), QPoint(0, 300));
    }
};

KORVEL_TEST_MAIN(GesturesTest)
#include "tst_gestures.moc"
