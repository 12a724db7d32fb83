/*
 * A plain widget base that applies its frame only when it is valid, so a default QRect leaves Qt's
 * default geometry.
 */
#include "BVBaseView.h"

BVBaseView::BVBaseView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    if (frame.isValid())
        setGeometry(frame);
}
