#pragma once

#include <QString>

// What the face keyboard tells the input toolbar: a face (or the delete key,
// with an empty face) and the send key.
class DXFaceDelegate
{
public:
    virtual ~DXFaceDelegate() = default;
    virtual void selectedFacialView(const QString &face, bool isDelete) = 0;
    virtual void sendFace() = 0;
};
