#include "PictureCache.h"

#include "platform/PrivateFiles.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>
#include <bit>

namespace {

// "KVPX", the format's version, the pixels' width, height and bytes per line,
// then what the pixels were drawn from: the size in points, the pixels per
// point, the SHA-256 of the picture's bytes and the picture's name (its
// length, then UTF-8), every number little-endian (32 bits, the ratio a
// 64-bit double); then the premultiplied ARGB pixels. An entry is used only
// when all of it matches the picture asked for: a file swapped with another
// picture's of the same size, or one written by an older build without the
// description, is drawn again.
constexpr char kMagic[4] = {'K', 'V', 'P', 'X'};
constexpr quint32 kVersion = 2;
constexpr int kMaxSide = 8192;

void appendWord(QByteArray &bytes, quint32 value)
{
    char word[4];
    qToLittleEndian<quint32>(value, word);
    bytes.append(word, 4);
}

// What a picture's entry is found and checked by, read from its file once.
struct Source
{
    QString entry;
    QByteArray digest;
};

Source sourceOf(const QString &path, const QSize &size, qreal ratio)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QCryptographicHash name(QCryptographicHash::Sha1);
    name.addData(path.toUtf8());
    name.addData(QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height()) + '@' +
                 QByteArray::number(ratio) + '\n');
    name.addData(bytes);
    return {PictureCache::directory() + QLatin1Char('/') + QString::fromLatin1(name.result().toHex()) +
                QLatin1String(".kvpx"),
            QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)};
}

// The header an entry of that picture, size and ratio carries, byte for byte.
QByteArray headerOf(const QString &path, const QSize &points, qreal ratio, const QByteArray &digest)
{
    const QSize pixels = PictureCache::pixelSize(points, ratio);
    QByteArray header(kMagic, 4);
    appendWord(header, kVersion);
    appendWord(header, quint32(pixels.width()));
    appendWord(header, quint32(pixels.height()));
    appendWord(header, quint32(pixels.width()) * 4);
    appendWord(header, quint32(points.width()));
    appendWord(header, quint32(points.height()));
    char ratioBits[8];
    qToLittleEndian<quint64>(std::bit_cast<quint64>(double(ratio)), ratioBits);
    header.append(ratioBits, 8);
    header.append(digest);
    const QByteArray name = path.toUtf8();
    appendWord(header, quint32(name.size()));
    header.append(name);
    return header;
}

} // namespace

QString PictureCache::directory()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QLatin1String("/renderings");
}

QSize PictureCache::pixelSize(const QSize &size, qreal ratio)
{
    return QSize(qRound(size.width() * ratio), qRound(size.height() * ratio));
}

QString PictureCache::entry(const QString &path, const QSize &size, qreal ratio)
{
    return sourceOf(path, size, ratio).entry;
}

QImage PictureCache::load(const QString &path, const QSize &points, qreal ratio)
{
    const QSize size = pixelSize(points, ratio);
    if (size.isEmpty() || size.width() > kMaxSide || size.height() > kMaxSide)
        return QImage();
    const Source source = sourceOf(path, points, ratio);
    QFile file(source.entry);
    if (source.entry.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QImage();
    const QByteArray header = headerOf(path, points, ratio, source.digest);
    const qsizetype stride = qsizetype(size.width()) * 4;
    // A file cut short (or grown) is no rendering, nor one drawn from anything else.
    if (file.size() != header.size() + stride * size.height() || file.read(header.size()) != header)
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QImage();
    for (int y = 0; y < size.height(); ++y) {
        if (file.read(reinterpret_cast<char *>(image.scanLine(y)), stride) != stride)
            return QImage();
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

void PictureCache::store(const QString &path, const QSize &points, const QImage &rendering, qreal ratio)
{
    const QSize size = pixelSize(points, ratio);
    if (rendering.size() != size || size.width() > kMaxSide || size.height() > kMaxSide)
        return;
    const QImage pixels = rendering.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const Source source = sourceOf(path, points, ratio);
    // The app's cache is the user's alone, as every file it keeps.
    if (source.entry.isEmpty() || !PrivateFiles::makeFolder(directory()))
        return;
    const QByteArray header = headerOf(path, points, ratio, source.digest);
    const qsizetype stride = qsizetype(size.width()) * 4;
    // Written whole under another name and then renamed: a reader never sees half a file.
    QSaveFile file(source.entry);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(header) != header.size()) {
        file.cancelWriting();
        return;
    }
    for (int y = 0; y < size.height(); ++y) {
        if (file.write(reinterpret_cast<const char *>(pixels.constScanLine(y)), stride) != stride) {
            file.cancelWriting();
            return;
        }
    }
    file.commit();
}
