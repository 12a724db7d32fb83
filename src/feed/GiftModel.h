#pragma once

#include <QString>
#include <QVariant>

// How many gifts of one type a post has received.
class GiftModel
{
public:
    // Builds from one entry {"count", "type"} of a post's gift list; an entry
    // that is not a dictionary gives an empty record.
    static GiftModel giftModel(const QVariant &entry);

    QString count() const { return m_count; }
    void setCount(const QString &value) { m_count = value; }
    QString type() const { return m_type; }
    void setType(const QString &value) { m_type = value; }
    // Filled in by the received-gift block when it shows the entry.
    QString iconImage() const { return m_iconImage; }
    void setIconImage(const QString &value) { m_iconImage = value; }
    QString money() const { return m_money; }
    void setMoney(const QString &value) { m_money = value; }

private:
    QString m_count;
    QString m_type;
    QString m_iconImage;
    QString m_money;
};
