/*
 * Shows one merchant offer message as a bordered card holding a picture, a title, a wrapping body
 * text and a publish time. The constructor lays the card out at a fixed 215-point height with
 * placeholder content. updateCellWithData then fills the card from one message map and stretches
 * the body label and the card to the measured text. heightForCellWithData measures the same text
 * in the same way, so the row height a table asks for grows with the card.
 */
#include "BuinessMangessCell.h"

#include "BusinessModel.h"
#include "CommerceViews.h"
#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "app/Views.h"
#include "app/ZTString.h"
#include "platform/DateFormatter.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/LooseValue.h"

#include <QLabel>
#include <cmath>

BuinessMangessCell::BuinessMangessCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    const int W = Device::screenWidth();
    // Starting size only: updateCellWithData resizes the card to the text, and the table sets the
    // cell's width before filling it.
    resize(W, 215);
    m_bgView = new QWidget(this);
    m_bgView->setObjectName(QStringLiteral("bgView"));
    m_bgView->setGeometry(10, 10, W - 20, 210);
    // Without this attribute a plain QWidget does not paint the white background and grey border
    // from its object-name style sheet.
    m_bgView->setAttribute(Qt::WA_StyledBackground);
    m_bgView->setStyleSheet(
        QStringLiteral("#bgView{background: white; border: 0.4px solid rgb(128,128,128);}"));
    const int cardWidth = W - 20;
    m_contentImage = new ImageView(m_bgView);
    m_contentImage->setObjectName(QStringLiteral("contentImage"));
    m_contentImage->setGeometry(0, 0, cardWidth, 140);
    m_contentImage->setContentMode(ImageView::ContentMode::AspectFill);
    m_contentImage->setStyleSheet(QStringLiteral("background: rgb(211,211,211);"));
    m_contentImage->setImage(
        Pictures::pixmap(QStringLiteral("shangjiaDetail"), QSize(cardWidth, 140)).toImage());
    m_activityLabel =
        Views::label(m_bgView, QRectF(10, 155, cardWidth - 15, 40), QStringLiteral("星期五新活动开始!"), 14,
                     Qt::black, 0, QStringLiteral("activityLabel"));
    m_activityLabel->setWordWrap(true);
    // Kept so that updateCellWithData can place the body label again at this width.
    m_contentLaWidth = cardWidth - 10;
    m_contentyLabel = Views::label(m_bgView, QRectF(10, 205, m_contentLaWidth, 20),
                                   QStringLiteral("为了回馈广大新老顾客，星期五举行打飞机游戏"), 13,
                                   CommerceViews::lightGrey(), 0, QStringLiteral("contentyLabel"));
    m_contentyLabel->setWordWrap(true);
    m_contentyLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_timerimage = Views::icon(m_bgView, QRectF(W - 140, 160, 10, 10), QStringLiteral("psd_timerImage"));
    m_timerLabel = Views::label(m_bgView, QRectF(W - 120, 140, 100, 20), QStringLiteral("17:50"), 13,
                                CommerceViews::lightGrey(), 0, QStringLiteral("timerLabel"));
}

// Measures wrapped text in the 13-point system font within a fixed 290-point width. Empty text
// skips the measurement and gives 0. The result is rounded up so the last line is not clipped; for
// example 33.2 becomes 34.
double BuinessMangessCell::textHeight(const QString &text)
{
    if (text.isEmpty())
        return 0;
    return std::ceil(
        heightWithFont(text, BaseInfo::systemFontOfSize(13), QSizeF(290, 100000), Qt::ElideNone));
}

double BuinessMangessCell::heightForCellWithData(const QVariantMap &message)
{
    // Uses the same textHeight as updateCellWithData, so a text that measures 34 gives a row of
    // 239, the height the card also takes.
    return textHeight(BusinessModel::describe(message.value(QStringLiteral("text")))) + 205;
}

QString BuinessMangessCell::timeText(const QVariant &createDate)
{
    // The creation date is read as milliseconds since the epoch. Dividing by 1000 gives whole
    // seconds and drops the rest, so 1500 becomes 1.
    const qint64 ms = LooseValue::integer(BusinessModel::describe(createDate));
    return DateFormatter(QStringLiteral("MM月dd日 HH:mm"))
        .stringFromDate(QDateTime::fromSecsSinceEpoch(ms / 1000));
}

void BuinessMangessCell::updateCellWithData(const QVariantMap &message)
{
    // The card takes its width from the cell's current width, which the table sets just before
    // this call.
    const int W = width();
    m_contentImage->setImageWithURL(
        BusinessModel::describe(message.value(QStringLiteral("img"))),
        Pictures::pixmap(QStringLiteral("shangjiaDetail"), m_contentImage->size()).toImage());
    m_activityLabel->setText(BusinessModel::describe(message.value(QStringLiteral("title"))));
    const QString text = BusinessModel::describe(message.value(QStringLiteral("text")));
    m_contentyLabel->setText(text);
    const double h = textHeight(text);
    // geometry().bottom() is y + height - 1, so the +1 puts the body directly under the title: a
    // title at 155 that is 40 tall puts the body at 195.
    m_contentyLabel->setGeometry(10, m_activityLabel->geometry().bottom() + 1, int(m_contentLaWidth), int(h));
    // The card height matches heightForCellWithData's result for the same text.
    m_bgView->setGeometry(10, 10, W - 20, int(h + 205));
    m_timerLabel->setText(timeText(message.value(QStringLiteral("create_date"))));
}
