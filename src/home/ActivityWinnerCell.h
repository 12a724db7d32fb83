#pragma once

#include "platform/TableViewCell.h"

#include <QVariantMap>

class ImageView;
class QLabel;

// A row of an activity's winners: the member's picture and name on the left,
// the date of the win and the prize on the right.
class ActivityWinnerCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 56;

    explicit ActivityWinnerCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    // Fills every element again from a winner row, so a reused row keeps nothing
    // of its previous winner.
    void updateWithRow(const QVariantMap &row);

    ImageView *headIV() const { return m_headIV; }
    QLabel *nameLa() const { return m_nameLa; }
    QLabel *dateLa() const { return m_dateLa; }
    QLabel *prizeLa() const { return m_prizeLa; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ImageView *m_headIV;
    QLabel *m_nameLa;
    QLabel *m_dateLa;
    QLabel *m_prizeLa;
};
