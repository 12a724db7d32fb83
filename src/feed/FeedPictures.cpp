/*
 * Turns picture names into images for the feed's views and keeps each one once it is drawn. Names
 * lose a ".jpg", ".png" or ".svg" ending before lookup, so both spellings share one entry. image()
 * is the single cached source; show() and load() size pictures to the view's current size and
 * record the bare name in the view's "pictureName" property.
 */
#include "FeedPictures.h"

#include "app/Pictures.h"
#include "platform/ImageView.h"

#include <QHash>
#include <QPixmap>

namespace {

// Each of the three endings is four characters long, which is why chopped(4) works;
// "headImage.jpg" becomes "headImage", and any other name passes through unchanged.
QString resourceName(const QString &name)
{
    for (const char *ext : {".jpg", ".png", ".svg"})
        if (name.endsWith(QLatin1String(ext)))
            return name.chopped(4);
    return name;
}

} // namespace

QImage FeedPictures::image(const QString &name, const QSize &points)
{
    // Never emptied: a key made from name, size and screen ratio, such as "hide@40x40@<ratio>", is
    // drawn only once for the life of the app, and a name with no picture stores its null image
    // too.
    static QHash<QString, QImage> drawn;
    const QString resource = resourceName(name);
    // An empty name or a zero-size box returns a null image without touching the cache.
    if (resource.isEmpty() || points.isEmpty())
        return QImage();
    const qreal ratio = Pictures::ratio();
    const QString key =
        QStringLiteral("%1@%2x%3@%4").arg(resource).arg(points.width()).arg(points.height()).arg(ratio);
    auto found = drawn.constFind(key);
    if (found != drawn.constEnd())
        return *found;
    const QImage picture = Pictures::pixmap(resource, points, ratio).toImage();
    drawn.insert(key, picture);
    return picture;
}

void FeedPictures::show(ImageView *view, const QString &name)
{
    if (!view)
        return;
    view->setImage(name.isEmpty() ? QImage() : image(name, view->size()));
    view->setProperty("pictureName", resourceName(name));
}

void FeedPictures::load(ImageView *view, const QString &address, const QString &placeholder)
{
    if (!view)
        return;
    // The placeholder is drawn at the view's size at call time, so a view resized later keeps a
    // placeholder drawn for its old size.
    view->setImageWithURL(address, image(placeholder, view->size()));
    view->setProperty("pictureName", resourceName(placeholder));
}
