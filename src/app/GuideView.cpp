/*
 * Builds a scroll area over one content widget five frame heights tall, holding five full-frame
 * guide pictures stacked vertically. Pages 0 to 3 carry a skip button, and pages 1 to 3 also carry
 * two marker pictures. Page 4 carries a start button. Either button fades the whole guide out and
 * removes it.
 */
#include "GuideView.h"

#include "BaseInfo.h"
#include "Pictures.h"
#include "platform/Device.h"
#include "platform/StateButton.h"
#include "platform/ViewAnimation.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

GuideView::GuideView(const QRect &frame, QWidget *parent) : QScrollArea(parent)
{
    setObjectName("guideView");
    setGeometry(frame);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The pages are sized from the frame, while the markers and buttons are placed against the
    // screen width W, so they are centred only when the frame is as wide as the screen.
    const int w = frame.width(), h = frame.height(), W = Device::screenWidth();
    auto *content = new QWidget;
    content->resize(w, 5 * h);
    // Both steps equal one page height, so scrolling by steps always stops with a whole page in
    // view.
    verticalScrollBar()->setSingleStep(h);
    verticalScrollBar()->setPageStep(h);
    for (int i = 0; i < 5; ++i) {
        auto *page = BaseInfo::imageIVWithFrame(
            QRectF(0, i * h, w, h), Pictures::pixmap(QStringLiteral("Guide%1").arg(i), QSize(w, h)), true,
            QColor());
        page->setParent(content);
        if (i <= 3) {
            if (i >= 1) {
                auto *point = BaseInfo::imageIVWithFrame(QRectF((W - 10) / 2.0, 300, 10, 110),
                                                         Pictures::pixmap("point", QSize(10, 110)), false,
                                                         QColor(Qt::transparent));
                point->setParent(page);
                auto *pointo = BaseInfo::imageIVWithFrame(QRectF((W - 20) / 2.0, 460, 20, 20),
                                                          Pictures::pixmap("pointo", QSize(20, 20)), false,
                                                          QColor(Qt::transparent));
                pointo->setParent(page);
            }
            auto *skip = BaseInfo::buttonWithFrame(
                QRectF(W - 77, 25, 67, 34), 13, Qt::white, QString(), QPixmap(), QPixmap(),
                Pictures::pixmap("step", QSize(67, 34)), QColor(Qt::transparent));
            skip->setParent(page);
            skip->setObjectName(QStringLiteral("guideSkip%1").arg(i));
            skip->setAccessibleName(QStringLiteral("跳过"));
            connect(skip, &QPushButton::clicked, this, &GuideView::stepClick);
        } else {
            auto *begin = new QPushButton(page);
            begin->setObjectName("guideBegin");
            begin->setAccessibleName(QStringLiteral("开始体验"));
            begin->setGeometry((W - 142) / 2, h - 100, 142, 44);
            begin->setIcon(Pictures::icon("begain"));
            begin->setIconSize(QSize(142, 44));
            begin->setFlat(true);
            begin->setStyleSheet("QPushButton{border:none;background:transparent;}");
            connect(begin, &QPushButton::clicked, this, &GuideView::beginClick);
        }
    }
    setWidget(content);
}

void GuideView::fadeAway()
{
    // A second tap during the 300 ms fade does nothing, so the fade starts only once.
    if (m_leaving)
        return;
    m_leaving = true;
    ViewAnimation::fadeOutAndRemove(this, 300);
}

void GuideView::stepClick()
{
    fadeAway();
}

void GuideView::beginClick()
{
    // The start button also stops every further touch on the guide while it fades; the skip
    // buttons do not.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    fadeAway();
}
