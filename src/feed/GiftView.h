#pragma once

#include "GiftDelete.h"
#include "GiftModel.h"
#include "PQDetailModel.h"
#include "app/WeakDelegate.h"

#include <QList>
#include <QPixmap>
#include <QWidget>

class AttributedLabel;
class GiftItem;
class QLabel;
class QPushButton;

// The gifts a post has received: a heading, one icon with its count per gift
// type (four to a row) and "看看谁送的", which opens the list of givers.
class GiftView : public QWidget
{
    Q_OBJECT
public:
    explicit GiftView(const QRect &frame, QWidget *parent = nullptr);

    // Reads the post's author and its gift entries; sizes the block itself.
    void setGiftsByModel(const PQDetailModel &detailModel);
    // The icon of the entry's type; stores its name in the entry. A null
    // picture for a type outside 0 to 15.
    QPixmap giftIcon(GiftModel &model) const;
    // The height of the icon area for that many gift types.
    static int getGiftViewBottom(int count);
    void lookBtnClick();

    AttributedLabel *giftLabel() const { return m_giftLabel; }
    QPushButton *lookBtn() const { return m_lookBtn; }
    QList<GiftItem *> items() const { return m_items; }
    QList<GiftModel> gifts() const { return m_gifts; }

    GiftDelete *mydelegate() const { return m_mydelegate.get(); }
    void setMydelegate(GiftDelete *delegate) { m_mydelegate = delegate; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void addNoticeLabel(bool own, bool hasGifts);
    void addLookLabel();
    void addGifts();

    AttributedLabel *m_giftLabel = nullptr;
    QPushButton *m_lookBtn = nullptr;
    QList<GiftItem *> m_items;
    QList<GiftModel> m_gifts;
    QList<qreal> m_lines;
    WeakDelegate<GiftDelete> m_mydelegate;
};
