#pragma once

#include "net/BVNetwokAPI.h"

#include <memory>

class QWidget;

// One tap, one action, for a control whose tap earns or spends coins or money or
// creates something. take() makes the control busy for the life of the
// request its tap sends: from the tap until the answer has been handled it
// takes no tap (nor does a tap recogniser on it), however quickly the person
// taps again and however quickly the back end answers. Then:
// - a refused answer or a failed request gives it back, so the person may try
//   again;
// - an accepted answer keeps it, so a screen that stays open a while never
//   sends the same purchase, comment or post twice; or gives it back where the
//   control now does something else (follow has become unfollow).
// A control given back is live again no sooner than a double tap's interval
// after the tap that took it: the second tap of a double tap is never a second
// action, not even after an answer quicker than the finger.
//
// The screen's own handler runs first, so everything it shows is shown as
// before. On a screen (BVBaseViewController):
//
//     const OneTap tap = OneTap::take(m_payButton);
//     BVNetwokAPI::directPayWithUserID(..., reply(tap, &Self::payDone), ignoreFailure(tap), true);
class OneTap
{
public:
    enum class AfterAccepted
    {
        StaysTaken,
        GivenBack,
    };

    static OneTap take(QWidget *control, AfterAccepted after = AfterAccepted::StaysTaken);

    // The request's callbacks: the screen's own, then the control kept or given back.
    BVNetwokAPI::Success success(BVNetwokAPI::Success handled) const;
    BVNetwokAPI::Failure failure(BVNetwokAPI::Failure handled) const;

    // The control may act again whatever the answer says: from a handler, for
    // an accepted answer the screen could not act on (no order to sign, no
    // member named), it is given back as after a refusal; kept after an
    // accepted answer, it is live at once, the screen having something new for
    // it to send (another quantity is another purchase). Never while the
    // request is on its way.
    void giveBack() const;

private:
    struct State;
    explicit OneTap(std::shared_ptr<State> state) : m_state(std::move(state)) {}
    static void answered(const std::shared_ptr<State> &state, bool accepted);

    std::shared_ptr<State> m_state;
};
