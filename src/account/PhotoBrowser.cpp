/*
 * Shows a list of photo addresses as full-window pages in a horizontal scroll view that sits over
 * the window. open builds the browser, adds it as a window overlay and shows the asked page. An
 * event filter on the content widget turns each press and release into either a tap, which closes
 * the browser, or a swipe, which turns one page. close hides the browser, schedules its deletion
 * and emits closed.
 */
#include "PhotoBrowser.h"

#include "app/Pictures.h"
#include "platform/ImageView.h"
#include "platform/Window.h"

#include <QMouseEvent>

namespace {
// A finger that moves less than this between press and release has tapped.
constexpr int kTapSlop = 10;
} // namespace

PhotoBrowser::PhotoBrowser(const QStringList &addresses) : m_addresses(addresses)
{
    setObjectName("photoViewer");
    setBackgroundColor(Qt::black);
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    const QSize size = Window::shared().size();
    setGeometry(QRect(QPoint(0, 0), size));
    // One window width per photo, so three photos on a 375-wide window give 1125 of content.
    setContentSize(QSize(size.width() * int(addresses.size()), size.height()));
    QImage placeholder = Pictures::pixmap("pelmo", QSize(320, 320)).toImage();
    // A ratio of 2 makes the 320px placeholder draw at 160 logical pixels.
    placeholder.setDevicePixelRatio(2);
    for (int i = 0; i < addresses.size(); ++i) {
        auto *photo = new ImageView;
        photo->setObjectName(QStringLiteral("photoPage%1").arg(i));
        photo->setGeometry(size.width() * i, 0, size.width(), size.height());
        photo->setContentMode(ImageView::ContentMode::AspectFit);
        photo->setImageWithURL(addresses.at(i), placeholder);
        addSubview(photo);
    }
    // The pages sit on the content widget, so presses reach eventFilter through it.
    contentWidget()->installEventFilter(this);
}

PhotoBrowser *PhotoBrowser::open(const QStringList &addresses, int index)
{
    // An empty list makes no browser, and callers get null.
    if (addresses.isEmpty())
        return nullptr;
    auto *browser = new PhotoBrowser(addresses);
    Window::shared().addOverlay(browser);
    browser->showPage(index);
    return browser;
}

void PhotoBrowser::showPage(int page)
{
    // Clamped to the first and last page: with four photos, 7 becomes 3 and -1 becomes 0. The
    // offset is then a whole number of widths.
    m_page = qBound(0, page, int(m_addresses.size()) - 1);
    setContentOffset(QPoint(width() * m_page, 0));
}

void PhotoBrowser::close()
{
    hide();
    deleteLater();
    // The object still lives until the event loop runs the deletion, so closed receivers may still
    // use it.
    Q_EMIT closed();
}

bool PhotoBrowser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == contentWidget()) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_pressAt = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
            // The press is consumed, so the scroll view never drags; pages change only through
            // showPage.
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            const int dx = static_cast<QMouseEvent *>(event)->globalPosition().toPoint().x() - m_pressAt.x();
            // A move under 10px is a tap. A leftward move such as dx = -80 turns to the next page,
            // a rightward one to the previous, and showPage clamps at either end.
            if (qAbs(dx) < kTapSlop)
                close();
            else
                showPage(m_page + (dx < 0 ? 1 : -1));
            return true;
        }
    }
    // Every other event goes through the scroll view's own handling.
    return ScrollView::eventFilter(watched, event);
}
