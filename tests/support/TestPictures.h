#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "platform/ImagePicker.h"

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

// The album hands over a picture of our own at once: nothing waits on a dialog.
inline void pickFromOwnAlbum()
{
    ImagePicker::setProvider([](ImagePicker *p) {
        QImage image(120, 90, QImage::Format_RGB32);
        image.fill(QColor(29, 194, 117));
        p->finishWithImage(image);
    });
}
