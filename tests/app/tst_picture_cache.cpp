// The drawn-picture cache between runs, judged on the home screen a member
// sees: whatever happened to the kept renderings on disk (swapped, cut short,
// left by an older build), the next launch shows each category's own icon.

#include "home/HomeSteps.h"
#include "support/TestMain.h"

#include "app/PictureCache.h"
#include "app/Pictures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPixmapCache>
#include <QtEndian>

namespace {

// The category buttons' icons on the home screen: 40 points square.
const QSize kIcon(40, 40);
const QStringList kIcons{"food", "movie", "hotels", "amusement"};

QString entryOf(const QString &name)
{
    return PictureCache::entry(Pictures::path(name), kIcon, Pictures::ratio());
}

QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// An entry as the first build wrote them: "KVPX", 1, width, height and bytes
// per line, then the pixels, with nothing saying what they were drawn from.
QByteArray firstFormat(const QImage &pixels)
{
    const QImage image = pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray bytes("KVPX");
    for (quint32 word :
         {quint32(1), quint32(image.width()), quint32(image.height()), quint32(image.width() * 4)}) {
        char le[4];
        qToLittleEndian<quint32>(word, le);
        bytes.append(le, 4);
    }
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(image.constScanLine(y)), image.width() * 4);
    return bytes;
}

// The four first category buttons as the window shows them.
QList<QImage> categories(homesteps::HomeApp &app)
{
    QList<QImage> out;
    const QImage window = app.h.grab();
    for (int i = 0; i < kIcons.size(); ++i) {
        QWidget *button = app.h.find(QStringLiteral("category%1").arg(i));
        if (!button)
            return {};
        out.append(window.copy(QRect(button->mapTo(app.h.window(), QPoint(0, 0)), button->size())));
    }
    return out;
}

} // namespace

class PictureCacheTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keptRenderingsAreCheckedBeforeUse_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("two entries of one size swapped") << "swap";
        QTest::newRow("an entry cut short") << "cut";
        QTest::newRow("an entry of the first format holding another icon") << "first format";
        // Under the icon's name, size and ratio, but drawn from other bytes
        // of it (an older picture), with another icon's pixels: only the
        // hash of the picture's bytes tells it.
        QTest::newRow("an entry drawn from other bytes of the icon") << "other bytes";
    }
    void keptRenderingsAreCheckedBeforeUse()
    {
        QFETCH(QString, damage);
        QDir(PictureCache::directory()).removeRecursively();
        QPixmapCache::clear();
        QList<QImage> shown;
        {
            homesteps::HomeApp app;
            app.boot();
            shown = categories(app);
            QCOMPARE(shown.size(), kIcons.size());
        }
        // Each icon is drawn differently: a mix-up would show.
        for (int i = 1; i < shown.size(); ++i)
            QVERIFY(shown.at(i).copy(0, 0, 40, 40) != shown.at(0).copy(0, 0, 40, 40));
        QMap<QString, QByteArray> kept;
        for (const QString &name : kIcons) {
            kept.insert(name, read(entryOf(name)));
            QVERIFY2(!kept.value(name).isEmpty(), qPrintable(name));
        }

        if (damage == "swap") {
            QVERIFY(write(entryOf("food"), kept.value("movie")));
            QVERIFY(write(entryOf("movie"), kept.value("food")));
        } else if (damage == "cut") {
            QVERIFY(write(entryOf("hotels"), kept.value("hotels").left(kept.value("hotels").size() / 2)));
        } else if (damage == "other bytes") {
            QByteArray entry = kept.value("food");
            const QByteArray digest =
                QCryptographicHash::hash(read(Pictures::path("food")), QCryptographicHash::Sha256);
            const qsizetype at = entry.indexOf(digest);
            QVERIFY(at > 0);
            entry[at] = char(entry.at(at) ^ 0x5a);
            const QByteArray other = kept.value("movie");
            const QSize size = PictureCache::pixelSize(kIcon, Pictures::ratio());
            const qsizetype pixels = qsizetype(size.width()) * size.height() * 4;
            QVERIFY(other.size() > pixels && entry.size() > pixels);
            entry = entry.left(entry.size() - pixels) + other.right(pixels);
            QVERIFY(write(entryOf("food"), entry));
        } else if (damage == "first format") {
            QVERIFY(write(entryOf("food"), firstFormat(PictureCache::load(Pictures::path("movie"), kIcon))));
        }
        // A new run: nothing of the last one in memory.
        QPixmapCache::clear();
        {
            homesteps::HomeApp app;
            app.boot();
            const QList<QImage> again = categories(app);
            QCOMPARE(again.size(), shown.size());
            for (int i = 0; i < shown.size(); ++i)
                QVERIFY2(again.at(i) == shown.at(i), qPrintable(kIcons.at(i)));
        }
        // Each entry damaged was drawn again and written as the icon's own.
        for (const QString &name : kIcons)
            QVERIFY2(read(entryOf(name)) == kept.value(name), qPrintable(name));
    }
};

KORVEL_TEST_MAIN(PictureCacheTest)
#include "tst_picture_cache.moc"
