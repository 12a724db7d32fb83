#pragma once

#include "PresentObj.h"

#include <QString>

// What the gift picker tells the screen that opened it. Both calls are
// optional: a delegate overrides the ones it cares about.
class GiftsViewDelegate
{
public:
    virtual ~GiftsViewDelegate() = 0;

    // The member picked a gift (again, when the same gift is tapped twice).
    virtual void giveGiftToSomebody(const PresentObj &gift) { Q_UNUSED(gift); }
    // The member asked to give the picked gift; the delegate confirms with the
    // member and sends it. memberId is null when the opener set no receiver id.
    virtual void showAlertView(const QString &message, const QString &userName, int buttonCount,
                               const QString &memberId, int alertTag)
    {
        Q_UNUSED(message);
        Q_UNUSED(userName);
        Q_UNUSED(buttonCount);
        Q_UNUSED(memberId);
        Q_UNUSED(alertTag);
    }
};

inline GiftsViewDelegate::~GiftsViewDelegate() = default;
