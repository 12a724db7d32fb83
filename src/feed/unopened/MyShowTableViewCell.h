/*
 * Holds the 235-point row of the own-post list: the avatar, name, time and content labels, three
 * picture views and four count labels, all filled from one post row by updateNSdiction. The
 * getters hand these views to outside code so it can reach them after the update.
 */
#pragma once

#include "platform/TableViewCell.h"

#include <QList>
#include <QVariant>

class ImageView;
class QLabel;

// A row of the older own-post list, 235 points high, filled from a post row.
class MyShowTableViewCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 235;
    static constexpr int kFirstPictureTag = 100;

    explicit MyShowTableViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    void updateNSdiction(const QVariant &row);
    // "MM/dd HH:mm" of that many milliseconds since 1970.
    static QString transforMillisecondToDateWith(qint64 milliseconds);
    // Empty: calling it moves no view.
    void layoutAllSubViewsFrame() {}

    ImageView *headImage() const { return m_headImage; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *timeLabel() const { return m_timeLabel; }
    QLabel *contentLabel() const { return m_contentLabel; }
    // The picture views of tags 100, 101 and 102.
    QList<ImageView *> pictures() const { return m_pictures; }
    // m_counts is read by position: index 0 backs comentLabel, 1 giftLabel, 2 loveLabel and 3
    // boerdLabel. value() gives nullptr when the list is shorter, so a missing label comes back as
    // null.
    QLabel *comentLabel() const { return m_counts.value(0); }
    QLabel *giftLabel() const { return m_counts.value(1); }
    QLabel *loveLabel() const { return m_counts.value(2); }
    QLabel *boerdLabel() const { return m_counts.value(3); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ImageView *m_headImage = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_timeLabel = nullptr;
    QLabel *m_contentLabel = nullptr;
    QList<ImageView *> m_pictures;
    QList<QLabel *> m_counts;
};
