#pragma once

#include "platform/TableViewCell.h"

#include <QVariantMap>

class ImageView;
class QLabel;
class StateButton;

// The row of every ranking list: a place mark, the member's picture and name,
// and one measure chosen by the list's mode. The owning list decides which
// elements show and what the place mark is; a fill sets every element it
// touches again, so a reused row keeps nothing of its previous member.
class LoveWeekListCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 55;
    // The mode of the official game's ranking (its measure is a score).
    static constexpr int kOfficialGameMode = 100;

    explicit LoveWeekListCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    // Fills the row from a ranking record in the given mode (0 to 3: the honour
    // rolls, 100: the official game).
    void updateCellWithData(const QVariantMap &data, int type);

    // A measure of at most four characters as it is, a longer one without its
    // last four characters and with "万" after it.
    static QString tenThousandRule(const QString &measure);
    // The join date without its first five characters; empty when it has no more.
    static QString joinDateText(const QVariant &createDate);

    StateButton *leftBtn() const { return m_leftBtn; }
    ImageView *headIV() const { return m_headIV; }
    QLabel *nickNameLa() const { return m_nickNameLa; }
    ImageView *loveIV() const { return m_loveIV; }
    QLabel *richListLa() const { return m_richListLa; }
    QLabel *scoreLa() const { return m_scoreLa; }
    QLabel *joinTimeLa() const { return m_joinTimeLa; }
    QLabel *joinDataLa() const { return m_joinDataLa; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StateButton *m_leftBtn;
    ImageView *m_headIV;
    QLabel *m_nickNameLa;
    ImageView *m_loveIV;
    QLabel *m_richListLa;
    QLabel *m_scoreLa;
    QLabel *m_joinTimeLa;
    QLabel *m_joinDataLa;
};
