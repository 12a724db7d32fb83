/*
 * A QObject timer on the app's Clock, driven either by the virtual clock or by a child QTimer. It
 * keeps a std::function callback and also emits timeout(); scheduled() creates it, sets the
 * callback and starts it in one call.
 */
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// A one-shot or repeating timer on the app's Clock. Destroying the timer stops it.
class Timer : public QObject
{
    Q_OBJECT
public:
    explicit Timer(QObject *parent = nullptr);
    ~Timer() override;

    // Only stores the value; a real timer that is already running keeps the interval it started
    // with.
    void setInterval(qint64 msecs) { m_interval = msecs; }
    qint64 interval() const { return m_interval; }
    void setRepeats(bool repeats) { m_repeats = repeats; }
    bool repeats() const { return m_repeats; }
    void setCallback(std::function<void()> fn) { m_callback = std::move(fn); }

    void start();
    void start(qint64 msecs, bool repeats);
    void stop();
    bool isActive() const { return m_active; }

    static Timer *scheduled(qint64 msecs, bool repeats, QObject *parent, std::function<void()> fn);

Q_SIGNALS:
    void timeout();

private:
    void fire();
    void armVirtual();

    qint64 m_interval = 0;
    bool m_repeats = false;
    bool m_active = false;
    // 0 while no virtual entry is pending.
    int m_virtualId = 0;
    // Created on the first real start, as a child of this timer.
    QTimer *m_realTimer = nullptr;
    std::function<void()> m_callback;
};
