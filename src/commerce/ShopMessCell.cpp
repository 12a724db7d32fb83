/*
 * Lays out one fixed sample card: an orange picture block, a title, a timer icon with a date, and
 * a line of body text, on a white card inset 10 points from a light background.
 */
#include "ShopMessCell.h"

#include "CommerceViews.h"
#include "app/Views.h"

#include <QLabel>

ShopMessCell::ShopMessCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    // kHeight, 194, is the card's 184 plus its 10-point top inset, so the card reaches the cell's
    // bottom edge.
    resize(320, kHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgbF(0.96, 0.94, 0.94));
    setPalette(pal);
    QWidget *card = Views::panel(this, QRectF(10, 10, 300, 184), Qt::white, QStringLiteral("shopMessCard"));
    // WA_StyledBackground lets the style sheet's border paint on this plain widget.
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(
        QStringLiteral("#shopMessCard{background: white; border: 0.5px solid rgb(222,222,222);}"));
    QWidget *picture =
        Views::panel(card, QRectF(0, 0, 300, 125), QColor(255, 165, 0), QStringLiteral("picture"));
    Q_UNUSED(picture);
    const QColor grey = QColor::fromRgbF(0.65, 0.64, 0.65);
    m_titleLabel =
        Views::label(card, QRectF(10, 130, 184, 26), QStringLiteral("星期五活动开始"), 16, Qt::black);
    Views::icon(card, QRectF(199, 137, 12, 12), QStringLiteral("timer"));
    m_dateLabel = Views::label(card, QRectF(211, 135, 95, 15), QStringLiteral("1月13日 17:50"), 12, grey);
    m_textLabel = Views::label(card, QRectF(10, 156, 280, 27),
                               QStringLiteral("为了回馈广大新老客户,星期五举行打飞机游戏"), 14, grey);
}
