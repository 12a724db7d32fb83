#include "Window.h"

#include "Composition.h"
#include "Device.h"
#include "DragScroll.h"
#include "KeyFocus.h"
#include "LabelFit.h"
#include "MainQueue.h"
#include "PhoneStyle.h"
#include "TransitionGuard.h"
#include "ViewController.h"

#include <QApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QWindow>
#include <utility>

namespace {
Window *&instance()
{
    static Window *w = nullptr;
    return w;
}

const char *const kPanelProperty = "korvelPanel";

// The watched panels, last shown last: of two shown in one layer, the later is in front.
QList<QPointer<QWidget>> &panels()
{
    static QList<QPointer<QWidget>> list;
    return list;
}

// Sees a watched panel shown or hidden by its own show() or hide(), wherever it
// lies, so no panel's code has to say so. A panel that shows or hides with the
// screen around it is part of that screen's change, which says so itself.
class PanelWatch : public QObject
{
public:
    explicit PanelWatch(QObject *parent) : QObject(parent) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The event's type first: this sees every event of the application.
        const QEvent::Type type = event->type();
        if ((type != QEvent::ShowToParent && type != QEvent::Hide) || !watched->isWidgetType())
            return false;
        auto *panel = static_cast<QWidget *>(watched);
        // A hide of its own leaves it hidden; one of an ancestor's does not.
        if (type == QEvent::Hide && (event->spontaneous() || !panel->isHidden()))
            return false;
        if (!panel->property(kPanelProperty).toBool() || !Window::exists() ||
            panel->window() != &Window::shared())
            return false;
        if (type == QEvent::ShowToParent) {
            if (!panel->isVisible())
                return false;
            panels().removeAll(panel);
            panels().append(panel);
        }
        Window::frontChanged();
        return false;
    }
};
} // namespace

Window::Window() : m_statusColor(29, 194, 117)
{
    setObjectName("window");
    setWindowTitle(QStringLiteral("Korvel"));
    setFixedSize(Device::screenSize());
    setAttribute(Qt::WA_StyledBackground, false);
    // Every scrolling area of the window follows a drag and the wheel and
    // shows a phone's indicator over its content, and no label cuts its text
    // through a character.
    DragScroll::install();
    LabelFit::install();
    PhoneStyle::install();
    // A press commits the word being composed before the control under it acts.
    // Installed before the guard, which sees a press first: a swallowed press commits nothing.
    Composition::install();
    // A screen that has just appeared takes no stray tap; a new window has none yet.
    TransitionGuard::install();
    TransitionGuard::reset();
    // Keys reach only what is in front, and buttons take no focus from a tap.
    KeyFocus::install();
    new PanelWatch(this);
}

Window::~Window()
{
    for (const auto &m : m_modals)
        if (m)
            m->dispose();
    if (m_root)
        m_root->dispose();
    TransitionGuard::reset();
}

Window &Window::shared()
{
    if (!instance())
        instance() = new Window;
    return *instance();
}

bool Window::exists()
{
    return instance() != nullptr;
}

void Window::destroy()
{
    delete instance();
    instance() = nullptr;
}

QRect Window::contentRect() const
{
    return QRect(0, kStatusBarHeight, width(), height() - kStatusBarHeight);
}

void Window::setRootViewController(ViewController *vc)
{
    if (vc == m_root)
        return;
    ViewController *old = m_root;
    if (old)
        old->beginAppearance(false, false);
    if (vc) {
        QWidget *v = vc->view();
        v->setParent(this);
        v->setGeometry(contentRect());
        v->show();
        if (isVisible())
            vc->beginAppearance(true, false);
    }
    m_root = vc;
    if (old) {
        old->endAppearance(false);
        old->dispose();
    }
    if (vc && isVisible())
        vc->endAppearance(false);
    layoutChildren();
    // A new root (home after the login, a tab) is a new screen under the finger too.
    frontChanged();
}

void Window::makeKeyAndVisible()
{
    show();
    if (QWindow *handle = windowHandle()) {
        if (handle->isExposed() && !m_firstFramePainted)
            runFirstFrameWork();
        handle->removeEventFilter(this);
        handle->installEventFilter(this);
    }
    if (m_root && !m_root->isVisible()) {
        m_root->beginAppearance(true, false);
        m_root->endAppearance(false);
    }
}

void Window::presentModal(ViewController *presenter, ViewController *vc, bool animated)
{
    Q_UNUSED(presenter);
    QWidget *v = vc->view();
    v->setParent(this);
    v->setGeometry(contentRect());
    vc->beginAppearance(true, animated);
    v->show();
    m_modals.append(vc);
    layoutChildren();
    vc->endAppearance(animated);
    frontChanged();
}

void Window::dismissModal(ViewController *vc, bool animated)
{
    if (!vc)
        return;
    vc->beginAppearance(false, animated);
    m_modals.removeAll(vc);
    vc->endAppearance(animated);
    vc->dispose();
    layoutChildren();
    frontChanged();
}

QList<ViewController *> Window::modalStack() const
{
    QList<ViewController *> out;
    for (const auto &m : m_modals)
        if (m)
            out.append(m);
    return out;
}

ViewController *Window::topViewController() const
{
    const auto modals = modalStack();
    return modals.isEmpty() ? m_root.data() : modals.last();
}

void Window::setStatusBarColor(const QColor &color)
{
    m_statusColor = color;
    update();
}

void Window::setStatusBarLightContent(bool light)
{
    m_lightStatus = light;
    update();
}

void Window::addOverlay(QWidget *overlay)
{
    // Showing it below is the front change.
    watchPanel(overlay);
    overlay->setParent(this);
    overlay->show();
    overlay->raise();
}

void Window::watchPanel(QWidget *panel)
{
    if (!panel || isWatchedPanel(panel))
        return;
    panel->setProperty(kPanelProperty, true);
    panels().append(panel);
}

bool Window::isWatchedPanel(const QObject *object)
{
    return object && object->property(kPanelProperty).toBool();
}

bool Window::isLayer(const QWidget *child) const
{
    if (m_root && m_root->isViewLoaded() && m_root->view() == child)
        return true;
    for (const auto &m : m_modals)
        if (m && m->isViewLoaded() && m->view() == child)
            return true;
    return isWatchedPanel(child);
}

QWidget *Window::frontWidget() const
{
    // The window's children are stacked in their order: the topmost layer shown is in front.
    QWidget *layer = nullptr;
    const QObjectList &kids = children();
    for (auto it = kids.crbegin(); it != kids.crend() && !layer; ++it) {
        if (!(*it)->isWidgetType())
            continue;
        auto *child = static_cast<QWidget *>(*it);
        if (!child->isHidden() && isLayer(child))
            layer = child;
    }
    if (!layer)
        return nullptr;
    // A panel shown over a screen of that layer (the share panel, a pop-up list) is in front of it.
    QWidget *front = layer;
    panels().removeAll(nullptr);
    for (const QPointer<QWidget> &panel : std::as_const(panels()))
        if (panel != layer && layer->isAncestorOf(panel) && panel->isVisibleTo(layer))
            front = panel;
    return front;
}

bool Window::isInFront(const QWidget *w) const
{
    const QWidget *front = frontWidget();
    return front && w && (w == front || (front->isAncestorOf(w) && w->isVisibleTo(front)));
}

void Window::frontChanged()
{
    if (!exists())
        return;
    TransitionGuard::begin();
    KeyFocus::frontChanged();
}

void Window::layoutChildren()
{
    // Stacking order: root, then modals in order, then overlays (which raise themselves).
    if (m_root && m_root->isViewLoaded())
        m_root->view()->setGeometry(contentRect());
    for (const auto &m : m_modals)
        if (m && m->isViewLoaded()) {
            m->view()->setGeometry(contentRect());
            m->view()->raise();
        }
    for (QObject *child : children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && w->property("korvelOverlay").toBool())
            w->raise();
    }
}

void Window::resizeEvent(QResizeEvent *)
{
    layoutChildren();
}

void Window::afterFirstFrame(QObject *context, std::function<void()> fn)
{
    m_firstFrameWork.append({context, std::move(fn)});
    if (m_firstFramePainted) {
        runFirstFrameWork();
        return;
    }
    if (!m_firstFrameWaitArmed) {
        m_firstFrameWaitArmed = true;
        MainQueue::after(1000, this, [this] { runFirstFrameWork(); });
    }
}

void Window::runFirstFrameWork()
{
    m_firstFramePainted = true;
    const auto work = std::exchange(m_firstFrameWork, {});
    for (const auto &[context, fn] : work) {
        // Queued: the frame is put on screen before any of it runs.
        if (context)
            MainQueue::async(context, fn);
    }
}

bool Window::eventFilter(QObject *watched, QEvent *event)
{
    // The platform window paints the whole first frame while it handles its
    // first expose; work queued from here runs once that is done.
    if (event->type() == QEvent::Expose && watched == windowHandle() && !m_firstFramePainted)
        runFirstFrameWork();
    return QWidget::eventFilter(watched, event);
}

void Window::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QRect strip(0, 0, width(), kStatusBarHeight);
    p.fillRect(strip, m_statusColor);
    p.setPen(m_lightStatus ? Qt::white : Qt::black);
    QFont f = font();
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.drawText(strip.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("●●●●● Korvel"));
    p.drawText(strip, Qt::AlignCenter, QStringLiteral("9:41"));
    p.drawText(strip.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("100%"));
}
