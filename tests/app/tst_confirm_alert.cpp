/*
 * Exercises the confirmation box PresentAlert on a booted harness whose clock the tests move by
 * hand: makeAlert builds and shows an alert, the test advances by kSettle so the zoom has
 * finished, and only then are its widgets measured or tapped. shownMessage turns the message
 * label's rich text back into what the member reads, plus the red fragments, so the highlighted
 * name can be checked by text and offset. Recorder logs each delegate callback, so a test can
 * require exactly one answer, arriving only after the box has closed.
 */
#include "support/AppHarness.h"
#include "support/TestMain.h"

#include "app/PresentAlert.h"
#include "app/ShowUntitledAlert.h"
#include "platform/AlertView.h"
#include "platform/Preferences.h"
#include "platform/ViewAnimation.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

namespace {
// Long enough for the zoom in or out to finish on the clock.
constexpr int kSettle = PresentAlert::kAnimationMSecs + ViewAnimation::kFrameMs;

struct Recorder : QObject, PresentAlertDelete
{
    // One (tag, buttonClick) pair per callback, in arrival order; comparing the whole list also
    // catches a second or early call.
    QList<QPair<int, int>> calls;
    void alertViewWithTag(int tag, int buttonClick) override { calls.append({tag, buttonClick}); }
};

// The delegate of a screen that does not answer the optional callback.
struct Silent : QObject, PresentAlertDelete
{};

// Plain text of the message as shown, and the pieces drawn in red.
struct Shown
{
    QString plain;
    QStringList red;
    QList<int> redAt;
};

// The label's text is parsed as HTML, so entities and tags resolve as the label draws them; the
// resulting plain text must equal the typed message exactly.
Shown shownMessage(const QLabel *label)
{
    QTextDocument doc;
    doc.setHtml(label->text());
    Shown out;
    out.plain = doc.toPlainText();
    // Qt's document uses Unicode line and paragraph separators, and turning them into '\n' lets a
    // message typed with "\n" compare equal.
    out.plain.replace(QChar::LineSeparator, '\n').replace(QChar::ParagraphSeparator, '\n');
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Only fragments drawn in exactly (255, 0, 0) count as red; their positions are
            // character offsets in the document, so for "你不能给自己赠送礼物!" the name 自己 sits at 4.
            if (f.charFormat().foreground().color() == QColor(255, 0, 0)) {
                out.red.append(f.text());
                out.redAt.append(f.position());
            }
        }
    }
    return out;
}

// A null cancel title is passed when twoButtons is false, which is why a one-button alert has no
// cancelBtn at all. The alert is shown before returning, but its buttons exist only once the zoom
// has run out.
PresentAlert *makeAlert(const QString &message, const QString &name, PresentAlertDelete *delegate,
                        bool twoButtons, int tag = 7)
{
    auto *a = new PresentAlert(QStringLiteral("提示"), message, name, nullptr,
                               twoButtons ? QStringLiteral("取消") : QString(), QStringLiteral("确定"), 42);
    a->setMydelegate(delegate);
    a->setTag(tag);
    a->showAlertView();
    return a;
}
} // namespace

class TestConfirmAlert : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void layout_data();
    void layout();
    void highlightedName_data();
    void highlightedName();
    void buttonTellsDelegateAfterClosing_data();
    void buttonTellsDelegateAfterClosing();
    void modalAndSingleAnswer();
    void delegateGoneOrSilent();
    void longMessageGrowsCentredBox();
    void userSelf();
    void untitledAlert();
};

void TestConfirmAlert::layout_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("twoButtons");
    QTest::addColumn<QRect>("cancel");
    QTest::addColumn<QRect>("sure");
    // Button rectangles inside the box; y is checked separately (it follows the message).
    QTest::newRow("320 two buttons") << QSize(320, 568) << true << QRect(20, 0, 90, 30)
                                     << QRect(130, 0, 90, 30);
    // One button centres itself: on 320 the box is 240 wide, and 80 + 80 + 80 fills it.
    QTest::newRow("320 one button") << QSize(320, 568) << false << QRect() << QRect(80, 0, 80, 30);
    QTest::newRow("375 two buttons") << QSize(375, 667) << true << QRect(20, 0, 117, 30)
                                     << QRect(157, 0, 117, 30);
    QTest::newRow("375 one button") << QSize(375, 667) << false << QRect() << QRect(80, 0, 135, 30);
}

void TestConfirmAlert::layout()
{
    QFETCH(QSize, screen);
    QFETCH(bool, twoButtons);
    QFETCH(QRect, cancel);
    QFETCH(QRect, sure);
    AppHarness h(screen);
    h.boot();
    PresentAlert *a =
        makeAlert(QStringLiteral("确定要给李雷送一颗爱心吗?"), QStringLiteral("李雷"), nullptr, twoButtons);
    h.advance(kSettle);

    QCOMPARE(a->geometry(), QRect(QPoint(0, 0), screen));
    QWidget *box = a->bgView();
    QVERIFY(box->isVisible());
    // The box sits 40 in from each side, so a 375 screen gives 295, and the message label, 30 in
    // from the box on each side, gets 375 - 140 = 235.
    QCOMPARE(box->x(), 40);
    QCOMPARE(box->width(), screen.width() - 80);
    QCOMPARE(a->titleLabel()->text(), QStringLiteral("提示"));
    QCOMPARE(a->titleLabel()->geometry(), QRect(20, 10, screen.width() - 80, 20));
    QCOMPARE(a->messageLabel()->geometry().topLeft(), QPoint(30, 40));
    QCOMPARE(a->messageLabel()->width(), screen.width() - 140);

    // QRect::bottom() is the last pixel row, so +1 is the edge under the message; 20 more is the
    // gap before the buttons.
    const int buttonsTop = a->messageLabel()->geometry().bottom() + 1 + 20;
    QCOMPARE(bool(a->cancelBtn()), twoButtons);
    if (twoButtons) {
        QCOMPARE(a->cancelBtn()->geometry(), cancel.translated(0, buttonsTop));
        QCOMPARE(a->cancelBtn()->text(), QStringLiteral("取消"));
    }
    QCOMPARE(a->sureBtn()->geometry(), sure.translated(0, buttonsTop));
    QCOMPARE(a->sureBtn()->text(), QStringLiteral("确定"));
    // Box height is the buttons' top, 30 of button, and a 20 margin below.
    QCOMPARE(box->height(), buttonsTop + 30 + 20);
    // Centred with integer halves, so an odd height rounds the same way the code must.
    QCOMPARE(box->y(), screen.height() / 2 - box->height() / 2);
    QCOMPARE(PresentAlert::visibleAlerts(), QList<PresentAlert *>{a});
}

void TestConfirmAlert::highlightedName_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("red");
    QTest::addColumn<int>("redAt");
    QTest::newRow("self") << "你不能给自己赠送礼物!"
                          << "自己" << QStringList{"自己"} << 4;
    QTest::newRow("first occurrence only") << "韩梅梅说韩梅梅很好"
                                           << "韩梅梅" << QStringList{"韩梅梅"} << 0;
    QTest::newRow("name absent") << "确定要扔砖头吗?"
                                 << "李雷" << QStringList{} << -1;
    QTest::newRow("empty name") << "确定要扔砖头吗?" << QString() << QStringList{} << -1;
    QTest::newRow("markup in name") << "送给<b>x</b>一颗爱心"
                                    << "<b>x</b>" << QStringList{"<b>x</b>"} << 2;
    // The markup is shown literally, so the red offset counts it: "<i>a&amp;</i> " is 14
    // characters before 小明.
    QTest::newRow("markup around name") << "<i>a&amp;</i> 小明 <br>"
                                        << "小明" << QStringList{"小明"} << 14;
    QTest::newRow("line break kept") << "第一行\n给小红"
                                     << "小红" << QStringList{"小红"} << 5;
}

void TestConfirmAlert::highlightedName()
{
    QFETCH(QString, message);
    QFETCH(QString, name);
    QFETCH(QStringList, red);
    QFETCH(int, redAt);
    AppHarness h;
    h.boot();
    PresentAlert *a = makeAlert(message, name, nullptr, false);
    h.advance(kSettle);
    const Shown shown = shownMessage(a->messageLabel());
    // Whatever the texts hold, the member reads exactly what was typed.
    QCOMPARE(shown.plain, message);
    QCOMPARE(shown.red, red);
    // -1 marks rows with no red expected, where no offset exists to check.
    if (redAt >= 0)
        QCOMPARE(shown.redAt.value(0), redAt);
}

void TestConfirmAlert::buttonTellsDelegateAfterClosing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("expected");
    // The delegate hears 1 for cancel and 2 for confirm.
    QTest::newRow("cancel") << "cancelBtn" << 1;
    QTest::newRow("confirm") << "sureBtn" << 2;
}

void TestConfirmAlert::buttonTellsDelegateAfterClosing()
{
    QFETCH(QString, button);
    QFETCH(int, expected);
    AppHarness h;
    h.boot();
    Recorder rec;
    QPointer<PresentAlert> a =
        makeAlert(QStringLiteral("确定要给李雷送一颗爱心吗?"), QStringLiteral("李雷"), &rec, true, 3);
    // The box is still zooming in: its buttons are not there to press yet.
    QVERIFY(!h.find(button));
    h.advance(kSettle);
    QVERIFY(h.tap(button));
    QCOMPARE(a->selectIndex(), expected);
    // Halfway through the closing animation the delegate has heard nothing and the alert still
    // counts as visible; the answer is delivered only once the box is gone.
    h.advance(PresentAlert::kAnimationMSecs / 2);
    QVERIFY(rec.calls.isEmpty());
    QCOMPARE(PresentAlert::visibleAlerts().size(), 1);
    h.advance(kSettle);
    QCOMPARE(rec.calls, (QList<QPair<int, int>>{{3, expected}}));
    QVERIFY(PresentAlert::visibleAlerts().isEmpty());
    // Flushing deferred deletions runs any pending deleteLater, so the null QPointer shows that
    // the closed alert removed itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(a.isNull());
}

void TestConfirmAlert::modalAndSingleAnswer()
{
    AppHarness h;
    h.boot();
    Recorder rec;
    PresentAlert *a = makeAlert(QStringLiteral("确定要扔砖头吗?"), QStringLiteral("李雷"), &rec, true);
    h.advance(kSettle);
    // A tap beside the box does nothing.
    h.tapAt(a, QPoint(5, 5));
    h.advance(1000);
    QVERIFY(rec.calls.isEmpty());
    QCOMPARE(PresentAlert::visibleAlerts().size(), 1);
    // A second press while the box fades is not a second answer.
    a->sureBtn()->click();
    // After the first press only that answer, tag 7 with button 2, is delivered; the cancel press
    // while fading adds none.
    a->cancelBtn()->click();
    h.advance(1000);
    QCOMPARE(rec.calls, (QList<QPair<int, int>>{{7, 2}}));
}

void TestConfirmAlert::delegateGoneOrSilent()
{
    AppHarness h;
    h.boot();
    {
        auto *rec = new Recorder;
        PresentAlert *a = makeAlert(QStringLiteral("确定要扔砖头吗?"), QStringLiteral("李雷"), rec, true);
        h.advance(kSettle);
        a->sureBtn()->click();
        // The screen goes away while the box fades.
        delete rec;
        h.advance(kSettle);
        // With its delegate deleted mid-fade, the alert still finishes closing and leaves the
        // visible list.
        QVERIFY(PresentAlert::visibleAlerts().isEmpty());
    }
    {
        // Silent does not override the callback, and the alert must still close.
        Silent silent;
        PresentAlert *a =
            makeAlert(QStringLiteral("确定要扔砖头吗?"), QStringLiteral("李雷"), &silent, false);
        h.advance(kSettle);
        a->sureBtn()->click();
        h.advance(kSettle);
        QVERIFY(PresentAlert::visibleAlerts().isEmpty());
    }
}

void TestConfirmAlert::longMessageGrowsCentredBox()
{
    AppHarness h;
    h.boot();
    PresentAlert *shortOne = makeAlert(QStringLiteral("确定吗?"), QString(), nullptr, true);
    PresentAlert *longOne = makeAlert(
        QStringLiteral(
            "这是一条很长很长的提示，它需要好几行才能放得下，所以提示框会变高，但是仍然居中显示在屏幕上。"),
        QString(), nullptr, true);
    h.advance(kSettle);
    // The long message wraps to more than twice the short one's height, yet both boxes centre
    // within a pixel of 284, half the 568-pixel screen, allowing for integer halving.
    QVERIFY(longOne->messageLabel()->height() > 2 * shortOne->messageLabel()->height());
    QVERIFY(longOne->bgView()->height() > shortOne->bgView()->height());
    for (PresentAlert *a : {shortOne, longOne})
        QVERIFY(qAbs(a->bgView()->geometry().center().y() - 568 / 2) <= 1);
}

void TestConfirmAlert::userSelf()
{
    AppHarness h;
    // userSelf compares against the USERID preference, matching whether the id comes as a string
    // or a number.
    Preferences::standardUserDefaults().setObject(QStringLiteral("123"), QStringLiteral("USERID"));
    QVERIFY(PresentAlert::userSelf(QStringLiteral("123")));
    QVERIFY(PresentAlert::userSelf(123));
    QVERIFY(!PresentAlert::userSelf(QStringLiteral("124")));
}

void TestConfirmAlert::untitledAlert()
{
    AppHarness h;
    h.boot();
    ShowUntitledAlert(QStringLiteral("abc"));
    // The text before '|' is empty: the alert has no title, only the message.
    QCOMPARE(h.alertTexts(), QStringList{"|abc"});
    QCOMPARE(h.alerts().last()->buttonTitles(), QStringList{"OK"});
    QVERIFY(h.tapAlertButton("OK"));
    QVERIFY(h.alerts().isEmpty());
}

KORVEL_TEST_MAIN(TestConfirmAlert)
#include "tst_confirm_alert.moc"
