#pragma once

#include "WeakDelegate.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>

class ImageView;
class PageControl;
class ViewAnimation;

class EScrollerViewDelegate
{
public:
    virtual ~EScrollerViewDelegate() = default;
    // The index of the tapped page in imageArray(): 1 to N for the N pictures,
    // 0 and N + 1 for the copies at the ends. Optional: the default ignores taps.
    virtual void EScrollerViewDidClicked(unsigned index) { Q_UNUSED(index); }
};

// The endless picture carousel of the merchant and package pages: pages of
// network pictures that the member swipes through, wrapping at both ends, with
// a row of dots below. Each end carries a copy of the picture at the other end,
// so a swipe past the end shows the right picture while it moves and then
// settles on the real page.
class EScrollerView : public QWidget
{
    Q_OBJECT
public:
    EScrollerView(const QRect &frameRect, const QStringList &imageArray, const QStringList &titleArray = {},
                  QWidget *parent = nullptr);
    ~EScrollerView() override;

    EScrollerViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(EScrollerViewDelegate *delegate) { m_delegate = delegate; }

    QRect viewSize() const { return m_viewSize; }
    QStringList imageArray() const { return m_imageArray; }
    QStringList titleArray() const { return m_titleArray; }
    int currentPageIndex() const { return m_currentPageIndex; }
    QWidget *scrollView() const { return m_scrollView; }
    PageControl *pageControl() const { return m_pageControl; }
    QList<ImageView *> imageViews() const { return m_imageViews; }

    qreal contentOffset() const { return m_offset; }
    void setContentOffset(qreal x, bool animated);
    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return !m_settle.isNull(); }

    // Length of the glide that settles a swipe on its page, on the app's clock.
    static constexpr int kSettleMSecs = 300;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void scrollViewDidScroll();
    void scrollViewDidEndDecelerating();
    void glideTo(qreal x, bool endsSwipe);
    void pictureTapped(QPoint posInScrollView);
    void stopGlide();

    QRect m_viewSize;
    QStringList m_imageArray;
    QStringList m_titleArray;
    QWidget *m_scrollView = nullptr;
    QWidget *m_contentView = nullptr;
    PageControl *m_pageControl = nullptr;
    QList<ImageView *> m_imageViews;
    WeakDelegate<EScrollerViewDelegate> m_delegate;
    int m_currentPageIndex = 0;
    qreal m_offset = 0;

    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressPos;
    qreal m_pressOffset = 0;
    QPointer<ViewAnimation> m_settle;
};
