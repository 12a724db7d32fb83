#pragma once

#include "DXFaceDelegate.h"
#include "FacialViewDelegate.h"
#include "app/WeakDelegate.h"

#include <QWidget>

class FacialView;

// The face keyboard the toolbar slides up: the face grid inset by 5 points,
// passing its keys on to the toolbar.
class DXFaceView : public QWidget, public FacialViewDelegate
{
    Q_OBJECT
public:
    explicit DXFaceView(const QRect &frame, QWidget *parent = nullptr);

    void setDelegate(DXFaceDelegate *delegate) { m_delegate = delegate; }
    FacialView *facialView() const { return m_facialView; }
    bool stringIsFace(const QString &string) const;

    void selectedFacialView(const QString &face) override;
    void deleteSelected(const QString &face) override;
    void sendFace() override;

private:
    FacialView *m_facialView;
    WeakDelegate<DXFaceDelegate> m_delegate;
};
