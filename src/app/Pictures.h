#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// Named pictures of the app. Every screen loads its pictures through here, so a
// name resolves the same way everywhere: ":/<name>.svg" first, then ":/<name>.png".
// A picture is drawn at the window's device pixel ratio: on a 2x screen an SVG
// is drawn with twice the pixels each way, as sharp as the text beside it, and
// the pixmap carries the ratio, so it still takes its size in points. Renderings
// are kept by name, size and ratio (in QPixmapCache), so asking again is cheap.
class Pictures
{
public:
    // The picture drawn at the given size in points; a null pixmap when no picture has that name.
    static QPixmap pixmap(const QString &name, const QSize &size);
    // The same drawn at the given pixels per point, whatever the window's.
    static QPixmap pixmap(const QString &name, const QSize &size, qreal ratio);
    // The picture at its own size (SVGs at their declared size).
    static QPixmap pixmap(const QString &name);
    // The pixels per point pictures are drawn at: the window's device pixel
    // ratio (the screen's before the window exists), never below 1.
    static qreal ratio();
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
