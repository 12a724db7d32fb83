#pragma once

#include "platform/TableViewCell.h"

#include <QVariantMap>

class ImageView;
class QLabel;

// One row of the people and merchant lists, 80 points high, in three modes:
// "near" (a nearby member), "business" (a followed merchant) and "message" (a
// merchant's latest message).
class NewsFindTableViewCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 80;

    explicit NewsFindTableViewCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    // Fills the row from a record as the back end sent it; another mode word changes nothing.
    void updateNsdiction(const QVariantMap &record, const QString &type);
    // "HH:mm" of milliseconds since 1970 in the device's time zone.
    static QString transforMillisecondToDateWith(qint64 milliseconds);

    ImageView *headImage() const { return m_headImage; }
    QLabel *namelabel() const { return m_namelabel; }
    QLabel *sginimage() const { return m_sginimage; }
    QLabel *contentLabel() const { return m_contentLabel; }
    QLabel *dantenceLabel() const { return m_dantenceLabel; }
    QLabel *dantenceimage() const { return m_dantenceimage; }

private:
    void fitName(int gap);

    ImageView *m_headImage;
    QLabel *m_namelabel;
    QLabel *m_sginimage;
    QLabel *m_contentLabel;
    QLabel *m_dantenceLabel;
    QLabel *m_dantenceimage;
};
