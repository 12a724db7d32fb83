#pragma once

#include "platform/TableViewCell.h"

#include <QList>
#include <QStringList>
#include <QVariant>

class ImageView;
class QLabel;
class QPushButton;

// One row of the Pelmo feed, 240 points high, filled straight from the post
// row the back end sent: avatar, nickname, gender, appointment mark, time,
// three lines of text, the first three pictures and the four counts.
class ForumCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 240;
    static constexpr int kPictureSlots = 3;

    explicit ForumCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    void updateCellWithData(const QVariant &row);
    // The post time of that many milliseconds since 1970.
    static QString transforMillisecondToDateWith(qint64 milliseconds);

    // The feed segment (1 to 5) the row is shown in.
    int itemIndex() const { return m_itemIndex; }
    void setItemIndex(int index) { m_itemIndex = index; }
    QPushButton *headButton() const { return m_headButton; }
    ImageView *headImage() const { return m_headImage; }
    QLabel *nickNameLa() const { return m_nickNameLa; }
    ImageView *sexIV() const { return m_sexIV; }
    ImageView *dateIV() const { return m_dateIV; }
    QLabel *dateLa() const { return m_dateLa; }
    QLabel *textLa() const { return m_textLa; }
    QList<ImageView *> pictures() const { return m_pictures; }
    QList<QLabel *> countLabels() const { return m_counts; }
    QStringList tempArr() const { return m_tempArr; }
    void setTempArr(const QStringList &names) { m_tempArr = names; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildCountGroup(int index, const QString &icon, const QString &caption);

    int m_itemIndex = 1;
    QPushButton *m_headButton = nullptr;
    ImageView *m_headImage = nullptr;
    QLabel *m_nickNameLa = nullptr;
    ImageView *m_sexIV = nullptr;
    ImageView *m_dateIV = nullptr;
    QLabel *m_dateLa = nullptr;
    QLabel *m_textLa = nullptr;
    QList<ImageView *> m_pictures;
    QList<QLabel *> m_counts;
    QStringList m_tempArr;
};
