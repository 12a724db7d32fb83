/*
 * Checks a thumbnail view that carries a delete control. It covers the fixed 70 by 70 frame and
 * where the 50 by 50 picture and its badge sit inside it, and how a tap on the picture reaches the
 * owner through the delegate. It also covers what a tap does with no owner or with an owner
 * already destroyed, and loading the picture from an address served by a fake back end. Each test
 * builds its own AppHarness. The tap tests boot and settle the app first, so the view lives in the
 * root view controller's panel and can receive taps.
 */
#include "support/AppHarness.h"
#include "support/FakeBackend.h"
#include "support/TestMain.h"

#include "app/ZYSelectedImageView.h"
#include "platform/ImageView.h"
#include "platform/Window.h"

#include <QBuffer>
#include <QPushButton>

namespace {
// Test delegate that records the tag of each view it is asked to remove and schedules that view's
// deletion inside the callback, so the tap test can check both the call and the later destruction.
struct Owner : QObject, ZYSelectedImageViewDelegate
{
    // The tags of the views asked to go (a view is freed once the tap is over).
    QList<int> deleted;
    void selectedImageViewDidClickedExitButton(ZYSelectedImageView *view) override
    {
        // The tag is read before deleteLater, and the view stays valid here anyway because
        // deletion only happens when deferred delete events are processed.
        deleted.append(view->tag());
        // Owners remove the thumbnail themselves, right inside the callback.
        view->deleteLater();
    }
};
} // namespace

class TestSelectedImageView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Three ways to build the view: the default constructor and two frames. Every row expects a 70
    // by 70 geometry at the origin, so the frame passed in sets neither size nor position. Only
    // the picture's placement and the expected log line differ between rows.
    void geometry_data()
    {
        QTest::addColumn<bool>("plain");
        QTest::addColumn<QRectF>("frame");
        QTest::addColumn<QPoint>("pictureCentre");
        QTest::addColumn<QString>("log");
        QTest::newRow("plain") << true << QRectF() << QPoint(35, 35) << "xxxx = 0.000000";
        QTest::newRow("70 x 70") << false << QRectF(0, 0, 70, 70) << QPoint(25, 25) << "xxxx = 70.000000";
        QTest::newRow("slot of 50") << false << QRectF(25, 15, 50, 50) << QPoint(25, 25)
                                    << "xxxx = 50.000000";
    }

    void geometry()
    {
        QFETCH(bool, plain);
        QFETCH(QRectF, frame);
        QFETCH(QPoint, pictureCentre);
        QFETCH(QString, log);
        AppHarness h;
        // The view has no parent, so the unique_ptr owns it and destroys it at the end of each
        // row.
        std::unique_ptr<ZYSelectedImageView> v(plain ? new ZYSelectedImageView
                                                     : new ZYSelectedImageView(frame));
        QCOMPARE(v->geometry(), QRect(0, 0, 70, 70));
        const QRect picture = v->imageView()->geometry();
        QCOMPARE(picture.size(), QSize(50, 50));
        // A 50 by 50 picture has its centre 25,25 from its top-left. An expected centre of 35,35
        // therefore means the picture is inset by 10 on each side of the 70 by 70 view, and 25,25
        // means it sits at the view's origin.
        QCOMPARE(picture.topLeft() + QPoint(25, 25), pictureCentre);
        QCOMPARE(v->imageView()->contentMode(), ImageView::ContentMode::AspectFill);
        // The delete control covers the whole picture; the badge sits on its top-right corner.
        QCOMPARE(v->deleteButton()->geometry(), QRect(0, 0, 50, 50));
        QCOMPARE(v->deleteBadge()->size(), QSize(15, 15));
        const QPoint corner(picture.x() + 50, picture.y());
        // The badge's centre must lie within one pixel, by Manhattan distance, of the picture's
        // top-right corner; for the framed rows that corner is 50,0.
        QVERIFY((v->deleteBadge()->geometry().center() - corner).manhattanLength() <= 1);
        QVERIFY(!v->deleteBadge()->image().isNull());
        QVERIFY(h.logLines().contains(log));
    }

    // Taps where the delete control covers the picture and expects exactly one delegate call
    // carrying tag 1002, the tap's log line, and the view's destruction once deferred deletes run.
    void tapAskOwnerToDelete()
    {
        AppHarness h;
        h.boot();
        h.settleLaunch();
        Owner owner;
        QWidget *panel = Window::shared().rootViewController()->view();
        // QPointer clears itself when the view is deleted, which is how the end of the test sees
        // the deferred delete.
        QPointer<ZYSelectedImageView> v = new ZYSelectedImageView(panel);
        v->setDelegate(&owner);
        v->setTag(1002);
        v->move(100, 100);
        v->show();
        QImage picture(120, 80, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        v->setWithContentImage(picture);
        // A 120 by 80 picture shown in a 50 by 50 aspect-fill view: the image view must keep the
        // image as given, not a scaled copy.
        QCOMPARE(v->imageView()->image(), picture);
        // What a finger on the picture meets is the delete control.
        QWidget *hit = v->childAt(QPoint(40, 40));
        QCOMPARE(hit, static_cast<QWidget *>(v->deleteButton()));
        h.tap(hit);
        QCOMPARE(owner.deleted.size(), 1);
        QCOMPARE(owner.deleted.first(), 1002);
        QVERIFY(h.logLines().contains(QStringLiteral("点击删除")));
        // The owner's deleteLater only queues the deletion; sending the posted DeferredDelete
        // events performs it, so the QPointer becomes null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(v.isNull());
    }

    // Taps the delete control with no delegate, then again after the delegate object was deleted.
    // Neither tap may crash or hide the view, and delegate() must read as null once its owner is
    // gone.
    void withoutOwnerNothingHappens()
    {
        AppHarness h;
        h.boot();
        h.settleLaunch();
        auto *v = new ZYSelectedImageView(Window::shared().rootViewController()->view());
        v->show();
        // 25,25 lies inside the 50 by 50 delete control whether the picture sits at the origin or
        // is inset by 10.
        h.tap(v->childAt(QPoint(25, 25)));
        auto *gone = new Owner;
        v->setDelegate(gone);
        delete gone;
        h.tap(v->childAt(QPoint(25, 25)));
        QVERIFY(!v->delegate());
        QVERIFY(v->isVisible());
    }

    // Serves a 30 by 30 green PNG, then checks that setting the address records it at once, leaves
    // the image empty until the download completes, and finally shows the decoded picture.
    void networkPicture()
    {
        AppHarness h;
        FakeBackend backend;
        QVERIFY(backend.start());
        QImage picture(30, 30, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QByteArray bytes;
        // The PNG is encoded into memory through a QBuffer so those exact bytes can be served as
        // the answer for the path.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        backend.setAnswer("/pictures/thumb.png", bytes);
        ZYSelectedImageView v;
        const QString address = backend.baseUrl() + "/pictures/thumb.png";
        v.setContentImageWithURLString(address);
        QCOMPARE(v.imageUrl(), address);
        // No placeholder: the picture view stays empty until the picture is there.
        QVERIFY(v.imageView()->image().isNull());
        QVERIFY(h.waitUntil([&] { return !v.imageView()->image().isNull(); }));
        // One pixel is enough to check because the whole source picture is a single colour.
        QCOMPARE(v.imageView()->image().pixelColor(3, 3), QColor(Qt::green));
    }
};

// Defines this test program's entry point through the support header's macro; the .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
KORVEL_TEST_MAIN(TestSelectedImageView)
#include "tst_selected_image_view.moc"
