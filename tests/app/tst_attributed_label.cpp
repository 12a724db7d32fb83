/*
 * Tests of AttributedLabel under an AppHarness: range checks on its colour, font and underline
 * setters, the grey gift heading with a larger first character, colours reaching the drawn pixels,
 * markup shown as typed text, and a log line written on destruction. The pixel helper counts
 * strongly coloured pixels near a hue, so a grab of the label shows where each colour run was
 * drawn. Every test builds its own harness and label, so the tests share no state.
 */
#include "support/AppHarness.h"
#include "support/TestMain.h"

#include "app/AttributedLabel.h"

#include <QTextCharFormat>

namespace {
// Share of the pixels in the rectangle that are clearly of the colour's hue.
int pixelsLike(const QImage &image, const QRect &area, const QColor &colour)
{
    // hits is a raw count, not a fraction, and the callers compare it against fixed numbers such
    // as more than 20 or exactly 0.
    int hits = 0;
    // QRect bottom() and right() are inclusive, so a rectangle of width split starting at 0 scans
    // columns 0 to split-1.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Saturation above 120 rules out white, black, greys and antialiased edges faded
            // towards the white background, and those are also the colours whose hsvHue is -1; the
            // hue must then lie within 20 degrees of the target, for example red at 0 and blue at
            // 240.
            if (c.saturation() > 120 && qAbs(c.hsvHue() - colour.hsvHue()) < 20)
                ++hits;
        }
    return hits;
}
} // namespace

class TestAttributedLabel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The test text is six UTF-16 units, two CJK characters and four letters, so valid ranges lie
    // inside 0..6. Even an empty range is refused when it starts at index 6, and a negative length
    // is refused.
    void rangeMustLieInsideTheText_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("applied");
        QTest::newRow("whole text") << 0 << 6 << true;
        QTest::newRow("ends at the end") << 4 << 2 << true;
        QTest::newRow("runs past the end") << 4 << 3 << false;
        QTest::newRow("negative index") << -1 << 2 << false;
        QTest::newRow("index at the end") << 6 << 0 << false;
        QTest::newRow("negative length") << 2 << -1 << false;
    }

    void rangeMustLieInsideTheText()
    {
        QFETCH(int, index);
        QFETCH(int, length);
        QFETCH(bool, applied);
        AppHarness h;
        AttributedLabel label(QRect(0, 0, 150, 20));
        label.setText(QStringLiteral("礼物abcd"));
        // Each setter that accepts the range adds one attribute, which gives the expected count of
        // 3. A refused range adds nothing and leaves the string unchanged.
        label.setColor(Qt::red, index, length);
        QFont big;
        big.setPixelSize(15);
        label.setFont(big, index, length);
        label.setStyle(1, index, length);
        QCOMPARE(label.attString().attributes.size(), applied ? 3 : 0);
        QCOMPARE(label.attString().string, QStringLiteral("礼物abcd"));
        if (applied) {
            // index + length - 1 is the range's last character; for the row 4, 2 that is index 5,
            // the final d.
            const QTextCharFormat f = label.formatAt(index + length - 1);
            QCOMPARE(f.foreground().color(), QColor(Qt::red));
            QCOMPARE(f.font().pixelSize(), 15);
            // setStyle with style 1 shows as a single underline.
            QCOMPARE(f.underlineStyle(), QTextCharFormat::SingleUnderline);
        }
    }

    void giftHeading()
    {
        // The gift block's heading: all grey, the first character bigger than the rest.
        AppHarness h;
        AttributedLabel label(QRect(15, 5, 150, 20));
        const QString text = QStringLiteral("TA收到的礼物");
        label.setText(text);
        // The heading has seven characters, so index 3 falls in the 13-pixel range of 1..6 while
        // sharing the grey run over 0..6.
        label.setColor(Qt::gray, 0, int(text.size()));
        QFont first, rest;
        first.setPixelSize(15);
        rest.setPixelSize(13);
        label.setFont(first, 0, 1);
        label.setFont(rest, 1, int(text.size()) - 1);
        QCOMPARE(label.formatAt(0).font().pixelSize(), 15);
        QCOMPARE(label.formatAt(3).font().pixelSize(), 13);
        QCOMPARE(label.formatAt(3).foreground().color(), QColor(Qt::gray));
        // A new text starts without attributes.
        label.setText(QStringLiteral("我还没有收到任何礼物"));
        QVERIFY(label.attString().attributes.isEmpty());
        label.setText(QString());
        // An empty text leaves a null attributed string, not just one without attributes.
        QVERIFY(label.attString().isNull());
    }

    void coloursAreDrawn()
    {
        AppHarness h;
        AttributedLabel label(QRect(0, 0, 200, 30));
        // White ground and black text carry no saturation, so only the two set colours pass
        // pixelsLike.
        label.setStyleSheet("background:white;color:black;");
        QFont f;
        f.setPixelSize(20);
        // The call is qualified to set QLabel's whole-label font rather than go through the ranged
        // setFont overload.
        label.QLabel::setFont(f);
        label.setText(QStringLiteral("MMMMMMM MMMMMMM"));
        // Characters 0-6 are red, 7 is the space and is left uncoloured, and 8-14 are blue.
        label.setColor(Qt::red, 0, 7);
        label.setColor(Qt::blue, 8, 7);
        const QImage shot = label.grab().toImage();
        // split is the width of the first word plus its space, so the left rectangle holds only
        // red glyphs and the right one only blue.
        const int split = label.fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMM "));
        const QRect left(0, 0, split, 30);
        const QRect right(split, 0, 200 - split, 30);
        QVERIFY(pixelsLike(shot, left, Qt::red) > 20);
        QCOMPARE(pixelsLike(shot, right, Qt::red), 0);
        QVERIFY(pixelsLike(shot, right, Qt::blue) > 20);
        QCOMPARE(pixelsLike(shot, left, Qt::blue), 0);
    }

    void markupShowsAsTyped()
    {
        AppHarness h;
        AttributedLabel plain(QRect(0, 0, 200, 30));
        AttributedLabel marked(QRect(0, 0, 200, 30));
        for (AttributedLabel *l : {&plain, &marked})
            l->setStyleSheet("background:white;color:black;");
        marked.setText(QStringLiteral("<b>x</b>"));
        plain.setText(QStringLiteral("x"));
        QCOMPARE(marked.text(), QStringLiteral("<b>x</b>"));
        QCOMPARE(marked.textFormat(), Qt::PlainText);
        // The tags are drawn as characters: the marked-up label holds more ink than the lone x.
        auto ink = [](const QImage &img) {
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    n += qGray(img.pixel(x, y)) < 128;
            return n;
        };
        // The marked-up text draws eight glyphs against one, so it needs more than three times the
        // dark pixels of the plain x.
        QVERIFY(ink(marked.grab().toImage()) > 3 * ink(plain.grab().toImage()));
    }

    void releaseIsLogged()
    {
        AppHarness h;
        // The label is built with the default constructor and destroyed at once, so only its
        // destructor's log line is tested.
        delete new AttributedLabel;
        QVERIFY(h.logLines().contains(QStringLiteral("自定义label被释放了 ")));
    }
};

KORVEL_TEST_MAIN(TestAttributedLabel)
#include "tst_attributed_label.moc"
