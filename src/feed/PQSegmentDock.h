#pragma once

#include "PQSegmentDockDelegate.h"
#include "PQSegmentItem.h"
#include "app/WeakDelegate.h"
#include "platform/ViewAnimation.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

// The feed's segment bar: one item per title, each a fifth of the width, with
// a green underline that slides to the tapped item before the screen hears of
// the choice.
class PQSegmentDock : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kFirstTag = 11;
    static constexpr int kSlideMs = 300;

    explicit PQSegmentDock(const QRect &frame, QWidget *parent = nullptr);

    void setPQitems(const QStringList &titles);
    QList<PQSegmentItem *> items() const { return m_items; }
    PQSegmentItem *selectedItem() const { return m_selected; }
    QWidget *greenLineView() const { return m_greenLineView; }

    PQSegmentDockDelegate *mydelegate() const { return m_mydelegate.get(); }
    void setMydelegate(PQSegmentDockDelegate *delegate) { m_mydelegate = delegate; }

    // A tap on an item, also on the one already selected.
    void buttonClick(PQSegmentItem *item);

private:
    QList<PQSegmentItem *> m_items;
    QPointer<PQSegmentItem> m_selected;
    QWidget *m_greenLineView = nullptr;
    QPointer<ViewAnimation> m_slide;
    WeakDelegate<PQSegmentDockDelegate> m_mydelegate;
};
