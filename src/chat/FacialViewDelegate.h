#pragma once

#include <QString>

// The face grid's keys; every operation is optional.
class FacialViewDelegate
{
public:
    virtual ~FacialViewDelegate() = default;
    virtual void selectedFacialView(const QString &face) { Q_UNUSED(face) }
    virtual void deleteSelected(const QString &face) { Q_UNUSED(face) }
    virtual void sendFace() {}
};
