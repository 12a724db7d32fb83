/*
 * Exercises device-facing pieces: a shake reaching the screen in front, the code scanner reading
 * QR codes from images and passing codes to whichever session is running, the notification spy,
 * and picture loading with its error texts. The cases share no state, and each builds its own
 * harness where it needs one. The QR images are drawn here with a white margin, so the scanner
 * works on camera-like pictures rather than bare modules.
 */
#include "support/AppHarness.h"
#include "support/TestMain.h"

#include "commerce/ZbarVIew.h"
#include "platform/CodeScanner.h"
#include "platform/ImagePicker.h"
#include "platform/MotionEvents.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Window.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// A screen that counts the motions it takes, or lets them pass to its container.
class MotionScreen : public ViewController
{
public:
    // m_takes chooses between recording the motion and forwarding it to the ViewController base,
    // which the forwarding check expects to pass it to the containing screen.
    explicit MotionScreen(bool takes) : m_takes(takes) {}
    void motionBegan(int motion) override
    {
        if (!m_takes)
            return ViewController::motionBegan(motion);
        // Recorded as "began:N" with N the motion number; the shake case expects 1, the value it
        // also sends as MotionEvents::Shake.
        events << QStringLiteral("began:%1").arg(motion);
    }
    void motionEnded(int motion) override
    {
        if (!m_takes)
            return ViewController::motionEnded(motion);
        events << QStringLiteral("ended:%1").arg(motion);
    }
    QStringList events;

private:
    bool m_takes;
};

// A QR code as a camera sees it: large modules in a white margin.
QImage photographed(const QString &text, int scale = 6)
{
    const QImage modules = ZbarVIew::qrImage(text);
    // Worked size: a module image 25 wide at scale 6 gives 25 * 6 + 60 = 210 pixels, with 150
    // pixels of modules inside a 30-pixel margin on each side.
    QImage out(modules.width() * scale + 60, modules.height() * scale + 60, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    // Stretches the modules into the inner rectangle, leaving the 30-pixel white margin all round.
    p.drawImage(QRect(30, 30, modules.width() * scale, modules.height() * scale), modules);
    return out;
}

} // namespace

class DeviceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shakeGoesToTheScreenInFront()
    {
        AppHarness h;
        QCOMPARE(MotionEvents::shake(), nullptr); // no window, no screen
        h.boot();
        h.settleLaunch();
        auto *nav = qobject_cast<NavigationController *>(Window::shared().rootViewController());
        auto *screen = new MotionScreen(true);
        nav->pushViewController(screen, false);
        // The pushed screen must be in front before the shake, since shake() returns the screen it
        // delivered to.
        QCOMPARE(MotionEvents::frontScreen(), screen);
        QCOMPARE(MotionEvents::shake(), screen);
        QCOMPARE(screen->events, (QStringList{"began:1", "ended:1"}));

        // A child screen that does not take motions hands them to the screen that contains it.
        auto *child = new MotionScreen(false);
        auto *container = new MotionScreen(true);
        container->addChildViewController(child);
        // Called straight on the child with no window involved; the child does not take motions,
        // so the base class forwards the end of the motion to container.
        child->motionEnded(MotionEvents::Shake);
        QCOMPARE(container->events, QStringList{"ended:1"});

        // A modal screen is in front of the stack.
        auto *modal = new MotionScreen(true);
        screen->presentViewController(modal, false);
        h.processEvents();
        QCOMPARE(MotionEvents::shake(), modal);
        // The first screen still has only its two earlier events: the modal took this shake.
        QCOMPARE(screen->events.size(), 2);
        delete container;
    }

    void scannerReadsCodesFromPictures_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("friend code") << "#FRIEND:10001";
        QTest::newRow("order code") << "#ORDER:20261213001,3001,金华老街小吃,x,1200";
        QTest::newRow("web address") << "http://example.com/pay?x=1";
    }
    void scannerReadsCodesFromPictures()
    {
        QFETCH(QString, text);
        QCOMPARE(CodeScanner::codesIn(photographed(text)), QStringList{text});
    }

    void scannerFindsNothingInOtherPictures()
    {
        QImage blank(300, 300, QImage::Format_RGB32);
        blank.fill(Qt::white);
        QVERIFY(CodeScanner::codesIn(blank).isEmpty());
        QVERIFY(CodeScanner::codesIn(QImage()).isEmpty());
    }

    void codesReachTheRunningSessionOnly()
    {
        AppHarness h;
        // With no session running, deliver reports false.
        QVERIFY(!CodeScanner::deliver("#FRIEND:1"));
        QStringList first, second;
        auto *a = new CodeScanner;
        auto *b = new CodeScanner;
        connect(a, &CodeScanner::codeRead, [&](const QString &t) { first << t; });
        connect(b, &CodeScanner::codeRead, [&](const QString &t) { second << t; });
        a->startRunning();
        QVERIFY(CodeScanner::deliver("one"));
        b->startRunning();
        QCOMPARE(CodeScanner::running(), b);
        QVERIFY(CodeScanner::deliver("two"));
        b->stopRunning();
        // Stopping b hands delivery back to a, which is still running, so "three" reaches first.
        QVERIFY(CodeScanner::deliver("three"));
        delete a;
        // Deleting a, the last running session, leaves no receiver, so the code is refused.
        QVERIFY(!CodeScanner::deliver("four"));
        QCOMPARE(first, (QStringList{"one", "three"}));
        QCOMPARE(second, QStringList{"two"});
        // A session that goes away while running stops feeding.
        b->startRunning();
        delete b;
        QCOMPARE(CodeScanner::running(), nullptr);
    }

    void spyHearsEveryPostBeforeTheObservers()
    {
        AppHarness h;
        QStringList heard;
        QObject context;
        NotificationCenter &nc = NotificationCenter::defaultCenter();
        nc.addObserver(&context, "x", [&](const QVariant &) { heard << "observer"; });
        nc.setSpy(
            [&](const QString &name, const QVariant &object) { heard << name + "=" + object.toString(); });
        nc.post("x", "1");
        nc.post("nobody listens", 2);
        // An empty function clears the spy, so the last post reaches only the observer.
        nc.setSpy({});
        nc.post("x");
        QCOMPARE(heard, (QStringList{"x=1", "observer", "nobody listens=2", "observer"}));
    }

    void picturesAreReadWithTheirFaultsNamed()
    {
        QTemporaryDir dir;
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(dir.filePath("ok.jpg")));
        QString error;
        // A valid picture comes back at its saved size, with error left empty.
        QCOMPARE(ImagePicker::readPicture(dir.filePath("ok.jpg"), &error).size(), QSize(40, 20));
        QVERIFY(error.isEmpty());

        QFile text(dir.filePath("text.png"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("hello");
        text.close();
        // Text bytes under a .png name fail to decode, and the error is expected to say so.
        QVERIFY(ImagePicker::readPicture(text.fileName(), &error).isNull());
        QVERIFY2(error.contains("is not a picture"), qPrintable(error));
        QVERIFY(ImagePicker::readPicture(dir.filePath("missing.png"), &error).isNull());
        // For a missing file the error names the file.
        QVERIFY2(error.contains("missing.png"), qPrintable(error));

        // A header that claims an absurd size is refused before anything is decoded.
        QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");
        png += QByteArray::fromHex("00010000000100000802000000"); // 65536 × 65536, 8-bit RGB
        png += QByteArray(4, '\0');                               // a checksum nobody reads first
        QFile big(dir.filePath("big.png"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        big.write(png);
        big.close();
        QVERIFY(ImagePicker::readPicture(big.fileName(), &error).isNull());
        // Either message passes; the test requires only that the file is refused with no image
        // returned.
        QVERIFY2(error.contains("too large") || error.contains("is not a picture"), qPrintable(error));
    }
};

KORVEL_TEST_MAIN(DeviceTest)
#include "tst_device.moc"
