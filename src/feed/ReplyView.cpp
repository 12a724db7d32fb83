/*
 * Draws one reply in a post's detail: an avatar with a tap button, the name, the time and the
 * wrapped content, placed from top to bottom, with the view's height set from the content.
 * setReplysByModel must run its steps in this order, because the name is fitted against the time
 * label and the content is placed below the name. Tapping the avatar reports a row to the
 * delegate, taking the enclosing table cell's row over the row given at construction. paintEvent
 * fills the view white, draws a faint top rule and, for the last reply only, a closing line.
 */
#include "ReplyView.h"

#include "FeedDate.h"
#include "FeedPictures.h"
#include "FeedText.h"
#include "app/BaseInfo.h"
#include "app/Views.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/LabelFit.h"
#include "platform/TableViewCell.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

const QColor kGrey(128, 128, 128);
// The separator colour at half opacity; paintEvent draws the closing line in the same grey at full
// opacity.
const QColor kLine = QColor::fromRgbF(0.89f, 0.89f, 0.89f, 0.5f);

QLabel *addLabel(QWidget *parent, const QString &text, float font, const QString &name)
{
    // Every label shares the grey colour and starts with an empty frame, so the caller sets its
    // geometry.
    return Views::label(parent, QRectF(), text, font, kGrey, 0, name, Views::TapThrough);
}

} // namespace

ReplyView::ReplyView(const QRect &frame, int row, QWidget *parent) : QWidget(parent), m_row(row)
{
    setObjectName(QStringLiteral("replyView"));
    setGeometry(frame);
}

void ReplyView::setReplysByModel(const ReplayModel &reply, const PQDetailModel &detailModel)
{
    addHeadImageView(reply);
    addNickNameLabel(reply);
    addTimeLabel(reply);
    // A long name stops short of the time beside it.
    LabelFit::stopBefore(m_nickName, m_timeLabel, 5, {.widest = 200, .hug = true});
    addContents(reply, detailModel);
}

void ReplyView::addHeadImageView(const ReplayModel &reply)
{
    m_headImageView = new ImageView(this);
    m_headImageView->setObjectName(QStringLiteral("replyHeadImage"));
    m_headImageView->setGeometry(15, 10, 40, 40);
    m_headImageView->setContentMode(ImageView::ContentMode::AspectFill);
    m_headImageView->setCornerRadius(5);
    m_headImageView->setUserInteractionEnabled(true);
    FeedPictures::load(m_headImageView, reply.img1(), QStringLiteral("webwxgetmsgimg.jpg"));
    m_headButton = new QPushButton(m_headImageView);
    m_headButton->setObjectName(QStringLiteral("replyHeadButton"));
    m_headButton->setAccessibleName(QStringLiteral("回复者头像"));
    m_headButton->setFocusPolicy(Qt::NoFocus);
    m_headButton->setGeometry(0, 0, 40, 40);
    m_headButton->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    m_headButton->setProperty("tag", m_row);
    connect(m_headButton, &QPushButton::clicked, this, [this] { tapClick(); });
    m_headImageView->show();
}

void ReplyView::addNickNameLabel(const ReplayModel &reply)
{
    const QString name = reply.name().isEmpty() ? QStringLiteral("匿名") : reply.name();
    m_nickName = addLabel(this, name, 13, QStringLiteral("replyName"));
    // As wide as the name, up to the time after it (setReplysByModel).
    m_nickName->setGeometry(65, 15, 0, 12);
}

void ReplyView::addTimeLabel(const ReplayModel &reply)
{
    const QString time = FeedDate::postTime(reply.create_date());
    m_timeLabel = addLabel(this, time, 11, QStringLiteral("replyTime"));
    m_timeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Placed 110 from the right screen edge; its width is measured at size 12 up to 100, and the
    // time is right-aligned in that box.
    m_timeLabel->setGeometry(
        QRectF(Device::screenWidth() - 110, 18, FeedText::lineWidth(time, 12, 100), 10).toAlignedRect());
}

void ReplyView::addContents(const ReplayModel &reply, const PQDetailModel &detailModel)
{
    m_contentsLabel = addLabel(this, reply.content(), 11, QStringLiteral("replyContent"));
    m_contentsLabel->setWordWrap(true);
    m_contentsLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Measured with FeedText at a width of 200, and the label takes exactly that size.
    const QSizeF size = FeedText::wrappedSize(reply.content(), 12, 200, true);
    // Example: with the name at y 15 and 12 high, the content starts at y 32.
    const int top = m_nickName->y() + m_nickName->height() + 5;
    m_contentsLabel->setGeometry(QRectF(65, top, size.width(), size.height()).toAlignedRect());
    const qreal contentBottom = top + size.height();
    // Only the last reply of the list closes it with a line.
    m_closingLine = m_row == detailModel.replyList().size() - 1 ? contentBottom + 9.5 : -1;
    setGeometry(0, 0, Device::screenWidth(), qCeil(contentBottom + 10));
    update();
}

void ReplyView::tapClick()
{
    // In a list the reply is the row its cell shows now, as the list says.
    int row = m_row;
    if (const TableViewCell *cell = TableViewCell::containing(this))
        row = cell->indexPath().row;
    // With no delegate, or with a negative row, nothing is reported.
    if (ReplyViewDelete *d = m_mydelegate.get(); d && row >= 0)
        d->headViewClick(row);
}

void ReplyView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Every reply draws a half-point rule along its top edge.
    p.fillRect(QRectF(0, 0, width(), 0.5), kLine);
    if (m_closingLine >= 0)
        p.fillRect(QRectF(0, m_closingLine, width(), 0.5), QColor::fromRgbF(0.89f, 0.89f, 0.89f));
}
