#pragma once

#include "platform/TableViewCell.h"

#include <QVariantMap>

class QLabel;
class QPushButton;

// A package order: number, price in coins, date, state, goods name and the
// consumption code with its copy button.
class MyOrderTableViewCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 187;

    explicit MyOrderTableViewCell(const QString &reuseIdentifier, QWidget *parent = nullptr);
    void updateDataWithNSDictionary(const QVariantMap &order);
    void copyBtnClick();
    // "yy-MM-dd HH:mm" in the device's time zone.
    static QString dateText(const QVariant &createDate);

    QLabel *numberLabel() const { return m_numberLabel; }
    QLabel *moneyLabel() const { return m_moneyLabel; }
    QLabel *timeLabel() const { return m_timeLabel; }
    QLabel *rightLabel() const { return m_rightLabel; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *conSumeLabel() const { return m_conSumeLabel; }
    QPushButton *consumeButton() const { return m_consumeButton; }

Q_SIGNALS:
    // The second, silent action the list gives the copy button.
    void copied();

private:
    QLabel *m_numberLabel;
    QLabel *m_moneyLabel;
    QLabel *m_timeLabel;
    QLabel *m_rightLabel;
    QLabel *m_nameLabel;
    QLabel *m_conSumeLabel;
    QPushButton *m_consumeButton;
};
