#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

// A plain picture of one colour, encoded as PNG, for tests that serve or decode pictures.
inline QByteArray pngOfColour(int width, int height, Qt::GlobalColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
