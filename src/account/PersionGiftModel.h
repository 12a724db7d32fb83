#pragma once

#include <QString>
#include <QVariant>

// How many of one gift a member has received.
class PersionGiftModel
{
public:
    // Builds from one row {"TYPE", "num"} of the member's received gifts; a row
    // that is not a dictionary gives an empty record.
    static PersionGiftModel persionGiftModel(const QVariant &row);

    QString count() const { return m_count; }
    void setCount(const QString &value) { m_count = value; }
    QString type() const { return m_type; }
    void setType(const QString &value) { m_type = value; }
    // Left empty here; the gift panel fills it with the icon name when it draws the entry.
    QString imagename() const { return m_imagename; }
    void setImagename(const QString &value) { m_imagename = value; }

private:
    QString m_count;
    QString m_type;
    QString m_imagename = QStringLiteral("");
};
