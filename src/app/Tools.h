#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>

// Picture helpers: JPEG at quality 0.3, exact rescaling, cropping in bitmap
// pixels and the reduced size for uploads (within 1080 by 720).

// Null for a null picture.
QByteArray jpegDataFromImage(const QImage &image);
QByteArray jpegData(const QImage &image);
QImage scaledToSize(const QImage &image, const QSizeF &size);
QImage cropInRect(const QImage &image, const QRectF &rect);
QSizeF fitCropSize(const QImage &image);
// The rule itself, for a picture of width w and height h.
QSizeF fitCropSize(const QSizeF &size);
