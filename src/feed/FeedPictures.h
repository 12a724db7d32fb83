#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class ImageView;

// Our pictures as the feed's views show them: drawn once at twice their size
// in points (sharp on the phone's screens) and kept, since every row of a long
// list shows the same few icons and placeholders.
class FeedPictures
{
public:
    FeedPictures() = delete;

    // The picture of that name for a box of that many points; a null image when
    // the app has no picture of that name. "headImage.jpg" and "headImage" are
    // the same picture.
    static QImage image(const QString &name, const QSize &points);
    // Puts the named picture into the view at the view's size and records its
    // name in the view's "pictureName" property (an empty name clears both).
    static void show(ImageView *view, const QString &name);
    // Loads the address into the view with the named placeholder, and records
    // the placeholder's name and the address ("pictureName", "imageURL").
    static void load(ImageView *view, const QString &address, const QString &placeholder);
};
