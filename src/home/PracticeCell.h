#pragma once

#include "platform/TableViewCell.h"

#include <QVariantMap>

class ImageView;
class QLabel;

// The row of an official game in the arena: the game's icon, name and a short
// description, an arrow on the right.
class PracticeCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 82;

    explicit PracticeCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    // The icon and the record's title and description.
    void updateCellWithDic(const QVariantMap &dic);

    ImageView *gameIV() const { return m_gameIV; }
    QLabel *nameLa() const { return m_nameLa; }
    QLabel *contentLa() const { return m_contentLa; }

private:
    ImageView *m_gameIV;
    QLabel *m_nameLa;
    QLabel *m_contentLa;
};
