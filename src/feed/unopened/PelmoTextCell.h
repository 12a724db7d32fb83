#pragma once

#include "platform/TableViewCell.h"

#include <QVariant>

class ImageView;
class QLabel;

// One reply in the older post screen and its reply list: avatar, name, one
// line of text and the time of day.
class PelmoTextCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 60;

    explicit PelmoTextCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    void updateWithDiction(const QVariant &reply);
    // "HH:mm" of that many milliseconds since 1970.
    static QString transforMillisecondToDateWith(qint64 milliseconds);

    ImageView *headIV() const { return m_headIV; }
    QLabel *nickNameLa() const { return m_nickNameLa; }
    QLabel *textLa() const { return m_textLa; }
    QLabel *dateLa() const { return m_dateLa; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ImageView *m_headIV = nullptr;
    QLabel *m_nickNameLa = nullptr;
    QLabel *m_textLa = nullptr;
    QLabel *m_dateLa = nullptr;
};
