/*
 * Shows an alert with an empty title, the text and OK.
 */
#include "ShowUntitledAlert.h"

#include "platform/AlertView.h"

AlertView *ShowUntitledAlert(const QString &text)
{
    return AlertView::show(QString(), text, QStringLiteral("OK"));
}
