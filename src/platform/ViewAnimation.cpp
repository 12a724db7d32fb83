/*
 * Runs frame-by-frame animations from a repeating Timer on the app's clock. animate() records the
 * start on the monotonic clock and calls step(0) at once. Each tick maps the elapsed time through
 * a cosine ease to step(t) until t reaches 1, when step(1) and then done(true) run. finish() stops
 * the timer and deletes the animation later, so no caller should use the pointer after done. A
 * view's alpha is stored as a property on the widget and applied through an opacity effect, which
 * is removed at full opacity.
 */
#include "ViewAnimation.h"

#include "Clock.h"
#include "Timer.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>
#include <cmath>

ViewAnimation::ViewAnimation(QObject *context) : QObject(context) {}

double ViewAnimation::easeInOut(double t)
{
    t = qBound(0.0, t, 1.0);
    // At t=0.25 this gives 0.5 - cos(π/4)/2 ≈ 0.146; at t=0.5 it gives 0.5.
    return 0.5 - std::cos(t * M_PI) / 2.0;
}

ViewAnimation *ViewAnimation::animate(QObject *context, qint64 durationMs, std::function<void(double)> step,
                                      std::function<void(bool)> done)
{
    auto *a = new ViewAnimation(context);
    a->m_step = std::move(step);
    a->m_done = std::move(done);
    a->m_start = Clock::monotonicMSecs();
    a->m_duration = qMax<qint64>(0, durationMs);
    a->m_running = true;
    if (a->m_step)
        a->m_step(0.0);
    a->m_timer =
        Timer::scheduled(qMin<qint64>(kFrameMs, qMax<qint64>(1, a->m_duration)), true, a, [a] { a->tick(); });
    return a;
}

void ViewAnimation::tick()
{
    const qint64 elapsed = Clock::monotonicMSecs() - m_start;
    // A zero duration gives t=1 at the first tick, so step(1) and done(true) follow at once.
    const double t = m_duration > 0 ? double(elapsed) / double(m_duration) : 1.0;
    if (t >= 1.0) {
        if (m_step)
            m_step(1.0);
        finish(true);
        return;
    }
    if (m_step)
        m_step(easeInOut(t));
}

void ViewAnimation::cancel()
{
    if (m_running)
        finish(false);
}

void ViewAnimation::finish(bool finished)
{
    m_running = false;
    m_timer->stop();
    // done is moved out before it runs, and m_running is already false, so a later cancel() calls
    // nothing.
    auto done = std::move(m_done);
    deleteLater();
    if (done)
        done(finished);
}

void ViewAnimation::setAlpha(QWidget *view, double alpha)
{
    if (!view)
        return;
    alpha = qBound(0.0, alpha, 1.0);
    view->setProperty("korvelAlpha", alpha);
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(view->graphicsEffect());
    // At full opacity the effect is removed, so the widget paints without one.
    if (alpha >= 1.0) {
        if (effect)
            view->setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(view);
        view->setGraphicsEffect(effect);
    }
    effect->setOpacity(alpha);
}

double ViewAnimation::alpha(const QWidget *view)
{
    // A widget never given an alpha counts as opaque.
    const QVariant v = view ? view->property("korvelAlpha") : QVariant();
    return v.isValid() ? v.toDouble() : 1.0;
}

ViewAnimation *ViewAnimation::fade(QWidget *view, double to, qint64 durationMs,
                                   std::function<void(bool)> done)
{
    // The fade starts from the stored alpha, not from any effect set elsewhere.
    const double from = alpha(view);
    QPointer<QWidget> target(view);
    return animate(
        view, durationMs,
        [target, from, to](double t) {
            if (target)
                setAlpha(target, lerp(from, to, t));
        },
        std::move(done));
}

ViewAnimation *ViewAnimation::fadeOutAndRemove(QWidget *view, qint64 durationMs)
{
    // Also runs when the fade is cancelled, so the view is removed either way.
    return fade(view, 0.0, durationMs, [view](bool) {
        view->hide();
        view->setParent(nullptr);
        view->deleteLater();
    });
}
