/*
 * Tests of EScrollerView, a wrap-around carousel. For n pictures it holds n + 2 image views, with
 * a copy of the last picture before the first and a copy of the first after the last; it starts
 * one page in, and when a glide settles on a copy it jumps to the real page. init() and cleanup()
 * give each test a freshly booted harness, and make() puts a 320x180 carousel into the root
 * screen. Drags are sent as mouse press, move and release events; the glide runs on the harness
 * clock, so the tests advance by kSettle before they check the page, the dot and the offset.
 */
#include "support/AppHarness.h"
#include "support/FakeBackend.h"
#include "support/TestMain.h"
#include "support/TestPictures.h"

#include "app/EScrollerView.h"
#include "app/PageControl.h"
#include "app/Pictures.h"
#include "platform/ImageView.h"
#include "platform/ViewAnimation.h"
#include "platform/Window.h"

#include <QBuffer>
#include <QMouseEvent>

namespace {
// The settle time plus one animation frame, so that the last frame has landed when the tests
// check.
constexpr int kSettle = EScrollerView::kSettleMSecs + ViewAnimation::kFrameMs;

struct Taps : QObject, EScrollerViewDelegate
{
    // Every index reported through the delegate callback, in order.
    QList<unsigned> pages;
    void EScrollerViewDidClicked(unsigned index) override { pages.append(index); }
};

// A delegate that leaves the optional callback alone.
struct Deaf : QObject, EScrollerViewDelegate
{};

void mouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // sendEvent delivers at once, so a whole drag has been handled before drag() returns.
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A finger drag of dx points across the middle of the carousel (negative: towards the left).
void drag(QWidget *scroll, int dx)
{
    const QPoint from(scroll->width() / 2, scroll->height() / 2);
    mouse(scroll, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // Four moves at quarter steps; for dx -200 they go to -50, -100, -150 and -200 from the start.
    for (int step = 1; step <= 4; ++step)
        mouse(scroll, QEvent::MouseMove, from + QPoint(dx * step / 4, 0), Qt::NoButton, Qt::LeftButton);
    mouse(scroll, QEvent::MouseButtonRelease, from + QPoint(dx, 0), Qt::LeftButton, Qt::NoButton);
}

QStringList addresses(int n)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out.append(QStringLiteral("photo-%1").arg(i));
    return out;
}

} // namespace

class TestCarousel : public QObject
{
    Q_OBJECT
private:
    // Held by unique_ptr so that cleanup() destroys the harness between test functions.
    std::unique_ptr<AppHarness> m_h;

    EScrollerView *make(const QStringList &pictures)
    {
        // The carousel is parented to the root screen's view.
        auto *v = new EScrollerView(QRect(0, 0, 320, 180), pictures, {},
                                    Window::shared().rootViewController()->view());
        v->show();
        m_h->processEvents();
        return v;
    }

private Q_SLOTS:
    void init()
    {
        m_h = std::make_unique<AppHarness>();
        m_h->boot();
        m_h->settleLaunch();
    }
    void cleanup() { m_h.reset(); }

    void build_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("one picture") << 1;
        QTest::newRow("three pictures") << 3;
    }

    void build()
    {
        QFETCH(int, n);
        const QStringList pictures = addresses(n);
        EScrollerView *v = make(pictures);
        // For three pictures the expected ring is p3, p1, p2, p3, p1; for one picture it is p1
        // three times.
        QStringList ring = pictures;
        ring.prepend(pictures.last());
        ring.append(pictures.first());
        QCOMPARE(v->imageArray(), ring);
        QCOMPARE(v->imageViews().size(), n + 2);
        for (int i = 0; i < n + 2; ++i) {
            // View i sits at x = 320 * i, and its tag equals its position in the ring.
            QCOMPARE(v->imageViews()[i]->geometry(), QRect(320 * i, 0, 320, 180));
            QCOMPARE(v->imageViews()[i]->property("tag").toInt(), i);
        }
        // An offset of 320 is ring position 1, the first real picture.
        QCOMPARE(v->contentOffset(), 320.0);
        QCOMPARE(v->currentPageIndex(), 1);
        QCOMPARE(v->pageControl()->numberOfPages(), n);
        QCOMPARE(v->pageControl()->currentPage(), 0);
        // For three pictures the dots are 70 wide, which places them at x (320 - 70) / 2 = 125 and
        // y 180 - 33 + 6 = 153.
        const int dotsWidth = 10 * n + 40;
        QCOMPARE(v->pageControl()->mapTo(v, QPoint(0, 0)), QPoint((320 - dotsWidth) / 2, 180 - 33 + 6));
        QCOMPARE(v->pageControl()->size(), QSize(dotsWidth, 20));
        QCOMPARE(v->pageControl()->currentPageIndicatorTintColor(), QColor(29, 194, 117));
        // One log line for every image view, copies included.
        QCOMPARE(m_h->logLines().filter("imu = ").size(), n + 2);
    }

    void emptyListIsAnEmptyCarousel()
    {
        Taps taps;
        EScrollerView *v = make({});
        v->setDelegate(&taps);
        QVERIFY(v->imageArray().isEmpty());
        QVERIFY(v->imageViews().isEmpty());
        QCOMPARE(v->pageControl()->numberOfPages(), 0);
        // With no pictures a drag and a tap do nothing: the offset stays 0 and no tap is reported.
        drag(v->scrollView(), -200);
        m_h->advance(kSettle);
        m_h->tapAt(v->scrollView(), QPoint(100, 90));
        QCOMPARE(v->contentOffset(), 0.0);
        QVERIFY(taps.pages.isEmpty());
    }

    void swipe_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("drags");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("dot");
        // Pages are ring positions. A drag of +200 from page 1 settles on copy 0 and jumps to 3.
        // Three drags of -200 go through 2, 3 and copy 4, which jumps to 1. A -30 drag is too
        // short and springs back.
        QTest::newRow("back from the first shows the last") << 3 << QList<int>{200} << 3 << 2;
        QTest::newRow("on from the last shows the first") << 3 << QList<int>{-200, -200, -200} << 1 << 0;
        QTest::newRow("forward one") << 3 << QList<int>{-200} << 2 << 1;
        QTest::newRow("there and back") << 3 << QList<int>{-200, 200} << 1 << 0;
        QTest::newRow("short drag springs back") << 3 << QList<int>{-30} << 1 << 0;
        QTest::newRow("one picture, back") << 1 << QList<int>{200} << 1 << 0;
        QTest::newRow("one picture, on") << 1 << QList<int>{-200} << 1 << 0;
        QTest::newRow("twice round backwards") << 2 << QList<int>{200, 200, 200, 200} << 1 << 0;
    }

    void swipe()
    {
        QFETCH(int, n);
        QFETCH(QList<int>, drags);
        QFETCH(int, page);
        QFETCH(int, dot);
        EScrollerView *v = make(addresses(n));
        for (int dx : drags) {
            drag(v->scrollView(), dx);
            // The pages glide on the app's clock; nothing rests until it has run.
            QVERIFY(v->isDecelerating());
            m_h->advance(kSettle);
            QVERIFY(!v->isDecelerating());
        }
        QCOMPARE(v->currentPageIndex(), page);
        QCOMPARE(v->pageControl()->currentPage(), dot);
        // An offset of exactly 320 * page shows that the jump off a copy has taken place.
        QCOMPARE(v->contentOffset(), 320.0 * page);
    }

    void dotFollowsTheGlide()
    {
        EScrollerView *v = make(addresses(3));
        drag(v->scrollView(), 200);
        // Resting on the copy of the last picture shows the last dot before the jump.
        m_h->advance(kSettle);
        QCOMPARE(v->pageControl()->currentPage(), 2);
        drag(v->scrollView(), -100);
        // Halfway through the glide the carousel is still decelerating; the dot is only checked
        // once it has settled.
        m_h->advance(EScrollerView::kSettleMSecs / 2);
        QVERIFY(v->isDecelerating());
        m_h->advance(kSettle);
        QCOMPARE(v->pageControl()->currentPage(), 0);
    }

    void tapTellsThePage_data()
    {
        QTest::addColumn<QList<int>>("drags");
        QTest::addColumn<unsigned>("page");
        // The reported index is the ring position, so the first picture reports 1 and the last
        // one, reached by wrapping backwards, reports 3.
        QTest::newRow("first picture") << QList<int>{} << 1u;
        QTest::newRow("second picture") << QList<int>{-200} << 2u;
        QTest::newRow("last picture after wrapping") << QList<int>{200} << 3u;
    }

    void tapTellsThePage()
    {
        QFETCH(QList<int>, drags);
        QFETCH(unsigned, page);
        Taps taps;
        EScrollerView *v = make(addresses(3));
        v->setDelegate(&taps);
        for (int dx : drags) {
            drag(v->scrollView(), dx);
            m_h->advance(kSettle);
        }
        m_h->tapAt(v->scrollView(), QPoint(100, 90));
        QCOMPARE(taps.pages, QList<unsigned>{page});
    }

    void tapWithoutListener()
    {
        EScrollerView *v = make(addresses(2));
        Deaf deaf;
        v->setDelegate(&deaf);
        m_h->tapAt(v->scrollView(), QPoint(100, 90));
        // The delegate is deleted while still set; the later tap must not reach it, and delegate()
        // then reads null.
        auto *gone = new Taps;
        v->setDelegate(gone);
        delete gone;
        m_h->tapAt(v->scrollView(), QPoint(100, 90));
        QVERIFY(!v->delegate());
    }

    void pictures()
    {
        FakeBackend backend;
        QVERIFY(backend.start());
        const QByteArray red = pngOfColour(64, 36, Qt::red);
        backend.setAnswer("/pictures/店 1.png", red);
        const QString base = backend.baseUrl();
        // One http address with a space and a CJK character, one empty entry, one ftp and one
        // https address.
        const QStringList list{base + "/pictures/店 1.png", QString(""), "ftp://example.com/a.png",
                               "https://example.com/b.png"};
        EScrollerView *v = make(list);
        const QImage placeholder = Pictures::pixmap("shangjiaDetail").toImage();
        QVERIFY(!placeholder.isNull());
        // Entry 1 is the first picture; it starts with the placeholder and then shows the picture.
        QVERIFY(m_h->waitUntil([&] { return v->imageViews()[1]->image().size() == QSize(64, 36); }));
        QCOMPARE(v->imageViews()[1]->image().pixelColor(5, 5), QColor(Qt::red));
        // Only addresses that begin with "http://" are loaded; the rest show the placeholder.
        for (int i : {2, 3, 4})
            QCOMPARE(v->imageViews()[i]->image(), placeholder);
        // The address goes out percent-escaped, and the two copies share one download.
        QCOMPARE(backend.requestsFor("/pictures/店 1.png").size(), 1);
        QCOMPARE(backend.requestsFor("/pictures/店 1.png").first().target,
                 QStringLiteral("/korvel/pictures/%E5%BA%97%201.png"));
    }
};

KORVEL_TEST_MAIN(TestCarousel)
#include "tst_carousel.moc"
