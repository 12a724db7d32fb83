#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <functional>

class Timer;

// Recognises a tap, a horizontal/vertical drag or a long press anywhere inside a
// view, the way a phone does it: touches that land on the view's children are
// watched too. A drag begins once the touch has moved a few points; from then on
// the touch belongs to the recogniser (the control under it does not get its
// release) when cancelsTouchesInView is on. A tap ends on release without such a
// move. A long press begins when the touch has stayed put for the minimum press
// duration (on the app's Clock), then follows the finger until it lifts.
class GestureRecognizer : public QObject
{
    Q_OBJECT
public:
    enum class Kind
    {
        Tap,
        Pan,
        LongPress
    };
    enum class State
    {
        Possible,
        Began,
        Changed,
        Ended,
        Cancelled,
        Failed
    };
    // Points a touch must travel before a drag begins.
    static constexpr int kPanSlop = 8;
    static constexpr qint64 kDefaultPressDuration = 500;

    GestureRecognizer(Kind kind, QWidget *view, std::function<void(GestureRecognizer *)> action);
    ~GestureRecognizer() override;

    Kind kind() const { return m_kind; }
    State state() const { return m_state; }
    QWidget *view() const { return m_view; }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool cancelsTouchesInView() const { return m_cancelsTouches; }
    void setCancelsTouchesInView(bool cancels) { m_cancelsTouches = cancels; }
    qint64 minimumPressDuration() const { return m_pressDuration; }
    void setMinimumPressDuration(qint64 msecs) { m_pressDuration = msecs; }
    // A drag that only begins sideways: a touch that first moves more up or down
    // than sideways is left to the views under it (a list scrolls).
    bool beginsOnlySideways() const { return m_sidewaysOnly; }
    void setBeginsOnlySideways(bool sideways) { m_sidewaysOnly = sideways; }

    // Delegate questions: may the gesture begin at this point (in the view), and
    // may it see a touch that lands on this widget.
    void setShouldBegin(std::function<bool(GestureRecognizer *, QPointF)> fn)
    {
        m_shouldBegin = std::move(fn);
    }
    void setShouldReceiveTouch(std::function<bool(GestureRecognizer *, QWidget *)> fn)
    {
        m_shouldReceive = std::move(fn);
    }

    // The touch point in the given view's coordinates (the recogniser's view when null).
    QPointF locationInView(QWidget *view = nullptr) const;
    // Movement since the drag began or since the last setTranslation.
    QPointF translationInView() const;
    void setTranslation(const QPointF &translation);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A mouse event of the touch under way, as its widget gets it.
    bool follow(QWidget *widget, QEvent *event);
    // The same from the window, once the widget that took the press has left the screen.
    bool followOnTheWindow(QObject *window, QEvent *event);
    void setState(State state);
    void reset();
    void cancelTouch();
    void pressHeld();
    QPointF toView(const QPointF &global) const;

    Kind m_kind;
    QPointer<QWidget> m_view;
    std::function<void(GestureRecognizer *)> m_action;
    std::function<bool(GestureRecognizer *, QPointF)> m_shouldBegin;
    std::function<bool(GestureRecognizer *, QWidget *)> m_shouldReceive;
    State m_state = State::Possible;
    bool m_enabled = true;
    bool m_cancelsTouches = true;
    bool m_sidewaysOnly = false;
    bool m_tracking = false;
    QPointer<QWidget> m_touchTarget;
    QPointF m_startGlobal;
    QPointF m_lastGlobal;
    QPointF m_translationBase;
    qint64 m_pressDuration = kDefaultPressDuration;
    QPointer<Timer> m_pressTimer;
};
