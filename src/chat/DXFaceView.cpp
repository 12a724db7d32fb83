/*
 * Wraps the face grid and turns its face, delete and send keys into calls on the delegate.
 */
#include "DXFaceView.h"

#include "FacialView.h"

DXFaceView::DXFaceView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("faceView"));
    setGeometry(frame);
    m_facialView = new FacialView(QRect(5, 5, width() - 10, height() - 10), this);
    m_facialView->loadFacialView(1, QSize(30, 30));
    m_facialView->setDelegate(this);
}

bool DXFaceView::stringIsFace(const QString &string) const
{
    return m_facialView->faces().contains(string);
}

void DXFaceView::selectedFacialView(const QString &face)
{
    if (DXFaceDelegate *d = m_delegate.get())
        d->selectedFacialView(face, false);
}

// The deleted face is not passed on; the toolbar gets an empty face with isDelete set and works
// out itself what to remove.
void DXFaceView::deleteSelected(const QString &)
{
    if (DXFaceDelegate *d = m_delegate.get())
        d->selectedFacialView(QString(), true);
}

void DXFaceView::sendFace()
{
    if (DXFaceDelegate *d = m_delegate.get())
        d->sendFace();
}
