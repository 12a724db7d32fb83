/*
 * Tracks the overlay widgets one screen opened, through QPointer, so overlays deleted elsewhere
 * drop out on their own. closeAll hides and deleteLaters each live overlay. It runs when the
 * screen's view loses its parent widget, and again when this object is destroyed along with the
 * screen.
 */
#include "ScreenOverlays.h"

#include "platform/ViewController.h"

#include <QEvent>

ScreenOverlays::ScreenOverlays(ViewController *screen) : QObject(screen)
{
    m_view = screen->view();
    m_view->installEventFilter(this);
}

ScreenOverlays::~ScreenOverlays()
{
    closeAll();
}

void ScreenOverlays::add(QWidget *overlay)
{
    if (!overlay)
        return;
    // Overlays keep above the screens when the window lays its children out.
    overlay->setProperty("korvelOverlay", true);
    m_overlays.append(overlay);
}

void ScreenOverlays::closeAll()
{
    // The list is copied and cleared before hiding anything, so an add or closeAll reached while
    // an overlay hides works on a fresh list.
    const QList<QPointer<QWidget>> overlays = m_overlays;
    m_overlays.clear();
    for (const QPointer<QWidget> &overlay : overlays) {
        if (!overlay)
            continue;
        overlay->hide();
        overlay->deleteLater();
    }
}

QList<QWidget *> ScreenOverlays::overlays() const
{
    QList<QWidget *> out;
    for (const QPointer<QWidget> &overlay : m_overlays)
        if (overlay)
            out.append(overlay);
    return out;
}

bool ScreenOverlays::eventFilter(QObject *watched, QEvent *event)
{
    // A screen taken out of its stack loses its view's parent.
    if (watched == m_view && event->type() == QEvent::ParentChange && !m_view->parentWidget())
        closeAll();
    return QObject::eventFilter(watched, event);
}
