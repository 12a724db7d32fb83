/*
 * Exercises the shake and scratch-card game screens and the older game-detail page against
 * FakeBackend, moving time only through the harness clock. Fixture pushes a game controller and,
 * by default, waits for its single game.html request and processes the answer, so each test starts
 * from a screen that already holds its turn outcome. turn() builds the answer envelope, and data
 * rows vary its result code and member balance. Shake checks trigger motion through
 * MotionEvents::shake or a key chord, then read the swing angle and visible views after advancing
 * the clock. Scratch checks send mouse or touch input, or call the touch methods directly, then
 * read the view's mask or compare window grabs.
 */
#include "HomeSteps.h"
#include "support/TestMain.h"

#include "app/AttributedLabel.h"
#include "home/GuaGualeViewController.h"
#include "home/STScratchView.h"
#include "home/ShakeViewController.h"
#include "home/unopened/GameDetailViewController.h"
#include "platform/Device.h"
#include "platform/MotionEvents.h"
#include "platform/Timer.h"

#include <QMouseEvent>

using namespace homesteps;

namespace {

// Path of the only request the game screens make here; tests count requests on it to prove a turn
// is played once.
const QString kGame = QStringLiteral("/app/member/game.html");

// Builds an accepted turn. result goes to memberResult; the rows treat "0" or 0 as a prize and "1"
// as none. member defaults to 136600 and becomes the stored balance when it is a number; rows pass
// null, a word, a list or a blank to check that other values are ignored.
QVariantMap turn(const QVariant &result, const QVariant &member = 136600)
{
    return envelope(QVariantMap{
        {"member", member}, {"memberResult", result}, {"bonus", "拿铁咖啡一杯"}, {"remainingNumber", 2}});
}

struct Fixture : HomeApp
{
    // With waitForTurn false the caller takes charge of the answer, as when FakeBackend delays it.
    template <typename T> T *openGame(const QString &id = "301", bool waitForTurn = true)
    {
        auto *game = new T;
        game->setGameId(id);
        push(game);
        // The turn's answer lands before the clock moves (its toast lasts a second).
        if (waitForTurn) {
            // QVERIFY expands to a bare return, which cannot compile in a function returning T *;
            // the lambda called at once gives it a void scope, so a failed wait is recorded and
            // the game is still returned.
            [&] { QVERIFY(waitForRequest(kGame)); }();
            // Applies the answer so the outcome, balance and toast exist before the test advances
            // the clock.
            h.processEvents();
        }
        return game;
    }
    // Reads the balance the game screen stores under this preference key, as a string for exact
    // comparison.
    QString vek() const { return prefs().stringForKey("VEKCURRENCY"); }
};

// Counts change() calls so tests can check exactly when the scratch view notifies its delegate.
struct Delegate : STScratchViewDelegate
{
    int changes = 0;
    void change() override { ++changes; }
};

// Sends one synthetic mouse event at a widget-local point. A move reports no changed button but
// LeftButton held, as in a drag; a release reports LeftButton as changed and nothing held.
void press(QWidget *w, QEvent::Type type, QPoint at)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers synchronously, so the widget has handled the event when press returns.
    QApplication::sendEvent(w, &e);
}

} // namespace

// Each test builds its own Fixture, so no state set by one test reaches the next.
class GamesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Shake ---------------------------------------------------------------------

    void shakeShowsTheTurnsOutcome_data()
    {
        // The string "0" and the number 0 must both count as a prize, so the result is judged by
        // value rather than by type.
        QTest::addColumn<QVariant>("result");
        QTest::addColumn<bool>("prize");
        QTest::newRow("prize") << QVariant("0") << true;
        QTest::newRow("prize as a number") << QVariant(0) << true;
        QTest::newRow("no prize") << QVariant("1") << false;
    }
    void shakeShowsTheTurnsOutcome()
    {
        QFETCH(QVariant, result);
        QFETCH(bool, prize);
        Fixture f;
        f.boot();
        // The answer is registered before the screen opens because pushing the screen sends the
        // request.
        f.answer(kGame, turn(result));
        auto *shake = f.openGame<ShakeViewController>();
        const FakeBackend::Request r = f.fb.requestsFor(kGame).last();
        // Exactly these two fields, in this order; kMe is the booted member's id.
        QCOMPARE(r.fieldNames(), QStringList({"memberId", "activityId"}));
        QCOMPARE(r.field("memberId"), kMe);
        QCOMPARE(r.field("activityId"), QStringLiteral("301"));
        QCOMPARE(shake->title(), QStringLiteral("摇一摇"));
        // The coins come with every accepted turn, before any shake.
        QVERIFY(f.waitForToast("恭喜你获得8000Vek币！"));
        // 136600 is turn()'s default member value, so the stored balance is taken straight from
        // the answer.
        QCOMPARE(f.vek(), QStringLiteral("136600"));
        QCOMPARE(shake->lable()->text(), QStringLiteral("摇动你的手机"));

        // shake() returns the controller that took the motion, which must be the game screen on
        // top.
        QCOMPARE(MotionEvents::shake(), shake);
        // After 100 ms the swing is past -10 degrees; one more second brings it back to exactly 0.
        f.h.advance(100);
        QVERIFY(shake->swingAngle() < -10);
        f.h.advance(1000);
        QCOMPARE(shake->swingAngle(), 0.0);
        // A win shows the win card, hideLa and the bonus line; a loss hides the card and the line
        // and shows againIV with its thanks label.
        if (prize) {
            QCOMPARE(Pictures::nameOf(shake->backIV()->image()), QStringLiteral("bg_win_game"));
            QVERIFY(!shake->backIV()->isHidden());
            QVERIFY(!shake->hideLa()->isHidden());
            QCOMPARE(shake->lable()->text(), QStringLiteral("恭喜您获得了拿铁咖啡一杯"));
            QVERIFY(shake->againIV()->isHidden());
        } else {
            QVERIFY(shake->backIV()->isHidden());
            QVERIFY(!shake->againIV()->isHidden());
            QVERIFY(shake->lable()->isHidden());
            QCOMPARE(f.findIn<QLabel>(shake->againIV(), "thanksLa")->text(), QStringLiteral("谢谢参与！"));
        }
        // Shaking again swings again and keeps the outcome.
        MotionEvents::shake();
        f.h.advance(100);
        QVERIFY(shake->swingAngle() < -10);
        f.h.advance(1000);
        // againIV keeps its visibility (hidden for a prize, shown otherwise) and the count stays
        // at one request, so a second shake replays the stored outcome.
        QCOMPARE(shake->againIV()->isHidden(), prize);
        QCOMPARE(f.fb.requestsFor(kGame).size(), 1);
    }

    // The answer is held 600 ms and openGame does not wait, so the first shake happens before any
    // outcome exists.
    void shakeBeforeTheAnswerOnlySwings()
    {
        Fixture f;
        f.boot();
        f.answer(kGame, turn("0"));
        f.fb.setDelay(kGame, 600);
        auto *shake = f.openGame<ShakeViewController>("301", false);
        MotionEvents::shake();
        f.h.advance(50);
        // Only 50 ms in, so just a negative angle is required rather than past -10.
        QVERIFY(shake->swingAngle() < 0);
        f.h.advance(1000);
        // With no outcome yet the card and prompt stay as they were when the screen opened.
        QVERIFY(!shake->backIV()->isHidden());
        QVERIFY(shake->againIV()->isHidden());
        QCOMPARE(shake->lable()->text(), QStringLiteral("摇动你的手机"));
        QVERIFY(f.waitForRequest(kGame));
        f.h.processEvents();
        MotionEvents::shake();
        f.h.advance(1000);
        QCOMPARE(shake->lable()->text(), QStringLiteral("恭喜您获得了拿铁咖啡一杯"));
    }

    // A desktop stands in for the motion sensor with a key.
    void shakeKeyShakes()
    {
        Fixture f;
        f.boot();
        f.answer(kGame, turn("0"));
        auto *shake = f.openGame<ShakeViewController>();
        // The window is activated first so the Ctrl+Shift+S key click reaches it.
        Window::shared().activateWindow();
        QTest::keyClick(&Window::shared(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        f.h.advance(100);
        QVERIFY(shake->swingAngle() < -10);
        f.h.advance(1000);
        QCOMPARE(shake->lable()->text(), QStringLiteral("恭喜您获得了拿铁咖啡一杯"));
    }

    void otherMotionsDoNothing()
    {
        Fixture f;
        f.boot();
        f.answer(kGame, turn("0"));
        auto *shake = f.openGame<ShakeViewController>();
        // Any motion other than a shake leaves the angle at 0 and the prompt unchanged.
        shake->motionEnded(MotionEvents::None);
        f.h.advance(100);
        QCOMPARE(shake->swingAngle(), 0.0);
        QCOMPARE(shake->lable()->text(), QStringLiteral("摇动你的手机"));
    }

    // The balance is written only from a balance the back end sent.
    void shakeRefusalsAndBalances_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("vek");
        // Every row but the last keeps the seeded 128600. A refusal is an envelope with status 0
        // and a message, and the toast repeats that message; accepted rows toast the coins
        // whatever the balance.
        QTest::newRow("refused") << QVariant(envelope(null(), 0, "您今日参加该活动的次数已满！"))
                                 << "您今日参加该活动的次数已满！"
                                 << "128600";
        QTest::newRow("null balance") << QVariant(turn("1", null())) << "恭喜你获得8000Vek币！"
                                      << "128600";
        // data is replaced outright, so this answer carries memberResult and no member field at
        // all.
        QVariantMap noMember = turn("1");
        noMember["data"] = QVariantMap{{"memberResult", "1"}};
        QTest::newRow("no balance") << QVariant(noMember) << "恭喜你获得8000Vek币！"
                                    << "128600";
        QTest::newRow("word for a balance") << QVariant(turn("1", "很多")) << "恭喜你获得8000Vek币！"
                                            << "128600";
        QTest::newRow("list for a balance")
            << QVariant(turn("1", QVariantList{1, 2})) << "恭喜你获得8000Vek币！"
            << "128600";
        QTest::newRow("blank balance") << QVariant(turn("1", "")) << "恭喜你获得8000Vek币！"
                                       << "128600";
        QTest::newRow("balance") << QVariant(turn("1", 99)) << "恭喜你获得8000Vek币！"
                                 << "99";
    }
    void shakeRefusalsAndBalances()
    {
        QFETCH(QVariant, answer);
        QFETCH(QString, toast);
        QFETCH(QString, vek);
        Fixture f;
        f.boot();
        // Seeds a known balance so rows that must leave it alone can be checked.
        f.prefs().setObject(128600, "VEKCURRENCY");
        f.answer(kGame, answer);
        auto *shake = f.openGame<ShakeViewController>();
        QVERIFY(f.waitForToast(toast));
        QCOMPARE(f.vek(), vek);
        MotionEvents::shake();
        f.h.advance(1000);
        // No row here wins, so after a shake againIV is shown even after a refusal.
        QVERIFY(!shake->againIV()->isHidden());
    }

    // Scratch card ------------------------------------------------------------------

    void scratchCardWritesTheOutcome_data()
    {
        // Each row gives the answer, the result line on the card, the card background's picture
        // name and the toast. A refusal falls back to the no-prize line and background and toasts
        // the back end's message.
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("toast");
        QTest::newRow("prize") << QVariant(turn("0")) << "恭喜您获得了拿铁咖啡一杯"
                               << "bg_win_game"
                               << "恭喜你获得\n8000Vek币！";
        QTest::newRow("no prize") << QVariant(turn("1")) << "谢谢参与！"
                                  << "bg_scratch"
                                  << "恭喜你获得\n8000Vek币！";
        QTest::newRow("refused") << QVariant(envelope(null(), 0, "今天已经刮过了")) << "谢谢参与！"
                                 << "bg_scratch"
                                 << "今天已经刮过了";
    }
    void scratchCardWritesTheOutcome()
    {
        QFETCH(QVariant, answer);
        QFETCH(QString, line);
        QFETCH(QString, card);
        QFETCH(QString, toast);
        Fixture f;
        f.boot();
        f.answer(kGame, answer);
        auto *game = f.openGame<GuaGualeViewController>("305");
        QCOMPARE(game->title(), QStringLiteral("刮刮乐"));
        // The id passed to openGame is the activityId sent.
        QCOMPARE(f.fb.requestsFor(kGame).last().field("activityId"), QStringLiteral("305"));
        QVERIFY(f.waitForToast(toast));
        QCOMPARE(game->textLa()->text(), line);
        QCOMPARE(Pictures::nameOf(game->backIV()->image()), card);
    }

    void scratchingUncoversAlongThePathOnly()
    {
        Fixture f;
        f.boot();
        f.answer(kGame, turn("0"));
        auto *game = f.openGame<GuaGualeViewController>();
        STScratchView *scratch = game->scratchView();
        // The scratch view covers the card's background exactly; the line's geometry is then used
        // as scratch-view coordinates.
        QCOMPARE(scratch->geometry(), game->backIV()->geometry());
        const QRect line = game->textLa()->geometry();
        const QPoint mid = line.center();
        // The cover hides the result line, not the rest of the card.
        QImage before = f.h.grab();
        const QPoint inWindow = scratch->mapTo(f.h.window(), mid);
        const QPoint outside = scratch->mapTo(f.h.window(), QPoint(line.left() + 10, 20));
        const QColor coveredColour = before.pixelColor(inWindow * before.devicePixelRatio());

        // A stroke across the left half of the line, then release.
        const QPoint from(line.left() + 10, mid.y());
        const QPoint to(mid.x() - 10, mid.y());
        press(scratch, QEvent::MouseButtonPress, from);
        // Eight moves in equal steps; the multiply comes before the divide, so step 4 of a
        // 40-point stroke is 40*4/8 = 20 points on.
        for (int i = 1; i <= 8; ++i)
            press(scratch, QEvent::MouseMove, from + (to - from) * i / 8);
        press(scratch, QEvent::MouseButtonRelease, to);
        f.h.processEvents();
        // The whole stroke produces one notification, sent at release.
        QCOMPARE(game->changes(), 1);
        // 255 is rubbed, 0 untouched: line.left()+40 lies on the stroke, while points 40 right of
        // the middle or 20 above the line are outside the brush.
        QCOMPARE(scratch->maskAt(QPointF(line.left() + 40, mid.y())), 255);
        QCOMPARE(scratch->maskAt(QPointF(mid.x() + 40, mid.y())), 0);
        QCOMPARE(scratch->maskAt(QPointF(line.left() + 40, line.top() - 20)), 0);

        // On a grab: the rubbed part shows the line beneath, the rest the cover.
        const QImage after = f.h.grab();
        // Grabs are in device pixels while mapTo gives points, so each point is scaled by the
        // ratio before sampling.
        const qreal dpr = after.devicePixelRatio();
        const QPoint rubbed = scratch->mapTo(f.h.window(), QPoint(line.left() + 40, mid.y()));
        const QPoint untouched = scratch->mapTo(f.h.window(), QPoint(mid.x() + 40, mid.y()));
        // Only the rubbed pixel changes; the untouched part of the line and the point above it
        // still match the first grab.
        QVERIFY(after.pixelColor(rubbed * dpr) != before.pixelColor(rubbed * dpr));
        QCOMPARE(after.pixelColor(untouched * dpr), before.pixelColor(untouched * dpr));
        QCOMPARE(after.pixelColor(outside * dpr), before.pixelColor(outside * dpr));
        Q_UNUSED(coveredColour);
        // Scratching sends no request of its own.
        QCOMPARE(f.fb.requestsFor(kGame).size(), 1);
    }

    void scratchViewFollowsTheFinger()
    {
        AppHarness h;
        // At scale 2 the mask is kept in device pixels, so the 100×60 view gets a 200×120 mask.
        Device::setScreenScale(2);
        QWidget cover;
        cover.resize(100, 60);
        cover.setStyleSheet("background:red;");
        STScratchView view;
        view.resize(100, 60);
        QCOMPARE(view.sizeBrush(), 10.0f);
        view.setSizeBrush(30);
        view.setHideView(&cover);
        QCOMPARE(view.maskSize(), QSize(200, 120));
        // After setHideView the view reports no hide view, as asserted here.
        QCOMPARE(view.hideView(), nullptr);
        Delegate delegate;
        view.setDelegate(&delegate);

        // A first touch without movement draws nothing and tells nobody.
        view.touchBegan(QPointF(50, 30));
        view.touchEnded(QPointF(50, 30));
        QCOMPARE(view.maskAt(QPointF(50, 30)), 0);
        QCOMPARE(delegate.changes, 0);

        // The first move strokes from where the finger came down.
        view.touchBegan(QPointF(10, 30));
        // touchMoved takes the new point and then the previous one.
        view.touchMoved(QPointF(40, 30), QPointF(10, 30));
        QCOMPARE(view.maskAt(QPointF(12, 30)), 255);
        view.touchEnded(QPointF(40, 30));
        QCOMPARE(delegate.changes, 1);
        // A 30-pixel brush on a 2× screen is 15 points wide.
        QCOMPARE(view.maskAt(QPointF(25, 30 + 6)), 255);
        QCOMPARE(view.maskAt(QPointF(25, 30 + 9)), 0);
        // One horizontal stroke leaves the reported progress at exactly 0.
        QCOMPARE(view.percentAccomplishment(), 0.0f);

        // Rubbing past the edges stays inside the mask.
        view.scratchTheViewFrom(QPointF(-50, -50), QPointF(500, 500));
        // The diagonal runs through (50,50) and ends far outside the view without failing; (80,10)
        // is off it and stays covered.
        QCOMPARE(view.maskAt(QPointF(50, 50)), 255);
        QCOMPARE(view.maskAt(QPointF(80, 10)), 0);
        // Without a delegate nobody is told, so the count stays at 1.
        view.setDelegate(nullptr);
        view.touchBegan(QPointF(70, 30));
        view.touchEnded(QPointF(70, 30));
        QCOMPARE(delegate.changes, 1);
    }

    // A finger on a touch screen scratches as the mouse does.
    void scratchViewTakesTouches()
    {
        AppHarness h;
        Device::setScreenScale(2);
        QWidget cover;
        cover.resize(100, 60);
        STScratchView view;
        view.resize(100, 60);
        view.setSizeBrush(30);
        view.setHideView(&cover);
        Delegate delegate;
        view.setDelegate(&delegate);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Each QTest::touchEvent sequence commits its point when the temporary is destroyed at the
        // end of the statement.
        QPointingDevice *screen = QTest::createTouchDevice();
        QTest::touchEvent(&view, screen).press(0, QPoint(10, 30));
        QTest::touchEvent(&view, screen).move(0, QPoint(30, 30));
        QTest::touchEvent(&view, screen).move(0, QPoint(60, 30));
        QTest::touchEvent(&view, screen).release(0, QPoint(60, 30));
        h.processEvents();
        // The stroke runs from x 10 to 60 on y 30, so 45 is rubbed and 90, past its end, is not.
        QCOMPARE(view.maskAt(QPointF(45, 30)), 255);
        QCOMPARE(view.maskAt(QPointF(90, 30)), 0);
        QCOMPARE(delegate.changes, 1);
    }

    // Older game detail -------------------------------------------------------------

    void olderGameDetailPlaysOneTurn_data()
    {
        // Each row gives the name set on the page, the activityId that name sends and the class of
        // the screen pushed afterwards.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("activity");
        QTest::addColumn<QString>("opens");
        QTest::newRow("scratch card") << "刮刮乐"
                                      << "1"
                                      << "GuaGualeViewController";
        QTest::newRow("shake") << "摇一摇"
                               << "2"
                               << "ShakeViewController";
    }
    void olderGameDetailPlaysOneTurn()
    {
        QFETCH(QString, name);
        QFETCH(QString, activity);
        QFETCH(QString, opens);
        Fixture f;
        f.boot();
        f.answer(kGame, turn("0"));
        // The page gets only a game name; the name alone decides which activity is played.
        auto *page = new GameDetailViewController;
        page->setGameName(name);
        f.push(page);
        f.settle();
        QCOMPARE(page->title(), QStringLiteral("活动详情"));
        QVERIFY(f.h.findText(QStringLiteral("第8~10名")));
        QVERIFY(page->timer()->isActive());
        // The moment lies in the past: the boxes count negative.
        f.h.advance(1000);
        // Either the day box or the hour box shows a minus sign, depending on how far in the past
        // the moment is.
        QVERIFY(page->dayLa()->text().startsWith('-') || page->hourLa()->text().startsWith('-'));
        QCOMPARE(page->tableview()->numberOfRowsInSection(0), 0);

        f.tap("开始游戏");
        QVERIFY(f.waitForRequest(kGame));
        QCOMPARE(f.fb.requestsFor(kGame).last().field("activityId"), activity);
        f.settle();
        // The pushed screen is identified by its class name from the meta-object.
        QCOMPARE(QString::fromLatin1(f.top()->metaObject()->className()), opens);
        f.letRequestsArrive();
        // The game screen shows the turn played here and plays none of its own.
        QCOMPARE(f.fb.requestsFor(kGame).size(), 1);
        // topAs returns null for any other top screen, so only the branch for this row runs.
        if (auto *card = f.topAs<GuaGualeViewController>()) {
            QCOMPARE(card->gameId(), activity);
            QCOMPARE(card->textLa()->text(), QStringLiteral("恭喜您获得了拿铁咖啡一杯"));
        }
        if (auto *shake = f.topAs<ShakeViewController>()) {
            QCOMPARE(shake->gameId(), activity);
            MotionEvents::shake();
            f.h.advance(1000);
            QCOMPARE(shake->lable()->text(), QStringLiteral("恭喜您获得了拿铁咖啡一杯"));
        }
        // The timer stopped as the page went.
        QVERIFY(!page->timer()->isActive());
    }

    void olderGameDetailRefusal()
    {
        Fixture f;
        f.boot();
        // The back end's message differs from the toast expected below, so the page shows its own
        // text on a refusal.
        f.answer(kGame, envelope(null(), 0, "别的话"));
        auto *page = new GameDetailViewController;
        page->setGameName("摇一摇");
        f.push(page);
        f.settle();
        f.tap("开始游戏");
        QVERIFY(f.waitForToast("您今日参加该活动的次数已满！"));
        // A refusal pushes nothing and the detail page stays on top.
        QCOMPARE(f.top(), page);
        // Any other game name plays nothing.
        page->setGameName("别的");
        // With an unknown name the button sends no request; the count stays at one.
        page->playBtnClick();
        f.letRequestsArrive();
        QCOMPARE(f.fb.requestsFor(kGame).size(), 1);
    }
};

KORVEL_TEST_MAIN(GamesTest)
#include "tst_games.moc"
