// A one-line label narrower than its text in this system's fonts keeps its
// frame and draws the text smaller; a text too long even for that ends in "…"
// at a whole character; a shorter text later gets the label's own font back.
// A wrapped text taller than its frame shows the lines that fit, the last
// ending in "…". A label kept whole never ends in "…".
// The label's text is always the whole text.

#include "support/AppHarness.h"
#include "support/TestMain.h"
#include "support/TextFit.h"

#include "platform/LabelFit.h"
#include "platform/Window.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QTest>

namespace {

struct Screen
{
    AppHarness h;
    QLabel *label = nullptr;

    Screen()
    {
        h.boot();
        h.settleLaunch();
        label = new QLabel(Window::shared().rootViewController()->view());
        QFont font;
        font.setPixelSize(14);
        label->setFont(font);
        label->setGeometry(10, 100, 90, 30);
        label->show();
        label->raise();
    }
    ~Screen() { delete label; }

    // Shows the text and lets the window draw it.
    void show(const QString &text)
    {
        label->setText(text);
        h.grab();
    }
    qreal textWidth() const { return QFontMetricsF(label->font()).horizontalAdvance(label->text()); }
};

} // namespace

class LabelFitTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aTextSlightlyTooWideIsDrawnSmallerInTheSameFrame()
    {
        Screen s;
        const QString text = QStringLiteral("您的Vek币余额");
        QVERIFY2(QFontMetricsF(s.label->font()).horizontalAdvance(text) > 90,
                 "the text must be too wide to start with");
        s.show(text);
        QCOMPARE(s.label->geometry(), QRect(10, 100, 90, 30));
        QCOMPARE(s.label->text(), text);
        QVERIFY(s.label->font().pixelSize() < 14);
        QVERIFY(s.label->font().pixelSize() >= 14 * LabelFit::kMinimumScale);
        QVERIFY(s.textWidth() <= 90);
        QVERIFY(LabelFit::fits(s.label));
        // A shorter text gets the label's own size back.
        s.show(QStringLiteral("余额"));
        QCOMPARE(s.label->font().pixelSize(), 14);
    }

    void aTextFarTooWideEndsInAnEllipsis()
    {
        Screen s;
        const QString text = QStringLiteral("烤了一盘小饼干，明天带去分给同事们，希望大家喜欢");
        s.show(text);
        QCOMPARE(s.label->text(), text);
        QCOMPARE(s.label->font().pixelSize(), int(14 * LabelFit::kMinimumScale));
        QVERIFY(LabelFit::fits(s.label));
        // What shows is the start of the text and "…", nothing cut through.
        const QString drawn = s.label->property("korvelDrawnText").toString();
        QVERIFY2(drawn.endsWith(QChar(0x2026)), qPrintable(drawn));
        QVERIFY(text.startsWith(drawn.chopped(1)));
        QVERIFY(QFontMetricsF(s.label->font()).horizontalAdvance(drawn) <= 90);
    }

    // A code a member copies: drawn whole, as much smaller as it takes.
    void aTextKeptWholeIsDrawnWholeHoweverSmall()
    {
        Screen s;
        LabelFit::keepWhole(s.label);
        const QString code = QStringLiteral("ABCD 1234 EFGH 5678 IJKL");
        s.show(code);
        QCOMPARE(s.label->geometry(), QRect(10, 100, 90, 30));
        QCOMPARE(TextFit::joined(TextFit::drawnRuns(s.label)), code);
        QVERIFY(s.label->font().pixelSize() < 14 * LabelFit::kMinimumScale);
        QVERIFY(s.textWidth() <= 90);
        QVERIFY2(TextFit::labelProblem(s.label).isEmpty(), qPrintable(TextFit::labelProblem(s.label)));
    }

    void aWrappedTextTallerThanItsFrameEndsItsLastShownLineInAnEllipsis()
    {
        Screen s;
        s.label->setWordWrap(true);
        s.label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        s.label->resize(90, 40);
        const QString text = QStringLiteral("烤了一盘小饼干，明天带去分给同事们，希望大家喜欢");
        s.show(text);
        QCOMPARE(s.label->text(), text);
        // Every line drawn shows whole, and the last one says the text goes on.
        QVERIFY2(TextFit::labelProblem(s.label).isEmpty(), qPrintable(TextFit::labelProblem(s.label)));
        const QString drawn = TextFit::joined(TextFit::drawnRuns(s.label));
        QVERIFY2(drawn.endsWith(QChar(0x2026)), qPrintable(drawn));
        QVERIFY(drawn.size() > 6);
        // A text that fits is drawn as it stands.
        s.show(QStringLiteral("一盘小饼干"));
        QCOMPARE(TextFit::joined(TextFit::drawnRuns(s.label)), QStringLiteral("一盘小饼干"));
    }

    // A name on a line with something after it (an icon, a time): short, the
    // label hugs it so what follows sits right after it; long, the label
    // stops before what follows and draws the name smaller or cut with "…".
    void aLongNameStopsBeforeWhatFollowsIt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("hug");
        QTest::addColumn<int>("least");
        // "text" for as wide as the name, else that many points.
        QTest::addColumn<QString>("width");
        QTest::newRow("a short name, hugged") << QStringLiteral("小满") << true << 0 << "text";
        QTest::newRow("a short name, at least 60") << QStringLiteral("小满") << true << 60 << "60";
        // From 10 to 10 before the next label at 160.
        QTest::newRow("a long name, hugged")
            << QStringLiteral("🌸小满🌸的快乐星球✨永远十八岁") << true << 0 << "140";
        QTest::newRow("a short name in a frame to the limit")
            << QStringLiteral("小满") << false << 0 << "140";
    }
    void aLongNameStopsBeforeWhatFollowsIt()
    {
        QFETCH(QString, name);
        QFETCH(bool, hug);
        QFETCH(int, least);
        QFETCH(QString, width);
        Screen s;
        auto *next = new QLabel(QStringLiteral("3分钟前"), s.label->parentWidget());
        next->setGeometry(160, 100, 60, 30);
        next->show();
        s.label->setText(name);
        const qreal taken =
            LabelFit::stopBefore(s.label, next, 10, {.widest = 200, .hug = hug, .least = qreal(least)});
        const int expected = width == "text" ? qCeil(s.textWidth()) : width.toInt();
        QCOMPARE(s.label->geometry(), QRect(10, 100, expected, 30));
        QCOMPARE(qCeil(taken), expected);
        s.show(name);
        QVERIFY2(TextFit::labelProblem(s.label).isEmpty(), qPrintable(TextFit::labelProblem(s.label)));
        delete next;
    }

    void aFontTheScreenSetsLaterIsTheLabelsOwn()
    {
        Screen s;
        s.show(QStringLiteral("您的Vek币余额"));
        QFont bigger;
        bigger.setPixelSize(11);
        s.label->setFont(bigger);
        s.show(QStringLiteral("余额"));
        QCOMPARE(s.label->font().pixelSize(), 11);
    }
};

KORVEL_TEST_MAIN(LabelFitTest)
#include "tst_label_fit.moc"
