/*
 * Lays out one fixed 40-point detail row inside the frame its owner gives it. The title label sits
 * at x 15, the value label at x 125, and a hairline sits under the value.
 */
#include "UserDataItem.h"

#include "app/Hairline.h"
#include "app/Views.h"
#include "platform/Device.h"

#include <QLabel>

UserDataItem::UserDataItem(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
}

void UserDataItem::setItemContents(const QString &title, const QVariant &contents)
{
    const int w = Device::screenWidth();
    // The owner sets the dynamic property "row" before this call. If it is unset, toInt gives 0.
    // The object names built from it let each row's parts be found by row number.
    const int row = property("row").toInt();
    m_titleLabel = Views::label(this, QRectF(15, 0, 100, 40), title, 14, Qt::gray, 0,
                                QStringLiteral("detailTitle%1").arg(row));
    const bool isText = contents.typeId() == QMetaType::QString;
    // Any non-string content, such as a number, shows as an empty text rather than being
    // converted.
    const QString text =
        isText && contents.toString() != QLatin1String("<null>") ? contents.toString() : QString();
    // The width comes from the screen rather than from this widget, so the label ends 10 points
    // short of the screen's right edge.
    m_contentsLabel = Views::label(this, QRectF(125, 0, w - 135, 40), text, 14, Qt::black, 0,
                                   QStringLiteral("detailValue%1").arg(row));
    QColor line(Qt::gray);
    line.setAlphaF(0.8f);
    // At y 39.5 with a height of 0.5, the line lies on the bottom edge of the 40-point row.
    m_lineView = new Hairline(QRectF(125, 39.5, w - 135, 0.5), line, this);
    m_lineView->setObjectName(QStringLiteral("detailLine%1").arg(row));
}
