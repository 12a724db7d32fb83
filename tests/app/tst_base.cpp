/*
 * Tests of BVBaseViewController's static helpers (digit grouping, clock text, aspect-fill and
 * stretching of images, saving picked pictures to files), its toast, its screen layout and
 * tap-to-close-keyboard, plus BVBaseCustomView's hairlines and KorvelViewController's hidden tab
 * bar. bands gives synthetic pictures whose colour at any point shows where scaling cut or
 * stretched them, and jpeg rebuilds the exact bytes a saved picture should hold. OwnHome points
 * HOME at the harness's temporary folder for one test, so the picture folder is made fresh there.
 * File names, clock text and toast timing follow the harness clock, which advance() moves.
 */
#include "support/AppHarness.h"
#include "support/FileModes.h"
#include "support/TestMain.h"

#include "app/BVBaseCustomView.h"
#include "app/BVBaseViewController.h"
#include "app/KorvelViewController.h"
#include "platform/NavigationController.h"
#include "platform/ProgressHud.h"
#include "platform/Window.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>

namespace {

// Encodes into memory with Qt's JPEG writer, giving the bytes pathFromImage is expected to write
// at that quality.
QByteArray jpeg(const QImage &image, int quality)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", quality);
    return data;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // An open failure is not checked; readAll then gives an empty array, which fails the byte
    // comparison that follows.
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Colour bands across the long side: a quarter, a half, a quarter.
QImage bands(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The bands run along x for a landscape picture and along y otherwise, square
            // included. For 200x100: red for x below 50, green for 50..149, blue from 150.
            const int along = w > h ? x : y;
            const int length = qMax(w, h);
            img.setPixel(x, y,
                         along < length / 4       ? qRgb(255, 0, 0)
                         : along < 3 * length / 4 ? qRgb(0, 255, 0)
                                                  : qRgb(0, 0, 255));
        }
    return img;
}

// A home folder of the test's own, so the app's folders under it start fresh.
struct OwnHome
{
    // The member initializer runs before the constructor body, so the caller's HOME is saved
    // before it is replaced and comes back in the destructor.
    QByteArray old = qgetenv("HOME");
    explicit OwnHome(const QString &path) { qputenv("HOME", path.toLocal8Bit()); }
    ~OwnHome() { qputenv("HOME", old); }
};

} // namespace

class BaseTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Grouping works on any characters, not only digits: groups of three are counted from the
    // right, so abcdefgh becomes ab,cde,fgh.
    void digitsAreGroupedByThousands_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("123") << "123"
                             << "123";
        QTest::newRow("abcd") << "abcd"
                              << "a,bcd";
        QTest::newRow("abcdef") << "abcdef"
                                << "abc,def";
        QTest::newRow("1234567") << "1234567"
                                 << "1,234,567";
        QTest::newRow("abcdefgh") << "abcdefgh"
                                  << "ab,cde,fgh";
    }
    void digitsAreGroupedByThousands()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        AppHarness h;
        QCOMPARE(BVBaseViewController::separatedDigitStringWithStr(in), out);
        // The helper logs its input exactly once per call, and logs nothing else.
        QCOMPARE(h.logLines(), QStringList{"The begin string:" + in});
    }

    void timeTextIsCutAndClamped()
    {
        AppHarness h;
        // The harness clock starts on a whole second.
        QCOMPARE(BVBaseViewController::getTimeIntervalWithIndex(16), QStringLiteral("1797127200.00000"));
        QCOMPARE(BVBaseViewController::getTimeIntervalWithIndex(10), QStringLiteral("1797127200"));
        QCOMPARE(BVBaseViewController::getTimeIntervalWithIndex(100), QStringLiteral("1797127200.000000"));
        QCOMPARE(BVBaseViewController::getTimeIntervalWithIndex(-3), QString(""));
    }

    void aspectFillCropsTheOverflow_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::newRow("200x100 into 100x100") << QSize(200, 100);
        QTest::newRow("100x200 into 100x100") << QSize(100, 200);
    }
    // For 200x100 into 100x100 the height sets the scale of 1, the width stays 200 and is shifted
    // by -50, so source columns 50..149 (all green) fill the target. The portrait row does the
    // same along y.
    void aspectFillCropsTheOverflow()
    {
        QFETCH(QSize, picture);
        // The middle half of the picture fills the target: the outer quarters are
        // cut exactly, which an offset other than -50 would let show at the edges.
        const QImage out = BVBaseViewController::imageCompressForSize(
            bands(picture.width(), picture.height()), QSizeF(100, 100));
        QCOMPARE(out.size(), QSize(100, 100));
        for (QPoint p : {QPoint(0, 0), QPoint(99, 99), QPoint(0, 99), QPoint(99, 0), QPoint(50, 50)})
            QCOMPARE(out.pixelColor(p), QColor(0, 255, 0));
    }

    void aspectFillOfNothingFails()
    {
        AppHarness h;
        // A null picture and a zero-width target both give a null image, and each failure adds its
        // own log line.
        QVERIFY(BVBaseViewController::imageCompressForSize(QImage(), QSizeF(100, 100)).isNull());
        QVERIFY(BVBaseViewController::imageCompressForSize(bands(10, 10), QSizeF(0, 100)).isNull());
        QCOMPARE(h.logLines(), (QStringList{"scale image fail", "scale image fail"}));
    }

    void scalingIgnoresTheAspect()
    {
        // Stretching to 50x80 moves the band edges to x 12.5 and 37.5, so columns 1, 25 and 48
        // sample red, green and blue.
        const QImage out = BVBaseViewController::imageWithImage(bands(200, 100), QSizeF(50, 80));
        QCOMPARE(out.size(), QSize(50, 80));
        QCOMPARE(out.pixelColor(1, 40), QColor(255, 0, 0));
        QCOMPARE(out.pixelColor(25, 40), QColor(0, 255, 0));
        QCOMPARE(out.pixelColor(48, 40), QColor(0, 0, 255));
    }

    void pickedPicturesGetTheirOwnFiles()
    {
        AppHarness h;
        OwnHome home(h.tempPath());
        const QImage picture = bands(64, 48);
        const QString first = BVBaseViewController::pathFromImage(picture);
        const QString second = BVBaseViewController::pathFromImage(picture);
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        // Both calls happen at the same harness instant, yet the names differ: as shown below, the
        // second name ends one higher in its last digit.
        QVERIFY(first != second);
        for (const QString &path : {first, second}) {
            const QFileInfo info(path);
            QCOMPARE(info.absolutePath(), BVBaseViewController::pickedPictureFolder());
            QVERIFY(info.absolutePath().startsWith(h.tempPath() + "/"));
            // The adding of 0 turns the size into a plain int so QCOMPARE can compare it with the
            // literal 16.
            QCOMPARE(info.completeBaseName().size() + 0, 16);
            QCOMPARE(info.suffix(), QStringLiteral("png"));
            // The file holds quality-30 JPEG bytes even though its suffix is png.
            QCOMPARE(readAll(path), jpeg(picture, 30)); // JPEG inside, whatever the name says
            // The member's pictures are the user's alone, whatever the umask.
            QCOMPARE(fileMode(path), 0600);
        }
        // The app's folder is the user's alone; the member's Documents stay unmade.
        QCOMPARE(fileMode(BVBaseViewController::pickedPictureFolder()), 0700);
        QVERIFY(!QFileInfo::exists(h.tempPath() + "/Documents"));
        QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("1797127200.00000.png"));
        QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("1797127200.00001.png"));
        QVERIFY(h.logLines().contains("-----保存图片成功后"));
    }

    void largePicturesAreWrittenAtTheLowestQuality()
    {
        AppHarness h;
        OwnHome home(h.tempPath());
        QImage noise(1200, 1200, QImage::Format_RGB32);
        // A fixed seed gives the same noise, and so the same encoded sizes, on every run.
        QRandomGenerator rng(7);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, rng.generate() | 0xff000000u);
        const QByteArray atThree = jpeg(noise, 30);
        const QByteArray atZero = jpeg(noise, 0);
        // This guards the test's own premise: the quality-30 encoding must be at least the size
        // the test treats as the limit, and quality 0 must be smaller, so only a switch to quality
        // 0 can explain the file's bytes.
        QVERIFY2(atThree.size() >= 308224 && atZero.size() < atThree.size(),
                 "the picture must cross the limit");
        const QString path = BVBaseViewController::pathFromImage(noise);
        QCOMPARE(readAll(path), atZero);
        // The written size is logged after the arrow, here the size of the quality-0 encoding.
        QVERIFY(h.logLines().contains(QStringLiteral("------> %1").arg(atZero.size())));
    }

    void failedWriteGivesNoPath()
    {
        AppHarness h;
        OwnHome home(h.tempPath());
        // A file where the folder should be: nothing can be written there.
        QVERIFY(QDir().mkpath(QFileInfo(BVBaseViewController::pickedPictureFolder()).absolutePath()));
        QFile blocker(BVBaseViewController::pickedPictureFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QCOMPARE(BVBaseViewController::pathFromImage(bands(10, 10)), QString());
        QVERIFY(!h.logLines().contains("-----保存图片成功后"));
        // A null picture also gives an empty path.
        QCOMPARE(BVBaseViewController::pathFromImage(QImage()), QString());
    }

    void toastsShowForOneSecond_data()
    {
        QTest::addColumn<bool>("withFinish");
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<double>("yOffset");
        // The toast's vertical offset depends on whether a finish callback is given and on the
        // screen height: 130 plain, 184 or 140 with a finish at 568 or 480.
        QTest::newRow("plain") << false << 568 << 130.0;
        QTest::newRow("with finish, 568") << true << 568 << 184.0;
        QTest::newRow("with finish, 480") << true << 480 << 140.0;
    }
    void toastsShowForOneSecond()
    {
        QFETCH(bool, withFinish);
        QFETCH(int, screenHeight);
        QFETCH(double, yOffset);
        AppHarness h(QSize(320, screenHeight));
        h.boot();
        h.settleLaunch();
        BVBaseViewController screen;
        int finished = 0;
        if (withFinish)
            screen.showHUDWithString(QStringLiteral("网络异常, 请检查网络"), [&] { ++finished; });
        else
            screen.showHUDWithString(QStringLiteral("网络异常, 请检查网络"));
        QCOMPARE(h.toasts(), QStringList{"网络异常, 请检查网络"});
        ProgressHud *hud = h.huds().first();
        QCOMPARE(hud->parentWidget(), &Window::shared());
        QCOMPARE(hud->mode(), ProgressHud::Mode::Text);
        QCOMPARE(hud->yOffset(), yOffset);
        QCOMPARE(hud->margin(), 20.0);
        QCOMPARE(hud->opacity(), 0.8);
        QCOMPARE(hud->labelFont().pixelSize(), 17);
        QVERIFY(!hud->isUserInteractionEnabled());
        // The toast is still up at 999 ms and gone at 1000, and the finish callback runs only
        // then, once.
        h.advance(999);
        QCOMPARE(h.toasts().size(), 1);
        QCOMPARE(finished, 0);
        h.advance(1);
        QVERIFY(h.toasts().isEmpty());
        QCOMPARE(finished, withFinish ? 1 : 0);
    }

    // An answer whose "msg" was null gives no empty box; whoever waits for the
    // toast still hears after the second it would have shown.
    void toastWithoutWordsShowsNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString("");
        QTest::newRow("null") << QString();
        QTest::newRow("blanks") << QString(" \n ");
    }
    void toastWithoutWordsShowsNothing()
    {
        QFETCH(QString, text);
        AppHarness h;
        h.boot();
        h.settleLaunch();
        BVBaseViewController screen;
        int finished = 0;
        // Neither call makes a HUD for empty, null or blank text, yet the callback still runs at
        // the one-second mark.
        screen.showHUDWithString(text, [&] { ++finished; });
        screen.showHUDWithString(text);
        QVERIFY(h.huds().isEmpty());
        h.advance(999);
        QCOMPARE(finished, 0);
        h.advance(1);
        QCOMPARE(finished, 1);
        QVERIFY(h.huds().isEmpty());
    }

    void screenSetUp()
    {
        AppHarness h;
        h.boot();
        h.settleLaunch();
        auto *screen = new BVBaseViewController;
        auto *nav = qobject_cast<NavigationController *>(Window::shared().rootViewController());
        nav->pushViewController(screen, false);
        h.processEvents();
        QCOMPARE(screen->contentView()->geometry(), QRect(0, 0, 320, 518));
        QCOMPARE(screen->tabBar()->geometry(), QRect(0, 454, 320, 50));
        QVERIFY(screen->tabBar()->isVisible());
        QCOMPARE(screen->pageNum(), 0u);
        auto *label = new QWidget;
        label->setGeometry(10, 700, 50, 20);
        screen->addSubview(label);
        // addSubview reparents into the scrolling content widget and keeps the frame as given,
        // even though y 700 is below the visible height.
        QCOMPARE(label->parentWidget(), screen->contentView()->contentWidget());
        QCOMPARE(label->geometry(), QRect(10, 700, 50, 20));
        // The back button pops the screen.
        QVERIFY(h.tap(screen->leftButton()));
        // Popping leaves only the root screen on the stack.
        QCOMPARE(nav->viewControllers().size(), 1);
    }

    void tapClosesTheKeyboard()
    {
        AppHarness h;
        h.boot();
        h.settleLaunch();
        auto *screen = new BVBaseViewController;
        auto *nav = qobject_cast<NavigationController *>(Window::shared().rootViewController());
        nav->pushViewController(screen, false);
        auto *field = new QLineEdit;
        field->setObjectName("field");
        field->setGeometry(20, 20, 200, 30);
        screen->addSubview(field);
        h.processEvents();
        // The window is activated first, so that setFocus can give the field focus.
        Window::shared().activateWindow();
        field->setFocus();
        QVERIFY(field->hasFocus());
        // A tap into the field itself keeps the keyboard.
        h.tapAt(field, QPoint(10, 10));
        QVERIFY(field->hasFocus());
        // A tap on empty content clears the focus and so closes the keyboard.
        h.tapAt(screen->contentView()->contentWidget(), QPoint(150, 300));
        QVERIFY(!field->hasFocus());

        // A button clicked with the mouse takes the focus as it is pressed; the
        // tap that ends editing must not take it away before the release clicks.
        auto *button = new QPushButton(QStringLiteral("提交"));
        button->setGeometry(20, 80, 200, 40);
        screen->addSubview(button);
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
        h.processEvents();
        field->setFocus();
        h.tapAt(button, button->rect().center());
        QCOMPARE(clicks, 1);
        // The second tap comes right after the first, and counting two clicks shows that each
        // press and release still completed as a click.
        h.tapAt(button, button->rect().center());
        QCOMPARE(clicks, 2);
    }

    void customViewLines()
    {
        AppHarness h;
        BVBaseCustomView panel(QRect(0, 0, 320, 120));
        QWidget *bottom = panel.addBottomLine();
        // The constructor already adds a top hairline, and addBottomLine adds the second; both are
        // half a point high, with the bottom one at 120 - 0.5 = 119.5.
        QList<QWidget *> lines = panel.findChildren<QWidget *>("hairline");
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.first()->property("frame").toRectF(), QRectF(0, 0, 320, 0.5));
        QCOMPARE(bottom->property("frame").toRectF(), QRectF(0, 119.5, 320, 0.5));
        const QImage shot = panel.grab().toImage();
        // The middle stays white while the top and bottom pixel rows are tinted by the hairlines.
        QVERIFY(shot.pixelColor(100, 60) == QColor(Qt::white));
        QVERIFY(shot.pixelColor(100, 0) != QColor(Qt::white));
        QVERIFY(shot.pixelColor(100, 119) != QColor(Qt::white));
    }

    void korvelScreenHasNoTabBar()
    {
        AppHarness h;
        KorvelViewController screen;
        // view() is called first so the screen builds its views before the tab bar is checked.
        screen.view();
        QVERIFY(screen.tabBar()->isHidden());
    }
};

KORVEL_TEST_MAIN(BaseTest)
#include "tst_base.moc"
