/*
 * A plain value that holds a gift entry's display texts, a selection flag and a count. fromGift
 * fills every text except the count, so the flag stays false and the count stays empty until they
 * are set.
 */
#pragma once

#include "GiftCatalog.h"

#include <QString>

// One entry of the gift picker, made from a catalog gift.
class PresentObj
{
public:
    static PresentObj fromGift(const GiftCatalog::Gift &gift);

    QString icon() const { return m_icon; }
    void setIcon(const QString &value) { m_icon = value; }
    QString title() const { return m_title; }
    void setTitle(const QString &value) { m_title = value; }
    QString price() const { return m_price; }
    void setPrice(const QString &value) { m_price = value; }
    QString goldCoin() const { return m_goldCoin; }
    void setGoldCoin(const QString &value) { m_goldCoin = value; }
    bool isSelect() const { return m_isSelect; }
    void setIsSelect(bool value) { m_isSelect = value; }
    QString type() const { return m_type; }
    void setType(const QString &value) { m_type = value; }
    QString count() const { return m_count; }
    void setCount(const QString &value) { m_count = value; }

private:
    QString m_icon;
    QString m_title;
    QString m_price;
    // Filled from the gift's price label, while m_price keeps the raw price.
    QString m_goldCoin;
    bool m_isSelect = false;
    // The gift's numeric type, written by fromGift as decimal text.
    QString m_type;
    QString m_count;
};
