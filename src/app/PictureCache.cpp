#include "PictureCache.h"

#include "platform/PrivateFiles.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>
#include <cstring>

namespace {

// "KVPX", then the header's version, width, height and bytes per line
// (32-bit little-endian each), then the premultiplied ARGB pixels.
constexpr char kMagic[4] = {'K', 'V', 'P', 'X'};
constexpr quint32 kVersion = 1;
constexpr qsizetype kHeaderSize = 4 + 4 * 4;
constexpr int kMaxSide = 8192;

quint32 word(const char *at)
{
    return qFromLittleEndian<quint32>(at);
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
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(path.toUtf8());
    hash.addData(QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height()) + '@' +
                 QByteArray::number(ratio) + '\n');
    hash.addData(source.readAll());
    return directory() + QLatin1Char('/') + QString::fromLatin1(hash.result().toHex()) +
           QLatin1String(".kvpx");
}

QImage PictureCache::load(const QString &path, const QSize &points, qreal ratio)
{
    const QSize size = pixelSize(points, ratio);
    if (size.isEmpty() || size.width() > kMaxSide || size.height() > kMaxSide)
        return QImage();
    const QString name = entry(path, points, ratio);
    QFile file(name);
    if (name.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QImage();
    const qsizetype stride = qsizetype(size.width()) * 4;
    if (file.size() != kHeaderSize + stride * size.height())
        return QImage();
    char header[kHeaderSize];
    if (file.read(header, kHeaderSize) != kHeaderSize || std::memcmp(header, kMagic, 4) != 0 ||
        word(header + 4) != kVersion || word(header + 8) != quint32(size.width()) ||
        word(header + 12) != quint32(size.height()) || word(header + 16) != quint32(stride))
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
    const QString name = entry(path, points, ratio);
    // The app's cache is the user's alone, as every file it keeps.
    if (name.isEmpty() || !PrivateFiles::makeFolder(directory()))
        return;
    const qsizetype stride = qsizetype(size.width()) * 4;
    QByteArray header(kHeaderSize, Qt::Uninitialized);
    std::memcpy(header.data(), kMagic, 4);
    qToLittleEndian<quint32>(kVersion, header.data() + 4);
    qToLittleEndian<quint32>(quint32(size.width()), header.data() + 8);
    qToLittleEndian<quint32>(quint32(size.height()), header.data() + 12);
    qToLittleEndian<quint32>(quint32(stride), header.data() + 16);
    // Written whole under another name and then renamed: a reader never sees half a file.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(header) != kHeaderSize)
        return;
    for (int y = 0; y < size.height(); ++y) {
        if (file.write(reinterpret_cast<const char *>(pixels.constScanLine(y)), stride) != stride) {
            file.cancelWriting();
            return;
        }
    }
    file.commit();
}
