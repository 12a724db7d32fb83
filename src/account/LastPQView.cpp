/*
 * Lays out the latest-post panel in one pass from a LastPQModel: title over count on the left, a
 * 50×50 rounded first picture after the title, text and date to its right, and a red arrow at the
 * screen's right edge. The title must be set before setLastPQContents, because the title label is
 * sized from it. Each call creates a new set of children.
 */
#include "LastPQView.h"

#include "ProfilePanels.h"
#include "UserDetail.h"
#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "app/Views.h"
#include "app/ZTString.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/LooseValue.h"

#include <QLabel>
#include <QtMath>

using namespace ProfilePanels;

LastPQView::LastPQView(const QRect &frame, QWidget *parent) : BVBaseCustomView(frame, parent)
{
    setObjectName("lastView");
}

void LastPQView::setLastPQContents(const LastPQModel &model)
{
    const int w = Device::screenWidth();
    const QSizeF titleSize = size_With_Font(m_title, BaseInfo::systemFontOfSize(15));
    // Widths are capped at 100: a title measuring 130 still gets a label from 10 to 109, so the
    // picture starts at 109 + 1 + 5 = 115.
    const qreal titleWidth = qMin<qreal>(100, qCeil(titleSize.width()));
    m_titleLabel = Views::label(this, QRectF(10, 10, titleWidth, qCeil(titleSize.height())), m_title, 15,
                                Qt::gray, 0, "lastTitleLabel");
    const QString count = LooseValue::text(model.number());
    const QSizeF countSize = size_With_Font(count, BaseInfo::systemFontOfSize(20));
    m_countLabel = Views::label(this,
                                QRectF(10, m_titleLabel->geometry().bottom() + 1,
                                       qMin<qreal>(100, qCeil(countSize.width())), qCeil(countSize.height())),
                                count, 20, Qt::black, 0, "lastCountLabel");

    const qreal pictureX = m_titleLabel->geometry().right() + 1 + 5;
    m_headImageView = new ImageView(this);
    m_headImageView->setObjectName("lastImageView");
    m_headImageView->setGeometry(int(pictureX), 10, 50, 50);
    m_headImageView->setContentMode(ImageView::ContentMode::AspectFill);
    m_headImageView->setCornerRadius(8);
    // Only the first comma-separated address is used; an empty imgs gives an empty address, with
    // the headImage picture passed as placeholder.
    m_headImageView->setImageWithURL(model.imgs().split(QLatin1Char(',')).value(0),
                                     Views::picture("headImage", QSize(50, 50), 2));
    m_headImageView->show();

    const qreal textX = pictureX + 50 + 5;
    const QString content = LooseValue::text(QVariant(model.content()));
    m_contentLabel = Views::label(this, QRectF(textX, 15, fittedWidth(content, 14, 150), 20), content, 14,
                                  Qt::black, 0, "lastContentLabel");
    const QVariant date = model.create_date();
    // A missing or null create_date, or one that reads as empty text, leaves the label empty
    // instead of being converted.
    const QString dateText = date.isValid() && !date.isNull() && !LooseValue::text(date).isEmpty()
                                 ? transforMillisecondToDateWith(LooseValue::integer(date))
                                 : QStringLiteral("");
    m_dateLabel = Views::label(this, QRectF(textX, 35, 100, 30), dateText, 12, Qt::gray, 0, "lastDateLabel");

    auto *arrow = new ImageView(Views::picture("redRight", QSize(10, 16), 2), this);
    arrow->setObjectName("lastArrow");
    // Placed by screen width, not by the panel's own width.
    arrow->setGeometry(w - 20, 27, 10, 16);
    arrow->setContentMode(ImageView::ContentMode::AspectFit);
    arrow->show();
}

QString LastPQView::transforMillisecondToDateWith(qint64 milliseconds)
{
    return UserDetail::transforMillisecondToDateWith(milliseconds);
}
