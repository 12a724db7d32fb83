/*
 * Disables a control, and the enabled tap recognisers on it, while a request it sent is answered.
 * One State is shared by the success and failure callbacks. The first answer decides: an accepted
 * one keeps the control taken unless the mode or giveBack() says otherwise, and anything else
 * releases it, but no sooner than the double-click interval after the tap. Release happens at most
 * once and re-enables only what take() turned off.
 */
#include "OneTap.h"

#include "net/Envelope.h"
#include "platform/Clock.h"
#include "platform/GestureRecognizer.h"
#include "platform/MainQueue.h"

#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>

struct OneTap::State
{
    QPointer<QWidget> control;
    bool controlWasEnabled = false;
    // The tap recognisers that made the control a "button", turned off with it.
    QList<QPointer<GestureRecognizer>> recognisers;
    AfterAccepted after = AfterAccepted::StaysTaken;
    qint64 takenAt = 0;
    bool answered = false;
    bool givenBack = false;
    // The screen wants the control back whatever the answer says.
    bool giveBackWhenAnswered = false;

    State() = default;
    State(const State &) = delete;
    State &operator=(const State &) = delete;
    // A request dropped unanswered (with the app) leaves nothing taken.
    ~State()
    {
        // Dropped before any answer, the State releases at once; after an answer, releasing is
        // left to answered(), so a kept control stays off.
        if (!answered)
            release();
    }

    void release()
    {
        if (givenBack)
            return;
        givenBack = true;
        if (control && controlWasEnabled)
            control->setEnabled(true);
        for (const QPointer<GestureRecognizer> &g : recognisers)
            if (g)
                g->setEnabled(true);
        recognisers.clear();
    }
};

OneTap OneTap::take(QWidget *control, AfterAccepted after)
{
    auto state = std::make_shared<State>();
    state->control = control;
    state->after = after;
    state->takenAt = Clock::monotonicMSecs();
    if (control) {
        state->controlWasEnabled = control->isEnabled();
        control->setEnabled(false);
        // Only direct-child recognisers attached to this control and enabled at the tap are turned
        // off and remembered, so ones the screen had already disabled stay off.
        const auto recognisers = control->findChildren<GestureRecognizer *>(Qt::FindDirectChildrenOnly);
        for (GestureRecognizer *g : recognisers) {
            if (g->view() != control || !g->isEnabled())
                continue;
            g->setEnabled(false);
            state->recognisers.append(g);
        }
    }
    return OneTap(std::move(state));
}

void OneTap::answered(const std::shared_ptr<State> &state, bool accepted)
{
    if (state->answered)
        return;
    state->answered = true;
    if (accepted && state->after == AfterAccepted::StaysTaken && !state->giveBackWhenAnswered)
        return;
    const qint64 doubleTap = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // For example, taken at 1000 ms with a 400 ms interval, an answer at 1100 ms waits 300 ms
    // before releasing.
    const qint64 wait = state->takenAt + doubleTap - Clock::monotonicMSecs();
    if (wait <= 0 || !state->control) {
        state->release();
        return;
    }
    // The lambda holds the State, keeping it alive until the delayed release.
    MainQueue::after(wait, state->control, [state] { state->release(); });
}

BVNetwokAPI::Success OneTap::success(BVNetwokAPI::Success handled) const
{
    return [state = m_state, handled = std::move(handled)](const QVariant &answer) {
        // The screen's handler runs before answered(), so a giveBack() from inside it only sets
        // the flag that answered() then honours.
        if (handled)
            handled(answer);
        answered(state, Envelope(answer).ok());
    };
}

BVNetwokAPI::Failure OneTap::failure(BVNetwokAPI::Failure handled) const
{
    return [state = m_state, handled = std::move(handled)](const NetworkError &error) {
        if (handled)
            handled(error);
        answered(state, false);
    };
}

void OneTap::giveBack() const
{
    // Never while the request is on its way: its answer gives the control back.
    if (!m_state->answered)
        m_state->giveBackWhenAnswered = true;
    else
        m_state->release();
}
