/*
 * Draws one picture, either given directly or fetched by address through the shared ImageLoader.
 * It is scaled by a content mode and clipped to an optional rounded rectangle. Each setImage or
 * setImageWithURL bumps m_loadSerial, and a download's answer is shown only while its serial is
 * still the current one, so a late answer cannot replace a newer picture.
 */
#include "ImageView.h"

#include "ImageLoader.h"

#include <QPainter>
#include <QPainterPath>

ImageView::ImageView(QWidget *parent) : QWidget(parent)
{
    // Transparent to the mouse by default, so presses reach the widgets beneath.
    setUserInteractionEnabled(false);
}

ImageView::ImageView(const QImage &image, QWidget *parent) : ImageView(parent)
{
    setImage(image);
}

void ImageView::setImage(const QImage &image)
{
    // A picture given now is what the view shows: one still loading for it
    // (a reused row's last picture) must not land on it later.
    ++m_loadSerial;
    m_url.clear();
    showPicture(image);
}

void ImageView::showPicture(const QImage &image)
{
    m_image = image;
    update();
}

void ImageView::setImageWithURL(const QString &address, const QImage &placeholder)
{
    m_url = address;
    const quint64 serial = ++m_loadSerial;
    const QUrl url = ImageLoader::urlFromString(address);
    const QImage cached = ImageLoader::shared().cachedImage(url);
    // A picture already in memory is shown at once, and imageLoaded is not emitted for it.
    if (!cached.isNull()) {
        showPicture(cached);
        return;
    }
    showPicture(placeholder);
    // An address that cannot be fetched leaves the placeholder showing.
    if (!ImageLoader::isFetchable(url))
        return;
    // The view is the context, so the answer is dropped if the view is deleted before it arrives;
    // a failed load also keeps the placeholder.
    ImageLoader::shared().load(url, this, [this, serial](const QImage &image) {
        // Only the last address or picture the view was given shows.
        if (serial != m_loadSerial || image.isNull())
            return;
        showPicture(image);
        Q_EMIT imageLoaded();
    });
}

void ImageView::setContentMode(ContentMode mode)
{
    m_mode = mode;
    update();
}

void ImageView::setCornerRadius(qreal radius)
{
    m_cornerRadius = qMax<qreal>(0, radius);
    update();
}

void ImageView::setUserInteractionEnabled(bool enabled)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

QSize ImageView::sizeHint() const
{
    // Measured in device-independent pixels: a 200×100 image at ratio 2 hints 100×50, and a ratio
    // below 1 counts as 1.
    return m_image.isNull() ? QSize(0, 0) : m_image.size() / qMax(1.0, m_image.devicePixelRatio());
}

void ImageView::paintEvent(QPaintEvent *)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_cornerRadius > 0) {
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
        p.setClipPath(clip);
    } else {
        p.setClipRect(rect());
    }
    const QSizeF img = QSizeF(m_image.size()) / qMax(1.0, m_image.devicePixelRatio());
    QRectF target(QPointF(0, 0), QSizeF(size()));
    switch (m_mode) {
    case ContentMode::ScaleToFill:
        // Stretched over the whole widget, whatever the picture's shape.
        break;
    case ContentMode::AspectFit:
    case ContentMode::AspectFill: {
        // In a 100×100 view, a 200×100 picture fits as 100×50 at y 25, or fills as 200×100 at x
        // −50 with the clip trimming the overflow.
        QSizeF s = img.scaled(size(), m_mode == ContentMode::AspectFit ? Qt::KeepAspectRatio
                                                                       : Qt::KeepAspectRatioByExpanding);
        target = QRectF(QPointF((width() - s.width()) / 2.0, (height() - s.height()) / 2.0), s);
        break;
    }
    case ContentMode::Center:
        // Drawn at its natural size and centred; a larger picture is cut off by the clip.
        target = QRectF(QPointF((width() - img.width()) / 2.0, (height() - img.height()) / 2.0), img);
        break;
    }
    p.drawImage(target, m_image);
}
