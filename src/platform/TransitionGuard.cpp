#include "TransitionGuard.h"

#include "Clock.h"
#include "Window.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

namespace {

// The moment on the app's monotonic clock the last transition ends; 0 for none.
qint64 &endsAt()
{
    static qint64 at = 0;
    return at;
}

QPointer<TransitionGuard> &installed()
{
    static QPointer<TransitionGuard> guard;
    return guard;
}

} // namespace

TransitionGuard::TransitionGuard() : QObject(qApp)
{
    setObjectName(QStringLiteral("transitionGuard"));
    qApp->installEventFilter(this);
}

void TransitionGuard::install()
{
    if (!installed() && qApp)
        installed() = new TransitionGuard;
}

void TransitionGuard::begin()
{
    if (!Window::exists() || !Window::shared().isVisible())
        return;
    endsAt() = Clock::monotonicMSecs() + kDurationMs;
}

qint64 TransitionGuard::remainingMs()
{
    if (endsAt() == 0)
        return 0;
    // A wall clock set back would hold the window shut for as long; this clock
    // never goes back. Never longer than one transition all the same, should a
    // test switch between the virtual clock and real time meanwhile.
    return qBound<qint64>(0, endsAt() - Clock::monotonicMSecs(), kDurationMs);
}

bool TransitionGuard::isActive()
{
    return remainingMs() > 0;
}

void TransitionGuard::reset()
{
    endsAt() = 0;
    if (TransitionGuard *guard = installed()) {
        guard->m_swallowedButtons = Qt::NoButton;
        guard->m_swallowingTouch = false;
    }
}

bool TransitionGuard::eventFilter(QObject *watched, QEvent *event)
{
    // The event's type first: this sees every event of the application.
    const QEvent::Type type = event->type();
    const bool touchEvent = type == QEvent::TouchBegin || type == QEvent::TouchUpdate ||
                            type == QEvent::TouchEnd || type == QEvent::TouchCancel;
    if (!touchEvent && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    // Only what the platform hands the app's window, before the window hands
    // it to the widget under the finger.
    if (!watched->isWindowType() || !Window::exists() ||
        watched != static_cast<QObject *>(Window::shared().windowHandle()))
        return false;
    return touchEvent ? touch(event) : mouse(event);
}

bool TransitionGuard::mouse(QEvent *event)
{
    auto *e = static_cast<QMouseEvent *>(event);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        // A further button of a touch already swallowed goes with it.
        if (m_swallowedButtons != Qt::NoButton || isActive()) {
            m_swallowedButtons |= e->button();
            return true;
        }
        return false;
    case QEvent::MouseButtonDblClick:
        // A mouse's second click comes as a press and this: a button takes it for a press.
        if ((m_swallowedButtons & e->button()) || isActive()) {
            m_swallowedButtons |= e->button();
            return true;
        }
        return false;
    case QEvent::MouseMove:
        if (m_swallowedButtons == Qt::NoButton)
            return false;
        // A release that never came here (the pointer let go outside the window) ends it.
        m_swallowedButtons &= e->buttons();
        return m_swallowedButtons != Qt::NoButton;
    case QEvent::MouseButtonRelease:
        if (!(m_swallowedButtons & e->button()))
            return false;
        m_swallowedButtons &= ~e->button();
        return true;
    default:
        return false;
    }
}

bool TransitionGuard::touch(QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
        m_swallowingTouch = isActive();
        break;
    case QEvent::TouchUpdate:
        break;
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        if (!m_swallowingTouch)
            return false;
        m_swallowingTouch = false;
        // Taken here, so the platform makes no mouse press of it either.
        event->accept();
        return true;
    default:
        return false;
    }
    if (!m_swallowingTouch)
        return false;
    event->accept();
    return true;
}
