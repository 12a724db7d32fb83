/*
 * Runs a callback after an interval, once or repeatedly. Each start picks one source: the virtual
 * clock's queue when Clock::isVirtual() holds, otherwise a precise QTimer created on the first
 * real start. start() always stops first, so restarting drops any pending shot. fire() runs the
 * callback and then emits timeout().
 */
#include "Timer.h"

#include "Clock.h"

Timer::Timer(QObject *parent) : QObject(parent) {}

Timer::~Timer()
{
    stop();
}

Timer *Timer::scheduled(qint64 msecs, bool repeats, QObject *parent, std::function<void()> fn)
{
    auto *t = new Timer(parent);
    t->setCallback(std::move(fn));
    t->start(msecs, repeats);
    return t;
}

void Timer::start(qint64 msecs, bool repeats)
{
    m_interval = msecs;
    m_repeats = repeats;
    start();
}

void Timer::start()
{
    // Clears any pending virtual entry and the real timer, so a restart never fires twice.
    stop();
    m_active = true;
    if (Clock::isVirtual()) {
        armVirtual();
        return;
    }
    if (!m_realTimer) {
        m_realTimer = new QTimer(this);
        m_realTimer->setTimerType(Qt::PreciseTimer);
        connect(m_realTimer, &QTimer::timeout, this, &Timer::fire);
    }
    m_realTimer->setSingleShot(!m_repeats);
    m_realTimer->start(std::chrono::milliseconds(m_interval));
}

void Timer::armVirtual()
{
    // A repeating timer re-arms before the callback runs, so stop() in the callback cancels the
    // new entry; the id is cleared first because the old entry is spent.
    m_virtualId = Clock::scheduleVirtual(m_interval, this, true, [this] {
        m_virtualId = 0;
        if (m_repeats)
            armVirtual();
        fire();
    });
}

void Timer::stop()
{
    m_active = false;
    if (m_virtualId) {
        Clock::cancelVirtual(m_virtualId);
        m_virtualId = 0;
    }
    if (m_realTimer)
        m_realTimer->stop();
}

void Timer::fire()
{
    // A one-shot is marked inactive before the callback, so the callback sees isActive() false and
    // may start it again.
    if (!m_repeats) {
        m_active = false;
        if (m_virtualId) {
            Clock::cancelVirtual(m_virtualId);
            m_virtualId = 0;
        }
    }
    // The callback may delete this timer; take copies first.
    QPointer<Timer> guard(this);
    auto fn = m_callback;
    if (fn)
        fn();
    if (guard)
        Q_EMIT guard->timeout();
}
