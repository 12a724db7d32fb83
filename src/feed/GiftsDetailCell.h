#pragma once

#include "platform/TableViewCell.h"

#include <QVariant>

class ImageView;
class QLabel;
class QPushButton;

// One giver of a post's gifts or hearts: avatar, name, what was given and when.
class GiftsDetailCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 60;

    explicit GiftsDetailCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    // Fills the row from a giver row as the back end sent it. The user type is
    // the list's (the screen words the text with it).
    void updataWithDiction(const QVariant &row, int userType);
    void setRowText(const QString &text, const QString &iconName);
    static QString transforMillisecondToDateWith(qint64 milliseconds);

    ImageView *headIV() const { return m_headIV; }
    QLabel *nicknameLa() const { return m_nicknameLa; }
    QLabel *textLa() const { return m_textLa; }
    ImageView *imageview() const { return m_imageview; }
    QLabel *dateLa() const { return m_dateLa; }
    QPushButton *headBtn() const { return m_headBtn; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ImageView *m_headIV = nullptr;
    QLabel *m_nicknameLa = nullptr;
    QLabel *m_textLa = nullptr;
    ImageView *m_imageview = nullptr;
    QLabel *m_dateLa = nullptr;
    QPushButton *m_headBtn = nullptr;
};
