#include "Pictures.h"

#include <QFile>
#include <QHash>
#include <QPainter>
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

QString Pictures::path(const QString &name)
{
    if (name.isEmpty())
        return QString();
    for (const char *ext : {".svg", ".png", ".jpg"}) {
        const QString p = QStringLiteral(":/") + name + QLatin1String(ext);
        if (QFile::exists(p))
            return p;
    }
    return QString();
}

bool Pictures::exists(const QString &name)
{
    return !path(name).isEmpty();
}

QPixmap Pictures::pixmap(const QString &name, const QSize &size)
{
    const QString p = path(name);
    if (p.isEmpty() || size.isEmpty())
        return QPixmap();
    if (p.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer renderer(p);
        if (!renderer.isValid())
            return QPixmap();
        QPixmap out(size);
        out.fill(Qt::transparent);
        {
            QPainter painter(&out);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter);
        }
        return named(out, name);
    }
    QPixmap raw(p);
    if (raw.isNull())
        return raw;
    return named(raw.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), name);
}

QPixmap Pictures::pixmap(const QString &name)
{
    const QString p = path(name);
    if (p.isEmpty())
        return QPixmap();
    if (p.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer renderer(p);
        return pixmap(name, renderer.defaultSize());
    }
    return named(QPixmap(p), name);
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
