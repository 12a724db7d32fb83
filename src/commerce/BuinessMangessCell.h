#pragma once

#include "platform/TableViewCell.h"

#include <QVariantMap>

class ImageView;
class QLabel;

// One offer message of a merchant on a bordered card: picture, title, text
// and the time it was published.
class BuinessMangessCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit BuinessMangessCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    // A message passed through the null-stripping copy.
    void updateCellWithData(const QVariantMap &message);
    // The text's height in the 13-point font within 290 points, plus 205.
    static double heightForCellWithData(const QVariantMap &message);
    // "MM月dd日 HH:mm" in the device's time zone.
    static QString timeText(const QVariant &createDate);

    QWidget *bgView() const { return m_bgView; }
    ImageView *contentImage() const { return m_contentImage; }
    QLabel *activityLabel() const { return m_activityLabel; }
    QLabel *contentyLabel() const { return m_contentyLabel; }
    QLabel *timerLabel() const { return m_timerLabel; }
    double contentLaWidth() const { return m_contentLaWidth; }

private:
    static double textHeight(const QString &text);

    QWidget *m_bgView;
    ImageView *m_contentImage;
    QLabel *m_activityLabel;
    QLabel *m_contentyLabel;
    QLabel *m_timerimage;
    QLabel *m_timerLabel;
    double m_contentLaWidth;
};
