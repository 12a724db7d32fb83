#include "support/AppHarness.h"
#include "support/FakeBackend.h"
#include "support/TestMain.h"
#include "support/TestPictures.h"

#include "platform/DiskRoom.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/MapTileSource.h"
#include "platform/Settings.h"

#include <QBuffer>
#include <QNetworkDiskCache>
#include <QSignalSpy>
#include <QStorageInfo>

class TestImageLoader : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<AppHarness> m_h;
    std::unique_ptr<FakeBackend> m_backend;

    QString address(const QString &name) const { return m_backend->baseUrl() + "/pictures/" + name; }

    // Loads one address and waits for the answer.
    QImage fetch(const QString &addr)
    {
        bool done = false;
        QImage got;
        ImageLoader::shared().load(ImageLoader::urlFromString(addr), nullptr, [&](const QImage &image) {
            done = true;
            got = image;
        });
        if (!m_h->waitUntil([&] { return done; }))
            qWarning() << "no answer for" << addr;
        return got;
    }

    // Whether a disk cache holds an answer for the address, as a later run
    // would find it.
    static bool keptIn(const QString &folder, const QUrl &url)
    {
        QNetworkDiskCache disk;
        disk.setCacheDirectory(folder);
        return disk.metaData(url).isValid();
    }
    static bool keptOnDisk(const QString &addr)
    {
        return keptIn(ImageLoader::diskCacheFolder(), ImageLoader::urlFromString(addr));
    }

private Q_SLOTS:
    void init()
    {
        m_h = std::make_unique<AppHarness>();
        m_backend = std::make_unique<FakeBackend>();
        QVERIFY(m_backend->start());
        ImageLoader::shared().clearMemoryCache();
    }
    void cleanup()
    {
        m_backend.reset();
        m_h.reset();
    }

    void onlyWebAddressesAreFetched_data()
    {
        QTest::addColumn<QString>("addr");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("resource") << ":/shangjiaDetail.svg";
        QTest::newRow("ftp") << "ftp://127.0.0.1/a.png";
        QTest::newRow("script") << "javascript:alert(1)";
        QTest::newRow("empty") << "";
        QTest::newRow("no host") << "http:///a.png";
    }

    void onlyWebAddressesAreFetched()
    {
        QFETCH(QString, addr);
        QVERIFY(!ImageLoader::isFetchable(ImageLoader::urlFromString(addr)));
        QVERIFY(fetch(addr).isNull());
        QVERIFY(m_backend->requests().isEmpty());
    }

    void oneDownloadPerAddress()
    {
        m_backend->setAnswer("/pictures/a b.png", pngOfColour(8, 6, Qt::red));
        int answers = 0;
        for (int i = 0; i < 3; ++i)
            ImageLoader::shared().load(ImageLoader::urlFromString(address("a b.png")), nullptr,
                                       [&](const QImage &image) { answers += image.size() == QSize(8, 6); });
        QVERIFY(m_h->waitUntil([&] { return answers == 3; }));
        // Later loads come from memory.
        QCOMPARE(fetch(address("a b.png")).size(), QSize(8, 6));
        QCOMPARE(m_backend->requestsFor("/pictures/a b.png").size(), 1);
        QCOMPARE(m_backend->lastRequest().target, QStringLiteral("/korvel/pictures/a%20b.png"));
    }

    void badAnswersGiveNoPicture_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("fault");
        const int none = int(FakeBackend::Fault::None);
        QTest::newRow("missing") << QByteArray() << 404 << int(FakeBackend::Fault::Html404);
        QTest::newRow("server error") << QByteArray() << 500 << int(FakeBackend::Fault::Html500);
        QTest::newRow("not a picture") << QByteArray("<html>hello</html>") << 200 << none;
        QTest::newRow("truncated picture") << pngOfColour(40, 40, Qt::red).left(60) << 200 << none;
        QTest::newRow("too big") << QByteArray() << 200 << int(FakeBackend::Fault::Oversized);
    }

    void badAnswersGiveNoPicture()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(int, fault);
        m_backend->setAnswer("/pictures/bad.png", body.isEmpty() ? pngOfColour(4, 4, Qt::red) : body, status);
        m_backend->setFault("/pictures/bad.png", FakeBackend::Fault(fault));
        m_backend->setOversizedBytes(ImageLoader::kMaxPictureBytes + 4096);
        QVERIFY(fetch(address("bad.png")).isNull());
    }

    // An answer that is no picture (whatever type it says it is) is not kept:
    // the next load asks the back end again and shows the picture it sends by
    // then. Nothing bigger than a picture can be is kept either.
    void anAnswerThatIsNoPictureIsNotKept_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("fault");
        const int none = int(FakeBackend::Fault::None);
        QTest::newRow("9 MB that are no picture") << QByteArray(9 * 1024 * 1024, 'x') << none;
        QTest::newRow("a page") << QByteArray("<html>hello</html>") << none;
        QTest::newRow("a picture cut short") << pngOfColour(40, 40, Qt::red).left(60) << none;
        QTest::newRow("too big, its length told") << QByteArray() << int(FakeBackend::Fault::Oversized);
        QTest::newRow("too big, its length untold")
            << QByteArray() << int(FakeBackend::Fault::OversizedNoLength);
    }
    void anAnswerThatIsNoPictureIsNotKept()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, fault);
        const QString name =
            QStringLiteral("/pictures/not-%1.png").arg(QTest::currentDataTag()).replace(' ', '-');
        const QString addr = m_backend->baseUrl() + name;
        m_backend->setAnswer(name, body.isEmpty() ? pngOfColour(4, 4, Qt::red) : body);
        m_backend->setFault(name, FakeBackend::Fault(fault));
        m_backend->setOversizedBytes(ImageLoader::kMaxPictureBytes + 4096);
        QVERIFY(fetch(addr).isNull());
        QVERIFY(!keptOnDisk(addr));

        // The real picture is back.
        m_backend->clearFault(name);
        m_backend->setAnswer(name, pngOfColour(7, 5, Qt::blue));
        QCOMPARE(fetch(addr).size(), QSize(7, 5));
        QCOMPARE(m_backend->requestsFor(name).size(), 2);
        QVERIFY(keptOnDisk(addr));
    }

    // A tile server that answers a tile with something else (its error page,
    // bytes of nothing, a tile cut short, a picture no tile is as big as)
    // leaves nothing on disk: the next run asks it again and shows the tile it
    // sends by then, however long the server said its answers stay good.
    void aTileThatIsNoPictureIsNotKept_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("a page") << QByteArray("<html><body><h1>Service unavailable</h1></body></html>");
        QTest::newRow("bytes of nothing") << QByteArray(3000, '\x17');
        QTest::newRow("a tile cut short") << pngOfColour(256, 256, Qt::red).left(60);
        QTest::newRow("a picture too big for a tile") << pngOfColour(2048, 2048, Qt::red);
    }
    void aTileThatIsNoPictureIsNotKept()
    {
        QFETCH(QByteArray, body);
        const QString folder = QStringLiteral("/tiles/%1/").arg(QTest::currentDataTag()).replace(' ', '-');
        const QUrl tile = MapTileSource::tileUrl(m_backend->baseUrl() + folder + "{z}/{x}/{y}.png", 3, 6, 2);
        const QString path = folder + "3/6/2.png";
        MapTileSource &source = MapTileSource::shared();
        // As a run that starts with nothing in memory asks for it.
        const auto fetchTile = [&] {
            source.clearMemoryCache();
            return source.tile(tile).isNull() && m_h->waitUntil([&] { return !source.isLoading(tile); });
        };
        // Tile servers say their answers stay good for days: a kept one would
        // be all the map showed of that tile meanwhile.
        m_backend->setFreshFor(path, 7 * 24 * 3600);
        m_backend->setAnswer(path, body);
        QVERIFY(fetchTile());
        QVERIFY2(source.cachedTile(tile).isNull(), "the answer was shown as a tile");
        QVERIFY2(!keptIn(MapTileSource::diskCacheFolder(), tile),
                 "the answer that is no tile was kept on disk");

        // The next run, the server sends the tile.
        m_backend->setAnswer(path, pngOfColour(256, 256, Qt::blue));
        QVERIFY(fetchTile());
        QCOMPARE(m_backend->requestsFor(path).size(), 2);
        QCOMPARE(source.cachedTile(tile).pixelColor(128, 128), QColor(Qt::blue));
        QVERIFY(keptIn(MapTileSource::diskCacheFolder(), tile));
    }

    // On a disk whose free space is below the floor the caches leave to the
    // member's data, a picture is shown but not kept, and the pictures kept
    // before give their space back.
    void aLowDiskKeepsNoPictures()
    {
        m_backend->setAnswer("/pictures/before.png", pngOfColour(9, 9, Qt::red));
        m_backend->setAnswer("/pictures/low.png", pngOfColour(8, 8, Qt::green));
        QCOMPARE(fetch(address("before.png")).size(), QSize(9, 9));
        QVERIFY(keptOnDisk(address("before.png")));

        const QStorageInfo disk(ImageLoader::diskCacheFolder());
        QVERIFY(disk.isValid() && disk.bytesAvailable() > 0);
        Settings::instance().set("cacheFloorBytes", disk.bytesAvailable() + 1024LL * 1024 * 1024);
        QCOMPARE(fetch(address("low.png")).size(), QSize(8, 8));
        QVERIFY(!keptOnDisk(address("low.png")));
        QVERIFY(!keptOnDisk(address("before.png")));
    }

    // Asked to make room for the member's data, the pictures' and the map
    // tiles' caches give all their space back.
    void theCachesGiveWayWhenAsked()
    {
        m_backend->setAnswer("/pictures/kept.png", pngOfColour(30, 30, Qt::red));
        m_backend->setAnswer("/pictures/tile_1_0_0.png", pngOfColour(16, 16, Qt::green));
        QCOMPARE(fetch(address("kept.png")).size(), QSize(30, 30));
        QVERIFY(keptOnDisk(address("kept.png")));
        QSignalSpy tiles(&MapTileSource::shared(), &MapTileSource::tileArrived);
        const QUrl tile =
            MapTileSource::tileUrl(m_backend->baseUrl() + "/pictures/tile_{z}_{x}_{y}.png", 1, 0, 0);
        MapTileSource::shared().clearMemoryCache();
        QVERIFY(MapTileSource::shared().tile(tile).isNull());
        QVERIFY(m_h->waitUntil([&] { return !tiles.isEmpty(); }));
        QVERIFY(keptIn(MapTileSource::diskCacheFolder(), tile));

        QVERIFY(DiskRoom::makeRoom() > 0);
        QVERIFY(!keptOnDisk(address("kept.png")));
        QVERIFY(!keptIn(MapTileSource::diskCacheFolder(), tile));
        QCOMPARE(DiskRoom::makeRoom(), 0);
        // Given way, the pictures still load.
        ImageLoader::shared().clearMemoryCache();
        QCOMPARE(fetch(address("kept.png")).size(), QSize(30, 30));
    }

    // Decoded pictures are kept up to the byte budget, the oldest going first,
    // however many a long list shows one after another.
    void memoryKeepsToItsBudget()
    {
        // Each decodes to 1400 × 1400 × 4 bytes, a little under 8 MB.
        const int pictures = int(ImageLoader::kMemoryBudgetBytes / (1400 * 1400 * 4)) + 3;
        for (int i = 0; i < pictures; ++i) {
            const QString name = QStringLiteral("big%1.png").arg(i);
            m_backend->setAnswer("/pictures/" + name, pngOfColour(1400, 1400, Qt::darkGreen));
            QCOMPARE(fetch(address(name)).size(), QSize(1400, 1400));
            QVERIFY2(ImageLoader::shared().memoryBytes() <= ImageLoader::kMemoryBudgetBytes,
                     qPrintable(QStringLiteral("%1 bytes kept").arg(ImageLoader::shared().memoryBytes())));
        }
        QVERIFY(ImageLoader::shared().memoryBytes() > ImageLoader::kMemoryBudgetBytes / 2);
        const QString last = address(QStringLiteral("big%1.png").arg(pictures - 1));
        QVERIFY(!ImageLoader::shared().cachedImage(ImageLoader::urlFromString(last)).isNull());
        QVERIFY(ImageLoader::shared().cachedImage(ImageLoader::urlFromString(address("big0.png"))).isNull());
    }

    void goneReceiverHearsNothing()
    {
        m_backend->setAnswer("/pictures/c.png", pngOfColour(5, 5, Qt::blue));
        auto *context = new QObject;
        bool called = false;
        ImageLoader::shared().load(ImageLoader::urlFromString(address("c.png")), context,
                                   [&](const QImage &) { called = true; });
        delete context;
        QVERIFY(fetch(address("c.png")).size() == QSize(5, 5));
        QVERIFY(!called);
    }

    // The placeholder shows until the picture comes; a picture asked for
    // earlier and arriving later never replaces the one asked for last. The
    // earlier answer is held until the later picture shows, so it arrives
    // last however busy the machine is, and the test waits for its arrival.
    void viewShowsPlaceholderThenPicture()
    {
        m_backend->setAnswer("/pictures/slow.png", pngOfColour(10, 10, Qt::red));
        m_backend->setAnswer("/pictures/fast.png", pngOfColour(12, 12, Qt::green));
        m_backend->holdNextAnswer("/pictures/slow.png");
        QImage placeholder(3, 3, QImage::Format_RGB32);
        placeholder.fill(Qt::gray);
        ImageView view;
        view.resize(12, 12);
        QSignalSpy loaded(&view, &ImageView::imageLoaded);
        const auto drawnColour = [&] { return view.grab().toImage().pixelColor(6, 6); };
        view.setImageWithURL(address("slow.png"), placeholder);
        QVERIFY(m_backend->waitForRequests(1));
        QCOMPARE(m_backend->heldCount(), 1);
        QCOMPARE(view.image(), placeholder);
        QCOMPARE(drawnColour(), QColor(Qt::gray));

        // The member moved on: the later address wins even though the earlier one arrives last.
        view.setImageWithURL(address("fast.png"), placeholder);
        QCOMPARE(drawnColour(), QColor(Qt::gray));
        QVERIFY(m_h->waitUntil([&] { return loaded.size() == 1; }));
        QCOMPARE(view.image().size(), QSize(12, 12));
        QCOMPARE(drawnColour(), QColor(Qt::green));

        // The earlier picture's answer, released now: the view hears of it
        // before a load asked after it does.
        QVERIFY(m_backend->releaseHeld("/pictures/slow.png"));
        bool slowArrived = false;
        ImageLoader::shared().load(ImageLoader::urlFromString(address("slow.png")), nullptr,
                                   [&](const QImage &image) { slowArrived = image.size() == QSize(10, 10); });
        QVERIFY(m_h->waitUntil([&] { return slowArrived; }));
        m_h->processEvents();
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(view.image().size(), QSize(12, 12));
        QCOMPARE(drawnColour(), QColor(Qt::green));
        QCOMPARE(view.imageURL(), address("fast.png"));
        QCOMPARE(m_backend->requestsFor("/pictures/slow.png").size(), 1);
    }

    // A view given something else while its picture is still on the way (a
    // reused row whose new row has a picture of our own, a placeholder or
    // none) shows what it was given when the late picture comes.
    void viewGivenSomethingElseDropsItsLoad_data()
    {
        QTest::addColumn<int>("given");
        QTest::newRow("a picture") << 0;
        QTest::newRow("a placeholder") << 1;
        QTest::newRow("nothing") << 2;
        QTest::newRow("an address that is no picture") << 3;
    }
    void viewGivenSomethingElseDropsItsLoad()
    {
        QFETCH(int, given);
        m_backend->setAnswer("/pictures/late.png", pngOfColour(10, 10, Qt::red));
        m_backend->holdNextAnswer("/pictures/late.png");
        QImage placeholder(3, 3, QImage::Format_RGB32);
        placeholder.fill(Qt::gray);
        QImage own(6, 6, QImage::Format_RGB32);
        own.fill(Qt::blue);
        ImageView view;
        view.setImageWithURL(address("late.png"), placeholder);
        QVERIFY(m_h->waitUntil([&] { return m_backend->heldCount() == 1; }));
        QImage expected;
        switch (given) {
        case 0:
            expected = own;
            view.setImage(own);
            break;
        case 1:
            expected = placeholder;
            view.setImage(placeholder);
            break;
        case 2:
            view.setImage(QImage());
            break;
        default:
            expected = placeholder;
            view.setImageWithURL(QString(), placeholder);
            break;
        }
        QVERIFY(m_backend->releaseHeld("/pictures/late.png"));
        QVERIFY(m_h->waitUntil([] { return ImageLoader::shared().loadsInFlight() == 0; }));
        m_h->processEvents();
        QVERIFY(!ImageLoader::shared().cachedImage(ImageLoader::urlFromString(address("late.png"))).isNull());
        QCOMPARE(view.image(), expected);
        QVERIFY(view.imageURL().isEmpty());
    }
};

KORVEL_TEST_MAIN(TestImageLoader)
#include "tst_image_loader.moc"
