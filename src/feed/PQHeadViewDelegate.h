#pragma once

#include <QtGlobal>

class PQHeadView;
class QLabel;
class QWidget;

// What a post's head tells the post screen: the heart and brick buttons, with
// the count label the screen writes the new count into. Optional.
class PQHeadViewDelegate
{
public:
    virtual ~PQHeadViewDelegate() = default;
    virtual void pqHeadViewGiveSomebodyLove(PQHeadView *headView, QLabel *countLabel)
    {
        Q_UNUSED(headView);
        Q_UNUSED(countLabel);
    }
    virtual void pqHeadViewGiveSomebodyThred(PQHeadView *headView, QLabel *countLabel)
    {
        Q_UNUSED(headView);
        Q_UNUSED(countLabel);
    }
    // The head opened its full-window picture pager; the screen closes it when it goes.
    virtual void pqHeadViewOpenedPager(PQHeadView *headView, QWidget *pager)
    {
        Q_UNUSED(headView);
        Q_UNUSED(pager);
    }
};
