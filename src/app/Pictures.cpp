#include "Pictures.h"

#include "PictureCache.h"
#include "platform/Window.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <deque>

namespace {

// Cache keys of the pictures made here, to their names; pixmaps, images and
// icons count their keys apart, so each kind has its own table. Keys are never
// reused, so forgetting the oldest only makes an old picture nameless.
struct Names
{
    QHash<qint64, QString> byKey;
    std::deque<qint64> order;

    void remember(qint64 key, const QString &name)
    {
        if (byKey.contains(key))
            return;
        byKey.insert(key, name);
        order.push_back(key);
        while (order.size() > size_t(Pictures::kRememberedPictures)) {
            byKey.remove(order.front());
            order.pop_front();
        }
    }
};

Names &pixmapNames()
{
    static Names n;
    return n;
}

Names &imageNames()
{
    static Names n;
    return n;
}

Names &iconNames()
{
    static Names n;
    return n;
}

QPixmap named(const QPixmap &pixmap, const QString &name)
{
    if (!pixmap.isNull()) {
        pixmapNames().remember(pixmap.cacheKey(), name);
        // Screens that show the picture in an image view take its image.
        imageNames().remember(pixmap.toImage().cacheKey(), name);
    }
    return pixmap;
}

} // namespace

QString Pictures::nameOf(const QPixmap &pixmap)
{
    return pixmap.isNull() ? QString() : pixmapNames().byKey.value(pixmap.cacheKey());
}

QString Pictures::nameOf(const QImage &image)
{
    return image.isNull() ? QString() : imageNames().byKey.value(image.cacheKey());
}

QString Pictures::nameOf(const QIcon &icon)
{
    return icon.isNull() ? QString() : iconNames().byKey.value(icon.cacheKey());
}

namespace {

// The pictures are compiled in and never change while the app runs, so what a
// name resolves to, an SVG's own size and each rendering are worth keeping:
// screens ask for the same pictures again and again (every bar, every cell),
// and rendering a full-screen SVG costs a good part of a frame.
QHash<QString, QString> &resolvedPaths()
{
    static QHash<QString, QString> paths;
    return paths;
}

QHash<QString, QSize> &svgSizes()
{
    static QHash<QString, QSize> sizes;
    return sizes;
}

QString cacheKey(const QString &name, const QSize &size, qreal ratio)
{
    return QStringLiteral("korvel-picture:%1@%2x%3@%4")
        .arg(name)
        .arg(size.width())
        .arg(size.height())
        .arg(ratio);
}

// The picture at `size` points with `ratio` pixels per point.
QPixmap render(const QString &path, const QSize &size, qreal ratio)
{
    const QSize pixels = PictureCache::pixelSize(size, ratio);
    if (pixels.isEmpty())
        return QPixmap();
    QPixmap out;
    if (path.endsWith(QLatin1String(".svg"))) {
        // Drawn on an earlier run: read back, not drawn again, and kept in the
        // format it was drawn in (an opaque picture would otherwise lose its alpha).
        const QImage kept = PictureCache::load(path, size, ratio);
        if (!kept.isNull()) {
            out = QPixmap::fromImage(kept, Qt::NoOpaqueDetection);
        } else {
            QSvgRenderer renderer(path);
            if (!renderer.isValid())
                return QPixmap();
            // Drawn over every pixel there is: the detail of the screen, not
            // a small drawing enlarged.
            out = QPixmap(pixels);
            out.fill(Qt::transparent);
            {
                QPainter painter(&out);
                painter.setRenderHint(QPainter::Antialiasing);
                renderer.render(&painter);
            }
            PictureCache::store(path, size, out.toImage(), ratio);
        }
    } else {
        const QPixmap raw(path);
        if (raw.isNull())
            return raw;
        out = raw.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    out.setDevicePixelRatio(ratio);
    return out;
}

} // namespace

QString Pictures::path(const QString &name)
{
    if (name.isEmpty())
        return QString();
    auto &paths = resolvedPaths();
    const auto known = paths.constFind(name);
    if (known != paths.constEnd())
        return *known;
    QString found;
    for (const char *ext : {".svg", ".png", ".jpg"}) {
        const QString p = QStringLiteral(":/") + name + QLatin1String(ext);
        if (QFile::exists(p)) {
            found = p;
            break;
        }
    }
    paths.insert(name, found);
    return found;
}

bool Pictures::exists(const QString &name)
{
    return !path(name).isEmpty();
}

qreal Pictures::ratio()
{
    const qreal screen = Window::exists() ? Window::shared().devicePixelRatioF() : qApp->devicePixelRatio();
    return qMax<qreal>(1.0, screen);
}

QPixmap Pictures::pixmap(const QString &name, const QSize &size)
{
    return pixmap(name, size, ratio());
}

QPixmap Pictures::pixmap(const QString &name, const QSize &size, qreal ratio)
{
    const QString p = path(name);
    if (p.isEmpty() || size.isEmpty() || ratio <= 0)
        return QPixmap();
    const QString key = cacheKey(name, size, ratio);
    QPixmap out;
    if (!QPixmapCache::find(key, &out)) {
        out = render(p, size, ratio);
        if (out.isNull())
            return out;
        QPixmapCache::insert(key, out);
    }
    return named(out, name);
}

QPixmap Pictures::pixmap(const QString &name)
{
    const QString p = path(name);
    if (p.isEmpty())
        return QPixmap();
    // A photograph at its own size has a pixel per point.
    if (!p.endsWith(QLatin1String(".svg")))
        return named(QPixmap(p), name);
    auto &sizes = svgSizes();
    auto known = sizes.constFind(name);
    if (known == sizes.constEnd())
        known = sizes.insert(name, QSvgRenderer(p).defaultSize());
    return pixmap(name, *known);
}

QIcon Pictures::icon(const QString &name)
{
    const QString p = path(name);
    if (p.isEmpty())
        return QIcon();
    const QIcon icon(p);
    iconNames().remember(icon.cacheKey(), name);
    return icon;
}
