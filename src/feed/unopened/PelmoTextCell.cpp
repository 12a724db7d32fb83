/*
 * Builds a fixed-height row with an avatar, a name, one line of text and a right-aligned date, and
 * fills them from one map row in updateWithDiction. Its labels let taps pass through to the row,
 * and the row paints itself white.
 */
#include "PelmoTextCell.h"

#include "app/BaseInfo.h"
#include "app/Views.h"
#include "feed/FeedDate.h"
#include "feed/FeedViews.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/LooseValue.h"

#include <QLabel>
#include <QPainter>

namespace {

QLabel *addLabel(QWidget *parent, const QRectF &frame, const QString &text, float font, const QColor &color,
                 int alignment, const QString &name)
{
    return Views::label(parent, frame, text, font, color, alignment, name, Views::TapThrough);
}

} // namespace

PelmoTextCell::PelmoTextCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    const int w = Device::screenWidth();
    resize(w, kHeight);
    m_headIV = FeedViews::rowHead(this);
    // The name and text start at x = 60, right of the avatar, and keep their starting texts until
    // the first update overwrites them.
    m_nickNameLa = addLabel(this, QRectF(60, 13, 180, 14), QStringLiteral("Korvel会员"), 13, Qt::black, 0,
                            QStringLiteral("nickNameLa"));
    m_textLa = addLabel(this, QRectF(60, 32, w - 70, 13), QStringLiteral("赞"), 12, QColor(128, 128, 128), 0,
                        QStringLiteral("textLa"));
    m_dateLa = addLabel(this, QRectF(w - 70, 10, 60, 20), QString(), 12, QColor(170, 170, 170), 2,
                        QStringLiteral("dateLa"));
}

QString PelmoTextCell::transforMillisecondToDateWith(qint64 milliseconds)
{
    return FeedDate::text(milliseconds, FeedDate::kClock);
}

void PelmoTextCell::updateWithDiction(const QVariant &reply)
{
    // A reply that is not a map is read as an empty map, so each field gets what LooseValue makes
    // of a missing value.
    const QVariantMap fields = reply.typeId() == QMetaType::QVariantMap ? reply.toMap() : QVariantMap();
    m_headIV->setImageWithURL(LooseValue::text(fields.value(QStringLiteral("img1"))));
    m_nickNameLa->setText(LooseValue::text(fields.value(QStringLiteral("name"))));
    m_textLa->setText(LooseValue::text(fields.value(QStringLiteral("content"))));
    // create_date is read as a millisecond count and shown in FeedDate's clock format.
    m_dateLa->setText(
        transforMillisecondToDateWith(LooseValue::integer(fields.value(QStringLiteral("create_date")))));
}

void PelmoTextCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}
