#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// Named pictures of the app. Every screen loads its pictures through here, so a
// name resolves the same way everywhere: ":/<name>.svg" first, then ":/<name>.png".
// Renderings are kept by name and size (in QPixmapCache), so asking again is cheap.
class Pictures
{
public:
    // The picture drawn at the given size in points; a null pixmap when no picture has that name.
    static QPixmap pixmap(const QString &name, const QSize &size);
    // The picture at its own size (SVGs at their declared size).
    static QPixmap pixmap(const QString &name);
    static QIcon icon(const QString &name);
    static bool exists(const QString &name);
    // The resource path a name resolves to, or an empty text.
    static QString path(const QString &name);

    // The name a picture made here was made from: a pixmap (or a copy of it),
    // its image (QPixmap::toImage, not changed since) or an icon; empty for any
    // other picture. Only recent pictures are remembered.
    static QString nameOf(const QPixmap &pixmap);
    static QString nameOf(const QImage &image);
    static QString nameOf(const QIcon &icon);
    static constexpr int kRememberedPictures = 4096;
};
