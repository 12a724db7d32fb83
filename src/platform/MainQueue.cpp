/*
 * Posts callbacks to the Qt event loop, either queued for the next pass or delayed by a number of
 * milliseconds. When the Clock is virtual, delayed work goes to its scheduler; otherwise it goes
 * to a single-shot QTimer. The context overloads post to that object instead of the application
 * object.
 */
#include "MainQueue.h"

#include "Clock.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

void MainQueue::async(std::function<void()> fn)
{
    // With a queued connection the function runs on a later pass of the event loop, never inline,
    // even when called from the main thread.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
}

void MainQueue::async(QObject *context, std::function<void()> fn)
{
    QMetaObject::invokeMethod(context, std::move(fn), Qt::QueuedConnection);
}

void MainQueue::after(qint64 msecs, std::function<void()> fn)
{
    if (Clock::isVirtual()) {
        Clock::scheduleVirtual(msecs, nullptr, false, std::move(fn));
        return;
    }
    QTimer::singleShot(std::chrono::milliseconds(msecs), QCoreApplication::instance(), std::move(fn));
}

void MainQueue::after(qint64 msecs, QObject *context, std::function<void()> fn)
{
    if (Clock::isVirtual()) {
        Clock::scheduleVirtual(msecs, context, true, std::move(fn));
        return;
    }
    QTimer::singleShot(std::chrono::milliseconds(msecs), context, std::move(fn));
}
