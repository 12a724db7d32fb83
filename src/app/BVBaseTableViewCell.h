#pragma once

#include <QVariant>
#include <QWidget>

// A base for table cells carrying one piece of data; no cell is built on it yet.
class BVBaseTableViewCell : public QWidget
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
    QString reuseIdentifier() const { return m_reuseIdentifier; }

private:
    QVariant m_data;
    QString m_reuseIdentifier;
};
