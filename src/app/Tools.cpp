/*
 * Provides picture helpers that return a null image or empty data instead of failing. They cover
 * JPEG encoding, aspect-ignoring scaling, cropping clipped to the picture, and an upload size
 * rule.
 */
#include "Tools.h"

#include <QBuffer>

QByteArray jpegDataFromImage(const QImage &image)
{
    if (image.isNull())
        return QByteArray();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 30 is on Qt's 0 to 100 scale; a failed encode gives empty data.
    if (!image.save(&buffer, "JPEG", 30))
        return QByteArray();
    return bytes;
}

QByteArray jpegData(const QImage &image)
{
    return jpegDataFromImage(image);
}

QImage scaledToSize(const QImage &image, const QSizeF &size)
{
    const QSize target = size.toSize();
    if (image.isNull() || target.isEmpty())
        return QImage();
    QImage out = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The pixel ratio is reset to 1, so the logical size equals the pixel size.
    out.setDevicePixelRatio(1.0);
    return out;
}

QImage cropInRect(const QImage &image, const QRectF &rect)
{
    // The rectangle is widened to whole pixels and clipped to the picture; a rectangle wholly
    // outside gives a null image.
    const QRect inside = rect.toAlignedRect().intersected(image.rect());
    if (image.isNull() || inside.isEmpty())
        return QImage();
    return image.copy(inside);
}

QSizeF fitCropSize(const QSizeF &size)
{
    const float w = float(size.width());
    const float h = float(size.height());
    // Keeps the aspect ratio within 1080 by 720. For example, 2160 by 1080 (ratio 2, above 1.5)
    // becomes 1080 by 540, and 1080 by 1080 becomes 720 by 720.
    if (w > 1080.0f || h > 720.0f) {
        const float r = w / h;
        if (r > 1.5f)
            return QSizeF(1080.0f, 1080.0f / r);
        return QSizeF(720.0f * r, 720.0f);
    }
    return QSizeF(w, h);
}

QSizeF fitCropSize(const QImage &image)
{
    return fitCropSize(QSizeF(image.size()));
}
