#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

class Timer;

// A view animation on the app's Clock: step(t) runs with t rising from 0 to 1
// over the duration (ease-in-ease-out), then done(true). Cancelling or
// destroying the context ends it with done(false), as an interrupted animation.
class ViewAnimation : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFrameMs = 16;

    static ViewAnimation *animate(QObject *context, qint64 durationMs, std::function<void(double)> step,
                                  std::function<void(bool finished)> done = {});
    void cancel();
    bool isRunning() const { return m_running; }

    static double easeInOut(double t);

    // A view's alpha (0 transparent, 1 opaque), kept on the view itself.
    static void setAlpha(QWidget *view, double alpha);
    static double alpha(const QWidget *view);
    // Animates the alpha to the target; done(finished) as for animate().
    static ViewAnimation *fade(QWidget *view, double to, qint64 durationMs,
                               std::function<void(bool finished)> done = {});
    // Fades the view out and takes it off its superview for good.
    static ViewAnimation *fadeOutAndRemove(QWidget *view, qint64 durationMs);
    static double lerp(double from, double to, double t) { return from + (to - from) * t; }

private:
    explicit ViewAnimation(QObject *context);
    void tick();
    void finish(bool finished);

    qint64 m_start = 0;
    qint64 m_duration = 0;
    bool m_running = false;
    Timer *m_timer = nullptr;
    std::function<void(double)> m_step;
    std::function<void(bool)> m_done;
};
