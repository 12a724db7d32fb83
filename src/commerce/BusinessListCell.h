#pragma once

#include "platform/TableViewCell.h"

#include <QVariantMap>

class ImageView;
class QLabel;

// One merchant of the merchant list, 82 points high: picture, name,
// description, followers, distance and the running-activity mark.
class BusinessListCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 82;

    explicit BusinessListCell(const QString &reuseIdentifier, QWidget *parent = nullptr);
    // The row as the back end sent it.
    void updateWithData(const QVariantMap &row);

    ImageView *picture() const { return m_picture; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *followerLabel() const { return m_followerLabel; }
    QLabel *distanceLabel() const { return m_distanceLabel; }
    QLabel *activityTag() const { return m_activityTag; }

private:
    ImageView *m_picture;
    QLabel *m_nameLabel;
    QLabel *m_titleLabel;
    QLabel *m_followerLabel;
    QLabel *m_distanceLabel;
    QLabel *m_activityTag;
};
