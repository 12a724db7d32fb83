#pragma once

#include "platform/TableViewCell.h"

class QLabel;

// A row of the sample merchant-message page, all its content fixed.
class ShopMessCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 194;
    explicit ShopMessCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *dateLabel() const { return m_dateLabel; }
    QLabel *textLabel2() const { return m_textLabel; }

private:
    QLabel *m_titleLabel;
    QLabel *m_dateLabel;
    QLabel *m_textLabel;
};
