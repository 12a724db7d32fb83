/*
 * Declares the latest-post panel: a custom view built at a given frame, whose children are created
 * by setLastPQContents from a LastPQModel using the title set beforehand.
 */
#pragma once

#include "LastPQModel.h"
#include "LastPQViewDelegate.h"
#include "app/BVBaseCustomView.h"

class ImageView;
class QLabel;

// The member's latest post: post count, first picture, text and date.
class LastPQView : public BVBaseCustomView
{
    Q_OBJECT
public:
    explicit LastPQView(const QRect &frame, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    LastPQViewDelegate *mydelegate() const { return m_mydelegate; }
    void setMydelegate(LastPQViewDelegate *delegate) { m_mydelegate = delegate; }

    // Needs setTitle first; each call adds a fresh set of labels and pictures.
    void setLastPQContents(const LastPQModel &model);
    // "yyyy-MM-dd" in the device's time zone.
    static QString transforMillisecondToDateWith(qint64 milliseconds);

    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *countLabel() const { return m_countLabel; }
    ImageView *headImageView() const { return m_headImageView; }
    QLabel *contentLabel() const { return m_contentLabel; }
    QLabel *dateLabel() const { return m_dateLabel; }

private:
    // Null until setLastPQContents runs; the children are parented to the panel.
    QLabel *m_titleLabel = nullptr;
    QLabel *m_countLabel = nullptr;
    ImageView *m_headImageView = nullptr;
    QLabel *m_contentLabel = nullptr;
    QLabel *m_dateLabel = nullptr;
    QString m_title;
    LastPQViewDelegate *m_mydelegate = nullptr;
};
