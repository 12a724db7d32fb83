/*
 * Declares the widget for one reply row. It is built with a frame and a row index, then filled
 * from a ReplayModel and the post's PQDetailModel through setReplysByModel and the add methods,
 * which keep pointers to the child widgets they make. The row index is what the delegate's
 * headViewClick receives. The delegate is held through WeakDelegate.
 */
#pragma once

#include "PQDetailModel.h"
#include "ReplayModel.h"
#include "ReplyViewDelete.h"
#include "app/WeakDelegate.h"

#include <QWidget>

// Forward declarations keep Qt widget headers out of files that include this one.
class ImageView;
class QLabel;
class QPushButton;

// One reply under a post: the replier's avatar (a tap opens their page), name
// ("匿名" without one), time and text, between thin lines.
class ReplyView : public QWidget
{
    Q_OBJECT
public:
    ReplyView(const QRect &frame, int row, QWidget *parent = nullptr);

    void setReplysByModel(const ReplayModel &reply, const PQDetailModel &detailModel);
    void addHeadImageView(const ReplayModel &reply);
    void addNickNameLabel(const ReplayModel &reply);
    void addTimeLabel(const ReplayModel &reply);
    void addContents(const ReplayModel &reply, const PQDetailModel &detailModel);
    void tapClick();

    int row() const { return m_row; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    ImageView *headImageView() const { return m_headImageView; }
    QPushButton *headButton() const { return m_headButton; }
    QLabel *nickName() const { return m_nickName; }
    QLabel *timeLabel() const { return m_timeLabel; }
    QLabel *contentsLabel() const { return m_contentsLabel; }
    // True for any closing-line position of zero or more; the default of -1 means the row has
    // none.
    bool hasClosingLine() const { return m_closingLine >= 0; }

    ReplyViewDelete *mydelegate() const { return m_mydelegate.get(); }
    void setMydelegate(ReplyViewDelete *delegate) { m_mydelegate = delegate; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_row = 0;
    int m_tag = 0;
    ImageView *m_headImageView = nullptr;
    QPushButton *m_headButton = nullptr;
    QLabel *m_nickName = nullptr;
    QLabel *m_timeLabel = nullptr;
    QLabel *m_contentsLabel = nullptr;
    // Stays -1 until a closing line is placed; hasClosingLine reads it.
    qreal m_closingLine = -1;
    // Held weakly, so the row may outlive its screen without calling into a destroyed delegate.
    WeakDelegate<ReplyViewDelete> m_mydelegate;
};
