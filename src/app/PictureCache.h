#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Renderings of the app's own pictures kept on disk between runs, so a start
// reads the pixels it drew last time instead of drawing every SVG again: a
// full-screen drawing costs milliseconds, reading it back a fraction of one.
// An entry is found by the picture's bytes, the size it was drawn at and the
// pixels it has per point (a 2x screen's rendering is another picture from a
// 1x screen's), so a new build's pictures never meet an old rendering. Each
// entry also says what it was drawn from (the picture's name, the size, the
// ratio and a hash of the picture's bytes), and is used only when that is the
// picture asked for: an entry that is damaged, cut short, another picture's
// (files swapped or copied over one another) or written before entries said
// so is no rendering, and the picture is drawn again and the file replaced.
class PictureCache
{
public:
    // The pixels of a picture of `size` points drawn at `ratio` pixels per point.
    static QSize pixelSize(const QSize &size, qreal ratio);
    // The rendering of the resource at `path` drawn at `size` points and
    // `ratio` pixels per point (its device pixel ratio), or a null image.
    static QImage load(const QString &path, const QSize &size, qreal ratio = 1);
    // Keeps a rendering of the resource at `path` (pixelSize(size, ratio)
    // pixels); a failed write is only a miss next time.
    static void store(const QString &path, const QSize &size, const QImage &rendering, qreal ratio = 1);
    // Where the renderings are kept (created on the first store).
    static QString directory();
    // The file that keeps the rendering of the resource at `path` at `size`
    // and `ratio`; empty when the resource cannot be read.
    static QString entry(const QString &path, const QSize &size, qreal ratio = 1);
};
