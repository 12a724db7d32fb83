/*
 * Shows a post's received gifts below its detail. setGiftsByModel is the entry point: it takes the
 * gift entries, picks the heading by whether the viewer wrote the post, lays out one GiftItem per
 * entry in rows of four, and sets its own height from getGiftViewBottom. The y positions of the
 * divider lines are kept in m_lines and drawn by paintEvent. The look button forwards to the
 * delegate.
 */
#include "GiftView.h"

#include "GiftCatalog.h"
#include "GiftItem.h"
#include "app/AttributedLabel.h"
#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/LooseValue.h"

#include <QPainter>
#include <QPushButton>

namespace {

const QColor kGrey(128, 128, 128);
const QColor kLine = QColor::fromRgbF(0.89f, 0.89f, 0.89f, 0.5f);
const QColor kGreen(29, 194, 117);

} // namespace

GiftView::GiftView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("giftView"));
    // This frame is kept only while the post has no gifts; setGiftsByModel resizes the view
    // otherwise.
    setGeometry(frame);
}

int GiftView::getGiftViewBottom(int count)
{
    // Items sit at y = 30 + 40 × row and are 30 tall, so the bottom of the last row is 60, 100,
    // 140 or 180; for example 6 gifts use two rows and end at 100. A count of 0 also gives 60.
    if (count < 5)
        return 60;
    if (count <= 8)
        return 100;
    if (count <= 12)
        return 140;
    return 180;
}

QPixmap GiftView::giftIcon(GiftModel &model) const
{
    const GiftCatalog::Gift *gift = GiftCatalog::giftOfTypeCode(model.type());
    // An unknown type leaves the entry's icon name as it was.
    if (!gift)
        return QPixmap();
    model.setIconImage(gift->icon);
    // Drawn at 36 points; GiftItem scales it down to 18.
    return Pictures::pixmap(gift->icon, QSize(36, 36));
}

void GiftView::setGiftsByModel(const PQDetailModel &detailModel)
{
    m_gifts = detailModel.giftArray();
    // The line at 0 tops the block; one more is added below the heading or below the grid.
    m_lines = {0};
    const bool own = CurrentMember::isByNumber(detailModel.memberId());
    const bool hasGifts = !m_gifts.isEmpty();
    addNoticeLabel(own, hasGifts);
    if (!hasGifts) {
        // Without gifts the block is only the heading, with a line just under it.
        m_lines.append(29.5);
        update();
        return;
    }
    addLookLabel();
    addGifts();
    const int h = getGiftViewBottom(int(m_gifts.size()));
    m_lines.append(h + 9.5);
    // Full screen width, and 10 points of room below the icons for the bottom line at h + 9.5.
    setGeometry(0, 0, Device::screenWidth(), h + 10);
    update();
}

void GiftView::addNoticeLabel(bool own, bool hasGifts)
{
    QString text;
    if (own)
        text = hasGifts ? QStringLiteral("我收到的礼物") : QStringLiteral("我还没有收到任何礼物");
    else
        text = hasGifts ? QStringLiteral("TA收到的礼物") : QStringLiteral("TA还没有收到任何礼物");
    m_giftLabel = new AttributedLabel(QRect(15, 5, 150, 20), this);
    m_giftLabel->setObjectName(QStringLiteral("giftLabel"));
    m_giftLabel->setText(text);
    m_giftLabel->setColor(kGrey, 0, int(text.size()));
    m_giftLabel->setFont(BaseInfo::systemFontOfSize(15), 0, 1);
    // The first character is set at 15 points and the rest at 13, with the whole text grey.
    m_giftLabel->setFont(BaseInfo::systemFontOfSize(13), 1, int(text.size()) - 1);
    m_giftLabel->show();
}

void GiftView::addLookLabel()
{
    m_lookBtn = new QPushButton(QStringLiteral("看看谁送的"), this);
    m_lookBtn->setObjectName(QStringLiteral("lookBtn"));
    m_lookBtn->setFocusPolicy(Qt::NoFocus);
    // Right-aligned, ending 10 points from the screen's right edge.
    m_lookBtn->setGeometry(Device::screenWidth() - 80, 5, 70, 15);
    m_lookBtn->setStyleSheet(
        QStringLiteral("QPushButton{border:none;background:transparent;color:%1;font-size:13px;padding:0px;}")
            .arg(kGreen.name()));
    connect(m_lookBtn, &QPushButton::clicked, this, [this] { lookBtnClick(); });
    m_lookBtn->show();
}

void GiftView::addGifts()
{
    m_items.clear();
    for (int i = 0; i < m_gifts.size(); ++i) {
        auto *item = new GiftItem(this);
        item->setObjectName(QStringLiteral("receivedGift%1").arg(i));
        // Four to a row, 70 points apart; entry 5 lands in column 1, row 1, at (95, 70).
        item->setGeometry(25 + 70 * (i % 4), 30 + 40 * (i / 4), 60, 30);
        // giftIcon must run before the next line reads iconImage, since it stores the name in the
        // entry; this is why the entry is taken by non-const index.
        item->setIcon(giftIcon(m_gifts[i]), m_gifts.at(i).count());
        item->setProperty("pictureName", m_gifts.at(i).iconImage());
        item->show();
        m_items.append(item);
    }
}

void GiftView::lookBtnClick()
{
    if (GiftDelete *d = m_mydelegate.get())
        d->giftViewDidSelectedGiftDetail(true);
}

void GiftView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    for (qreal y : std::as_const(m_lines))
        p.fillRect(QRectF(0, y, width(), 0.5), kLine);
}
