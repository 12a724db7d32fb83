/*
 * A single process-wide instance that passes plain text to and from Qt's clipboard, doing nothing
 * or returning empty text when no clipboard exists.
 */
#include "Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>

Pasteboard &Pasteboard::generalPasteboard()
{
    static Pasteboard board;
    return board;
}

void Pasteboard::setString(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

QString Pasteboard::string() const
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}
