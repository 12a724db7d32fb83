#include "Countdown.h"

#include "Clock.h"
#include "Timer.h"

Countdown::Countdown(On clock, QObject *parent) : QObject(parent), m_clock(clock) {}

Countdown::~Countdown() = default;

qint64 Countdown::now() const
{
    return m_clock == On::WallClock ? Clock::currentMSecsSinceEpoch() : Clock::monotonicMSecs();
}

void Countdown::start(qint64 deadline)
{
    m_deadline = deadline;
    m_running = true;
    arm();
}

void Countdown::startFor(qint64 msecs)
{
    start(now() + msecs);
}

void Countdown::stop()
{
    m_running = false;
    if (m_timer)
        m_timer->stop();
}

void Countdown::setDeadline(qint64 deadline)
{
    m_deadline = deadline;
    if (m_running)
        arm();
}

qint64 Countdown::wholeSecondsIn(qint64 msecs)
{
    return msecs <= 0 ? 0 : (msecs + 999) / 1000;
}

qint64 Countdown::secondsLeft() const
{
    return wholeSecondsIn(m_deadline - now());
}

// The next call comes when the whole seconds left next change: on the second
// of the deadline, not a second after the last call, so a late call (a busy
// machine, a stopped process) puts the next one back on the second.
void Countdown::arm()
{
    if (!m_timer) {
        m_timer = new Timer(this);
        m_timer->setCallback([this] { tick(); });
    }
    const qint64 left = m_deadline - now();
    qint64 wait = 0;
    if (left > 0) {
        wait = left % 1000;
        if (wait == 0)
            wait = 1000;
    }
    m_timer->start(wait, false);
}

void Countdown::tick()
{
    if (!m_running)
        return;
    if (m_deadline - now() <= 0)
        m_running = false;
    else
        arm();
    // The call may stop, restart or delete this countdown: it runs from a copy,
    // and nothing of the countdown is used after it.
    const auto onTick = m_onTick;
    if (onTick)
        onTick();
}
