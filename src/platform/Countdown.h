#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class Timer;

// Counts down to a moment on one of the app's clocks and calls back once a
// second, on the second of that moment, and once more at the moment itself,
// where it stops. Every call reads what is left from the clock, never from a
// count of calls: the first call after a stall, a sleep or a busy machine is
// already right, and the calls missed meanwhile are simply not made. Between
// two whole seconds nothing wakes.
//
// Moments the back end names (an activity's start and end) are on the wall
// clock; waits the app times itself (the SMS code's resend wait) on the
// monotonic clock, which a person or a time server setting the date never moves.
class Countdown : public QObject
{
    Q_OBJECT
public:
    enum class On
    {
        WallClock,
        MonotonicClock
    };

    explicit Countdown(On clock, QObject *parent = nullptr);
    ~Countdown() override;

    void setOnTick(std::function<void()> onTick) { m_onTick = std::move(onTick); }

    // Runs to the moment, in milliseconds on this countdown's clock. A moment
    // already past calls back once, at the next turn of the event loop.
    void start(qint64 deadline);
    // Runs to the moment that many milliseconds from now.
    void startFor(qint64 msecs);
    void stop();
    // Moves the moment; a running countdown runs on to the new one.
    void setDeadline(qint64 deadline);
    bool isRunning() const { return m_running; }

    qint64 deadline() const { return m_deadline; }
    // Now on this countdown's clock.
    qint64 now() const;
    // The whole seconds left, counting a second begun as whole: 3 from 2001 to
    // 3000 milliseconds left, 0 only at the deadline and after it.
    qint64 secondsLeft() const;
    static qint64 wholeSecondsIn(qint64 msecs);

private:
    void arm();
    void tick();

    On m_clock;
    qint64 m_deadline = 0;
    bool m_running = false;
    QPointer<Timer> m_timer;
    std::function<void()> m_onTick;
};
