/*
 * Builds and fills one winner row. The constructor lays out a picture, a name and two labels on
 * the right, once. updateWithRow refills them from a row map with its nulls stripped and shortens
 * the name so it ends before the right-hand text. paintEvent draws a separator and a thin frame
 * over the base cell's painting.
 */
#include "ActivityWinnerCell.h"

#include "ActivityDetailController.h"
#include "app/BaseInfo.h"
#include "net/BBExtensions.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/LabelFit.h"
#include "platform/LooseValue.h"

#include <QLabel>
#include <QPainter>

namespace {
const QColor kLine = QColor::fromRgbF(0.94, 0.94, 0.94);
} // namespace

ActivityWinnerCell::ActivityWinnerCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    const int w = Device::screenWidth();
    m_headIV = new ImageView(this);
    m_headIV->setObjectName(QStringLiteral("winnerHead"));
    m_headIV->setGeometry(10, 10, 36, 36);
    m_headIV->setCornerRadius(5);
    m_headIV->setContentMode(ImageView::ContentMode::AspectFit);
    m_headIV->setStyleSheet(QStringLiteral("background:white;"));

    // The labels are made without a parent and then handed to this cell, so the cell owns and
    // deletes them.
    m_nameLa = BaseInfo::lableWithFrame(QRectF(50, 10, 240, 36), QString(), 14, Qt::black, 0, QColor());
    m_nameLa->setObjectName(QStringLiteral("winnerName"));
    m_nameLa->setParent(this);
    m_dateLa =
        BaseInfo::lableWithFrame(QRectF(w - 10 - 200, 5, 200, 20), QString(), 12, Qt::lightGray, 2, QColor());
    m_dateLa->setObjectName(QStringLiteral("winnerDate"));
    m_dateLa->setParent(this);
    m_prizeLa = BaseInfo::lableWithFrame(QRectF(w - 10 - 250, 30, 250, 20), QString(), 12, Qt::lightGray, 2,
                                         QColor());
    m_prizeLa->setObjectName(QStringLiteral("winnerPrize"));
    m_prizeLa->setParent(this);
}

void ActivityWinnerCell::updateWithRow(const QVariantMap &raw)
{
    const QVariantMap row = dictionaryIngoreNullWithDictionary(raw);
    m_headIV->setImageWithURL(LooseValue::text(row.value(QStringLiteral("headimg"))));
    m_nameLa->setText(LooseValue::text(row.value(QStringLiteral("name"))));
    m_dateLa->setText(ActivityDetailController::transforMillisecondToDateWith(
        LooseValue::integer(row.value(QStringLiteral("create_date")))));
    const QVariant prize = row.value(QStringLiteral("entityName"));
    // A blank prize clears the label instead of showing the prefix alone, which also leaves it out
    // of the name fitting below.
    m_prizeLa->setText(BaseInfo::isBlankString(prize)
                           ? QString()
                           : QStringLiteral("您获得了%1").arg(LooseValue::text(prize)));
    // The name sits between the date and the prize on the right: a long one
    // ends before the wider of them.
    qreal textLeft = m_prizeLa->geometry().right() + 1;
    // Only labels with text count. For example, a date starting at x 150 and a prize at x 120 give
    // 120, so the name stops at 115, capped at 240 wide. With both empty, the limit is the prize
    // label's right edge.
    for (const QLabel *right : {m_dateLa, m_prizeLa})
        if (!right->text().isEmpty())
            textLeft = qMin(textLeft, LabelFit::textLeft(right));
    LabelFit::stopBefore(m_nameLa, textLeft - 5, {.widest = 240});
}

void ActivityWinnerCell::paintEvent(QPaintEvent *event)
{
    TableViewCell::paintEvent(event);
    QPainter p(this);
    // A half-point separator at the bottom of the 56-point row.
    p.fillRect(QRectF(0, 55.5, width(), 0.5), kLine);
    // The picture's thin frame.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kLine, 0.5));
    p.setBrush(Qt::NoBrush);
    // Grown by 0.25 on each side, so the half-point pen, which is centred on the outline, lies
    // just outside the picture. The radius of 5 matches the picture's corners.
    p.drawRoundedRect(QRectF(m_headIV->geometry()).adjusted(-0.25, -0.25, 0.25, 0.25), 5, 5);
}
