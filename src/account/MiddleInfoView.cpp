#include "MiddleInfoView.h"

#include "UserDataItem.h"
#include "platform/Device.h"

MiddleInfoView::MiddleInfoView(const QRect &frame, QWidget *parent) : BVBaseCustomView(frame, parent)
{
    setObjectName("middleView");
}

void MiddleInfoView::setItemContents(const QStringList &titles, const QStringList &contents)
{
    const int w = Device::screenWidth();
    for (int i = 0; i < titles.size(); ++i) {
        auto *item = new UserDataItem(QRect(0, 40 * i, w, 40), this);
        item->setProperty("row", i);
        // A detail the caller has no text for shows empty.
        item->setItemContents(titles.at(i), contents.size() > i ? QVariant(contents.at(i)) : QVariant());
        // The panel's own bottom line closes the last row.
        if (i == titles.size() - 1)
            item->lineView()->hide();
        item->show();
    }
    addBottomLine();
}
