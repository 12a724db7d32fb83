/*
 * Shows a picture message scaled so its longer side is kMaxEdge. setModel chooses which picture to
 * show, fittedSize turns the record's size into the picture's size, and sizeThatFits and
 * heightForBubbleWithObject pad that size so a row can be sized with or without a widget.
 */
#include "IMChatImageBubbleView.h"

#include "Router.h"
#include "app/Pictures.h"
#include "platform/ImageView.h"

#include <cmath>

IMChatImageBubbleView::IMChatImageBubbleView(QWidget *parent)
    : IMChatBaseBubbleView(parent), m_imageView(new ImageView(this))
{
    m_imageView->setObjectName(QStringLiteral("imageView"));
}

void IMChatImageBubbleView::setModel(const MessageModelPtr &model)
{
    IMChatBaseBubbleView::setModel(model);
    QImage picture;
    if (model) {
        // A sent message shows its full image and a received one its thumbnail. An empty thumbnail
        // falls back to the full image. With neither, or with no model, the failure picture shows.
        picture = model->isSender ? model->image : model->thumbnailImage;
        if (picture.isNull())
            picture = model->image;
    }
    if (picture.isNull()) {
        static const QImage failed = Pictures::pixmap(QStringLiteral("imageDownloadFail")).toImage();
        picture = failed;
    }
    m_imageView->setImage(picture);
}

QSizeF IMChatImageBubbleView::fittedSize(const QSizeF &size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    // A zero or negative side gives a kMaxEdge square.
    if (w <= 0 || h <= 0)
        return QSizeF(kMaxEdge, kMaxEdge);
    // Example: 240 by 160 gives 120 by 80. A square takes the last branch and gives 120 by 120.
    if (w > h)
        return QSizeF(kMaxEdge, h * kMaxEdge / w);
    return QSizeF(w * kMaxEdge / h, kMaxEdge);
}

QSize IMChatImageBubbleView::sizeThatFits() const
{
    const QSizeF f = fittedSize(model() ? model()->size : QSizeF());
    // The 21 and 16 are padding. The height matches heightForBubbleWithObject except that it is
    // rounded.
    return QSize(int(std::lround(f.width() + 21)), int(std::lround(f.height() + 16)));
}

double IMChatImageBubbleView::heightForBubbleWithObject(const MessageModel &model)
{
    return fittedSize(model.size).height() + 16;
}

void IMChatImageBubbleView::layoutSubviews()
{
    m_imageView->setGeometry(contentArea());
}

void IMChatImageBubbleView::bubbleViewPressed()
{
    raiseEvent(kRouterEventImageBubbleTapEventName);
}
