/*
 * Shows a horizontally paged picture carousel. The constructor lays N pictures side by side in a
 * content widget N + 2 pages wide, with the last picture copied before the first and the first
 * copied after the last, and starts on page 1. An event filter on the scroll view turns presses,
 * moves and releases into taps or drags, and a release glides to a page. When that glide ends on a
 * copy, scrollViewDidEndDecelerating() jumps without animation to the matching real page. Every
 * offset change goes through setContentOffset(), which moves the content and updates the current
 * page and the dots.
 */
#include "EScrollerView.h"

#include "AppLog.h"
#include "PageControl.h"
#include "Pictures.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/ViewAnimation.h"

#include <QMouseEvent>
#include <QtMath>

namespace {
// Movement below this many points is a tap, not a swipe.
constexpr int kTapSlop = 8;
// A swipe this far (share of the page width) turns the page even when let go early.
constexpr qreal kTurnShare = 0.15;
} // namespace

EScrollerView::EScrollerView(const QRect &frameRect, const QStringList &imageArray,
                             const QStringList &titleArray, QWidget *parent)
    : QWidget(parent), m_viewSize(frameRect), m_titleArray(titleArray)
{
    setObjectName("escrollerView");
    setGeometry(frameRect);
    const int w = frameRect.width();
    const int h = frameRect.height();
    const int n = int(imageArray.size());

    // No pictures: an empty carousel (no pages, no dots) rather than copies of nothing.
    if (n > 0) {
        // With N pictures the array becomes the last picture, all N, then the first: A, B, C gives
        // C, A, B, C, A.
        m_imageArray.append(imageArray.last());
        m_imageArray.append(imageArray);
        m_imageArray.append(imageArray.first());
    }

    m_scrollView = new QWidget(this);
    m_scrollView->setObjectName("scrollView");
    m_scrollView->setGeometry(0, 0, w, h);
    m_scrollView->installEventFilter(this);
    m_contentView = new QWidget(m_scrollView);
    // The content ignores the mouse, so every press reaches the scroll view and its event filter.
    m_contentView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_contentView->setGeometry(0, 0, int(m_imageArray.size()) * w, h);

    const QImage placeholder = Pictures::pixmap("shangjiaDetail").toImage();
    for (int i = 0; i < m_imageArray.size(); ++i) {
        const QString &address = m_imageArray.at(i);
        auto *iv = new ImageView(m_contentView);
        iv->setObjectName(QStringLiteral("carouselPicture%1").arg(i));
        iv->setProperty("tag", i);
        iv->setGeometry(i * w, 0, w, h);
        if (address.startsWith("http://"))
            iv->setImageWithURL(address, placeholder);
        else
            iv->setImage(placeholder);
        Log::line(lcApp(), QStringLiteral("imu = %1").arg(address));
        m_imageViews.append(iv);
    }

    auto *band = new QWidget(this);
    band->setObjectName("pageControlBand");
    band->setAttribute(Qt::WA_TransparentForMouseEvents);
    band->setGeometry(0, h - 33, w, 33);
    m_pageControl = new PageControl(band);
    m_pageControl->setObjectName("pageControl");
    m_pageControl->setProperty("tag", 1111);
    // The dot area grows 10 points per picture plus 40 and is centred: three pictures give 70
    // points.
    const int dotsWidth = 10 * n + 40;
    m_pageControl->setGeometry((w - dotsWidth) / 2, 6, dotsWidth, 20);
    m_pageControl->setNumberOfPages(n);
    m_pageControl->setCurrentPage(0);
    m_pageControl->setPageIndicatorTintColor(Qt::white);
    m_pageControl->setCurrentPageIndicatorTintColor(QColor(29, 194, 117));

    // Starts on page 1, the first real picture, not on the leading copy.
    setContentOffset(n > 0 ? w : 0, false);
}

EScrollerView::~EScrollerView() = default;

void EScrollerView::setContentOffset(qreal x, bool animated)
{
    if (animated) {
        glideTo(x, false);
        return;
    }
    m_offset = x;
    m_contentView->move(-qRound(x), 0);
    scrollViewDidScroll();
}

void EScrollerView::scrollViewDidScroll()
{
    const qreal w = m_viewSize.width();
    if (w <= 0)
        return;
    // Picks the nearest page: with w = 320, offset 470 gives floor(150/320) + 1 = 1 and offset 490
    // gives floor(170/320) + 1 = 2. The dots show the page minus one, and PageControl holds the
    // copies' out-of-range values to the first or last dot.
    m_currentPageIndex = int(qFloor((m_offset - w / 2.0) / w)) + 1;
    m_pageControl->setCurrentPage(m_currentPageIndex - 1);
}

void EScrollerView::scrollViewDidEndDecelerating()
{
    const int n = int(m_imageArray.size()) - 2;
    if (n <= 0)
        return;
    const int w = m_viewSize.width();
    // Page 0, the copy of the last picture, jumps to page N, and page N + 1 jumps to page 1.
    // Neither jump is animated, so the picture in sight does not change.
    if (m_currentPageIndex == 0)
        setContentOffset(qreal(n) * w, false);
    else if (m_currentPageIndex == n + 1)
        setContentOffset(w, false);
}

void EScrollerView::stopGlide()
{
    if (m_settle)
        m_settle->cancel();
    m_settle = nullptr;
}

void EScrollerView::glideTo(qreal x, bool endsSwipe)
{
    stopGlide();
    const qreal from = m_offset;
    // Each frame sets an interpolated offset. Only a glide started by a release and run to the end
    // calls the wrap jump, so a cancelled glide or setContentOffset(x, true) never wraps.
    m_settle = ViewAnimation::animate(
        this, kSettleMSecs,
        [this, from, x](double t) { setContentOffset(ViewAnimation::lerp(from, x, t), false); },
        [this, endsSwipe](bool finished) {
            m_settle = nullptr;
            if (finished && endsSwipe)
                scrollViewDidEndDecelerating();
        });
}

void EScrollerView::pictureTapped(QPoint posInScrollView)
{
    const int w = m_viewSize.width();
    if (w <= 0 || m_imageArray.isEmpty())
        return;
    // The page under the tap within the content: with w = 320, offset 320 and x = 100 it is page
    // 1. The tag passed to the delegate equals this index.
    const int index = int(qFloor((m_offset + posInScrollView.x()) / w));
    if (index < 0 || index >= m_imageViews.size())
        return;
    if (EScrollerViewDelegate *d = m_delegate.get())
        d->EScrollerViewDidClicked(unsigned(m_imageViews.at(index)->property("tag").toInt()));
}

bool EScrollerView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_scrollView)
        return QWidget::eventFilter(watched, event);
    const int w = m_viewSize.width();
    const int lastPage = int(m_imageArray.size()) - 1;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() != Qt::LeftButton)
            break;
        // A touch during the glide catches the pages where they are.
        const bool wasGliding = isDecelerating();
        stopGlide();
        m_pressed = true;
        m_dragging = wasGliding;
        m_pressPos = me->position().toPoint();
        m_pressOffset = m_offset;
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_pressed || lastPage < 0)
            break;
        auto *me = static_cast<QMouseEvent *>(event);
        const int dx = me->position().toPoint().x() - m_pressPos.x();
        // Moves shorter than kTapSlop points leave the press a tap; once past it, the rest of the
        // gesture is a drag.
        if (!m_dragging && qAbs(dx) < kTapSlop)
            return true;
        m_dragging = true;
        // The offset is kept between page 0 and the trailing copy.
        setContentOffset(qBound(0.0, m_pressOffset - dx, qreal(lastPage) * w), false);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(event);
        if (!m_pressed || me->button() != Qt::LeftButton)
            break;
        m_pressed = false;
        if (!m_dragging) {
            pictureTapped(me->position().toPoint());
            return true;
        }
        m_dragging = false;
        if (lastPage < 0 || w <= 0)
            return true;
        const int dx = me->position().toPoint().x() - m_pressPos.x();
        // A swipe of at least 15% of the width turns exactly one page from where the press
        // started; shorter ones settle on the nearest page. With w = 320, a 60-point left swipe
        // from page 1 targets page 2.
        const int startPage = qRound(m_pressOffset / w);
        int target = qRound(m_offset / w);
        if (dx <= -kTurnShare * w)
            target = startPage + 1;
        else if (dx >= kTurnShare * w)
            target = startPage - 1;
        target = qBound(0, target, lastPage);
        glideTo(qreal(target) * w, true);
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
