/*
 * Builds a 70-square thumbnail from three parts: a 50-square picture, a transparent button
 * covering the picture that asks the delegate to delete, and a small badge on the picture's
 * top-right corner. The picture comes either from an image or by loading an address, and only the
 * address form is remembered.
 */
#include "ZYSelectedImageView.h"

#include "AppLog.h"
#include "Pictures.h"
#include "platform/ImageView.h"

#include <QPushButton>

namespace {
constexpr int kSide = 70;
constexpr int kPicture = 50;
} // namespace

ZYSelectedImageView::ZYSelectedImageView(QWidget *parent) : ZYSelectedImageView(QRectF(), parent) {}

ZYSelectedImageView::ZYSelectedImageView(const QRectF &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName("selectedImageView");
    Log::line(lcApp(), QString::asprintf("xxxx = %f", frame.width()));
    setGeometry(0, 0, kSide, kSide);

    // A zero width puts the picture's centre at 35, so it spans 10 to 60; any other width puts the
    // centre at 25, so it starts at 0.
    const int centre = frame.width() == 0 ? kSide / 2 : kPicture / 2;
    const QPoint topLeft(centre - kPicture / 2, centre - kPicture / 2);
    m_imageView = new ImageView(this);
    m_imageView->setObjectName("imageView");
    m_imageView->setContentMode(ImageView::ContentMode::AspectFill);
    m_imageView->setUserInteractionEnabled(true);
    m_imageView->setGeometry(QRect(topLeft, QSize(kPicture, kPicture)));

    // The button is a child of the picture and as large as it, so a tap anywhere on the picture
    // deletes.
    m_button = new QPushButton(m_imageView);
    m_button->setObjectName("deleteButton");
    m_button->setAccessibleName(QStringLiteral("删除"));
    m_button->setFlat(true);
    m_button->setStyleSheet("QPushButton{background:transparent;border:none;}");
    m_button->setGeometry(0, 0, kPicture, kPicture);
    connect(m_button, &QPushButton::clicked, this, [this] { delete_(); });

    // Badge side: what the thumbnail leaves beside the picture, less a margin of 5.
    const int badge = kSide - kPicture - 5;
    m_badge = new ImageView(Pictures::pixmap("psd_deleteImage").toImage(), this);
    m_badge->setObjectName("deleteBadge");
    m_badge->setContentMode(ImageView::ContentMode::AspectFit);
    // Centred on the picture's top-right corner; the half point rounds towards the picture.
    const QPoint corner(m_imageView->x() + kPicture, m_imageView->y());
    // With the centred picture the corner is (60, 10) and the badge side is 15, so the badge spans
    // (52, 3) to (67, 18).
    m_badge->setGeometry(corner.x() - (badge + 1) / 2, corner.y() - badge / 2, badge, badge);
    m_badge->raise();
}

void ZYSelectedImageView::setWithContentImage(const QImage &image)
{
    // The stored address is not cleared, so imageUrl() still reports any earlier address.
    m_imageView->setImage(image);
}

void ZYSelectedImageView::setContentImageWithURLString(const QString &address)
{
    m_imageUrl = address;
    m_imageView->setImageWithURL(address);
}

void ZYSelectedImageView::delete_()
{
    Log::line(lcApp(), QStringLiteral("点击删除"));
    // With no delegate, the tap is only logged.
    if (ZYSelectedImageViewDelegate *d = m_delegate.get())
        d->selectedImageViewDidClickedExitButton(this);
}
