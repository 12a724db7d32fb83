/*
 * Shows a location message as a stretchable map preview, with the record's address wrapped in
 * white 10-point plain text along its bottom. The address label is a child of the preview, so
 * layoutSubviews first gives the preview the content area and then places the label in preview
 * coordinates. The row height is always 111, whatever the record holds.
 */
#include "IMChatLocationBubbleView.h"

#include "Router.h"
#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "platform/StretchableImageView.h"

#include <QFontMetrics>
#include <QLabel>

IMChatLocationBubbleView::IMChatLocationBubbleView(QWidget *parent)
    : IMChatBaseBubbleView(parent), m_locationImageView(new StretchableImageView(this)),
      m_addressLabel(new QLabel(m_locationImageView))
{
    m_locationImageView->setObjectName(QStringLiteral("locationImageView"));
    m_locationImageView->resize(95, 95);
    m_addressLabel->setObjectName(QStringLiteral("addressLabel"));
    m_addressLabel->setTextFormat(Qt::PlainText);
    m_addressLabel->setFont(BaseInfo::systemFontOfSize(10));
    m_addressLabel->setWordWrap(true);
    QPalette pal = m_addressLabel->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    m_addressLabel->setPalette(pal);
}

void IMChatLocationBubbleView::setModel(const MessageModelPtr &model)
{
    IMChatBaseBubbleView::setModel(model);
    // The preview is built once and shared by every location bubble.
    static const StretchableImage preview(Pictures::pixmap(QStringLiteral("chat_location_preview")), 10, 10);
    m_locationImageView->setImage(preview);
    m_addressLabel->setText(model ? model->address : QString());
}

QSize IMChatLocationBubbleView::sizeThatFits() const
{
    const QFontMetrics fm(BaseInfo::systemFontOfSize(10));
    const QString address = model() ? model()->address : QString();
    // The address is measured wrapped anywhere inside a 130 by 25 box. Widths under 95 give the
    // 116 minimum; otherwise the width plus 21 of padding is used. Example: a 120-wide address
    // gives 141.
    const int w =
        address.isEmpty()
            ? 0
            : fm.boundingRect(QRect(0, 0, 130, 25), Qt::TextWrapAnywhere | Qt::AlignLeft, address).width();
    return QSize(w < 95 ? 116 : w + 21, 111);
}

double IMChatLocationBubbleView::heightForBubbleWithObject(const MessageModel &)
{
    return 111;
}

void IMChatLocationBubbleView::layoutSubviews()
{
    m_locationImageView->setGeometry(contentArea());
    // These are preview coordinates, so the label follows the preview wherever the content area
    // puts it.
    m_addressLabel->setGeometry(5, m_locationImageView->height() - 30, m_locationImageView->width() - 10, 25);
}

void IMChatLocationBubbleView::bubbleViewPressed()
{
    raiseEvent(kRouterEventLocationBubbleTapEventName);
}
