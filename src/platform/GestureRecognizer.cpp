#include "GestureRecognizer.h"

#include "Timer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

GestureRecognizer::GestureRecognizer(Kind kind, QWidget *view,
                                     std::function<void(GestureRecognizer *)> action)
    : QObject(view), m_kind(kind), m_view(view), m_action(std::move(action))
{
    qApp->installEventFilter(this);
}

GestureRecognizer::~GestureRecognizer()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void GestureRecognizer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled)
        reset();
}

QPointF GestureRecognizer::toView(const QPointF &global) const
{
    return m_view ? QPointF(m_view->mapFromGlobal(global.toPoint())) + (global - global.toPoint()) : global;
}

QPointF GestureRecognizer::locationInView(QWidget *view) const
{
    QWidget *target = view ? view : m_view.data();
    if (!target)
        return m_lastGlobal;
    return QPointF(target->mapFromGlobal(m_lastGlobal.toPoint()));
}

QPointF GestureRecognizer::translationInView() const
{
    return m_lastGlobal - m_translationBase;
}

void GestureRecognizer::setTranslation(const QPointF &translation)
{
    m_translationBase = m_lastGlobal - translation;
}

void GestureRecognizer::setState(State state)
{
    m_state = state;
    if (m_action)
        m_action(this);
}

void GestureRecognizer::cancelTouch()
{
    if (!m_touchTarget)
        return;
    // The control under the finger loses its touch: a release far outside it
    // ends its press without a click.
    QMouseEvent cancel(QEvent::MouseButtonRelease, QPointF(-100000, -100000), QPointF(-100000, -100000),
                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    const bool tracking = m_tracking;
    m_tracking = false;
    QApplication::sendEvent(m_touchTarget, &cancel);
    m_tracking = tracking;
}

void GestureRecognizer::reset()
{
    if (m_pressTimer)
        m_pressTimer->stop();
    m_tracking = false;
    m_touchTarget = nullptr;
    m_state = State::Possible;
}

bool GestureRecognizer::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    if (watched->isWindowType())
        return followOnTheWindow(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !m_view || !m_enabled || !m_view->isVisible())
        return false;
    return follow(widget, event);
}

bool GestureRecognizer::followOnTheWindow(QObject *window, QEvent *event)
{
    // The widget that took the press has left the screen under the finger (a
    // pane's picture swapped for the live pane as a drag ends): Qt hands the
    // rest of the touch to no widget, so it is followed on the window, and the
    // drag still ends where the finger lifts.
    if (event->type() == QEvent::MouseButtonPress || !m_tracking || !m_view || !m_enabled ||
        !m_view->isVisible() || (m_touchTarget && m_touchTarget->isVisible()) || !m_view->window() ||
        window != static_cast<QObject *>(m_view->window()->windowHandle()))
        return false;
    return follow(m_touchTarget, event);
}

bool GestureRecognizer::follow(QWidget *widget, QEvent *event)
{
    const QEvent::Type type = event->type();
    auto *me = static_cast<QMouseEvent *>(event);
    const QPointF global = me->globalPosition();

    if (type == QEvent::MouseButtonPress) {
        if (me->button() != Qt::LeftButton)
            return false;
        // The same press travelling up to the parents of the widget that ignored it.
        if (m_tracking && m_touchTarget && widget->isAncestorOf(m_touchTarget) && global == m_startGlobal)
            return false;
        // A new touch starts afresh, whatever became of the last one.
        reset();
        if (widget != m_view && !m_view->isAncestorOf(widget))
            return false;
        if (m_shouldReceive && !m_shouldReceive(this, widget))
            return false;
        m_startGlobal = m_lastGlobal = global;
        if (m_shouldBegin && !m_shouldBegin(this, toView(global)))
            return false;
        m_tracking = true;
        m_touchTarget = widget;
        m_state = State::Possible;
        if (m_kind == Kind::LongPress) {
            if (!m_pressTimer) {
                m_pressTimer = new Timer(this);
                m_pressTimer->setCallback([this] { pressHeld(); });
            }
            m_pressTimer->start(m_pressDuration, false);
        }
        return false;
    }
    if (!m_tracking || widget != m_touchTarget)
        return false;

    m_lastGlobal = global;
    // The action may end this recogniser (its view goes away): nothing is read after it.
    const bool cancels = m_cancelsTouches;
    QPointer<GestureRecognizer> self(this);
    if (type == QEvent::MouseMove) {
        if (m_kind == Kind::Pan) {
            if (m_state == State::Possible) {
                const QPointF moved = global - m_startGlobal;
                if (moved.manhattanLength() < kPanSlop)
                    return false;
                if (m_sidewaysOnly && qAbs(moved.y()) > qAbs(moved.x())) {
                    m_state = State::Failed;
                    m_tracking = false;
                    return false;
                }
                m_translationBase = m_startGlobal;
                if (cancels)
                    cancelTouch();
                setState(State::Began);
                return cancels;
            }
            setState(State::Changed);
            return cancels;
        }
        if (m_kind == Kind::LongPress && m_state != State::Possible) {
            setState(State::Changed);
            return cancels;
        }
        // A tap, or a press not yet held long enough, that wanders is neither.
        if ((global - m_startGlobal).manhattanLength() >= kPanSlop) {
            if (m_pressTimer)
                m_pressTimer->stop();
            m_state = State::Failed;
            m_tracking = false;
        }
        return false;
    }

    // Release.
    const bool wasPanning = (m_kind == Kind::Pan || m_kind == Kind::LongPress) &&
                            (m_state == State::Began || m_state == State::Changed);
    if (wasPanning) {
        setState(State::Ended);
        if (self)
            reset();
        return cancels;
    }
    if (m_kind == Kind::Tap && m_state == State::Possible) {
        if (cancels)
            cancelTouch();
        setState(State::Ended);
        if (self)
            reset();
        return cancels;
    }
    reset();
    return false;
}

void GestureRecognizer::pressHeld()
{
    if (!m_tracking || m_state != State::Possible || !m_enabled)
        return;
    // From here the touch is the long press's: the control under it gets no click.
    if (m_cancelsTouches)
        cancelTouch();
    setState(State::Began);
}
