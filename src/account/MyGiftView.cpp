/*
 * Lays out received gifts as icons in a grid of four columns under a title label, then sizes the
 * panel from the gift count. setGiftList must come after setTitle, because the title label is
 * built from m_title at that moment. giftIcon resolves each type code through the gift catalog and
 * writes the icon name back into the stored model, which the item then keeps as a property. The
 * send button passes clicks to the delegate only when one is set.
 */
#include "MyGiftView.h"

#include "app/Pictures.h"
#include "app/Views.h"
#include "feed/GiftCatalog.h"
#include "feed/GiftItem.h"
#include "platform/Device.h"
#include "platform/LooseValue.h"

#include <QLabel>
#include <QPushButton>

MyGiftView::MyGiftView(const QRect &frame, QWidget *parent) : BVBaseCustomView(frame, parent)
{
    setObjectName("giftView");
}

// Height rises 40 for each further line of four, plus 25 whenever any gift is shown. 5 gifts give
// 115 + 25 = 140, no gifts give 75, and more than 12 gifts stay at 195 + 25.
int MyGiftView::getGiftViewBottom(int count)
{
    int bottom = 195;
    if (count <= 4)
        bottom = 75;
    else if (count <= 8)
        bottom = 115;
    else if (count <= 12)
        bottom = 155;
    return count != 0 ? bottom + 25 : bottom;
}

QPixmap MyGiftView::giftIcon(PersionGiftModel &model)
{
    // A type code that is not a number at all is no gift, not the first one.
    const QString code = model.type().trimmed();
    if (code.isEmpty())
        return {};
    const GiftCatalog::Gift *gift = GiftCatalog::giftOfType(LooseValue::integer(code));
    if (!gift)
        return {};
    model.setImagename(gift->icon);
    return Pictures::pixmap(gift->icon, QSize(36, 36));
}

void MyGiftView::setGiftList(const QList<PersionGiftModel> &list)
{
    m_giftList = list;
    m_titleLabel = Views::label(this, QRectF(15, 5, 100, 25), m_title, 14, Qt::gray, 0, "giftTitleLabel");
    const int top = m_titleLabel->geometry().bottom() + 1;
    for (int i = 0; i < m_giftList.size(); ++i) {
        auto *item = new GiftItem(this);
        item->setObjectName(QStringLiteral("receivedGift%1").arg(i));
        // Column is i % 4 in 70 px steps and line is i / 4 in 40 px steps, so gift i = 5 sits at x
        // 95 on the second line.
        item->setGeometry(25 + 70 * (i % 4), top + 25 + 40 * (i / 4), 60, 30);
        item->setIcon(giftIcon(m_giftList[i]), m_giftList.at(i).count());
        item->setProperty("pictureName", m_giftList.at(i).imagename());
        item->show();
    }
    setGeometry(0, 0, Device::screenWidth(), getGiftViewBottom(int(m_giftList.size())));
    addBottomLine();
}

void MyGiftView::addSendGiftBtn()
{
    m_sendBtn = new QPushButton(QStringLiteral("送礼物"), this);
    m_sendBtn->setObjectName("sendGiftButton");
    m_sendBtn->setGeometry(Device::screenWidth() - 100, 10, 80, 35);
    m_sendBtn->setStyleSheet(QStringLiteral("QPushButton{border-image:url(%1);color:white;font-size:14px;}")
                                 .arg(Pictures::path("psd_greenButton")));
    connect(m_sendBtn, &QPushButton::clicked, this, [this] { buttonClick(); });
    m_sendBtn->show();
}

void MyGiftView::buttonClick()
{
    if (m_mydelegate)
        m_mydelegate->sendGiftToSomeBody();
}
