#pragma once

#include "platform/TableViewCell.h"

#include <QList>
#include <QVariantMap>

class QLabel;
class QPushButton;

class TotalTableViewCell;

class TotalTableViewCellDelegate
{
public:
    virtual ~TotalTableViewCellDelegate() = default;
    // The copy button of a card; optional.
    virtual void pasteBoardWithBtn(QPushButton *button) { Q_UNUSED(button); }
};

// A physical prize on a card: its number, merchant, details, source, times,
// how to collect it and the collection code, which one button copies.
class TotalTableViewCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 218;

    explicit TotalTableViewCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    void setDelegate(TotalTableViewCellDelegate *delegate) { m_delegate = delegate; }
    void updateWith(const QVariantMap &prize);
    void rightButtonClick(QPushButton *button);

    // "yy-MM-dd hh:mm" (12-hour clock, no day half) and "yy-MM-dd".
    static QString transforMillisecondToDateWith(qint64 milliseconds);
    static QString transsecondToDateWith(qint64 milliseconds);
    // A blank after every fourth character, none at the end.
    static QString groupedCode(const QString &code);

    QLabel *value(int row) const { return m_values.value(row); }
    QLabel *chunNumber() const { return m_values.value(7); }
    QLabel *rightLbael() const { return m_rightLbael; }
    QPushButton *rightButton() const { return m_rightButton; }

private:
    TotalTableViewCellDelegate *m_delegate = nullptr;
    QList<QLabel *> m_values;
    QLabel *m_downLabel = nullptr;
    QLabel *m_rightLbael = nullptr;
    QPushButton *m_rightButton = nullptr;
};
