#pragma once

#include "platform/TableViewCell.h"

#include <QVariant>

// A base for table cells carrying one piece of data; no cell is built on it yet.
class BVBaseTableViewCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit BVBaseTableViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
    void initWithData(const QVariant &data);
    void setSelected(bool selected, bool animated);
    static double height() { return 0.0; }
    static double heightWithData(const QVariant &data);

    QVariant data() const { return m_data; }
    void setData(const QVariant &data) { m_data = data; }

private:
    QVariant m_data;
};
