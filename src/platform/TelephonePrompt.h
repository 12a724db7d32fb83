#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// The phone's call prompt ("telprompt:"): the system asks before it dials.
// A desktop has no telephone, so agreeing records the call (and hands a "tel:"
// address to the desktop, where a softphone may take it) instead of dialling.
class TelephonePrompt
{
public:
    // A number made of dial characters only (digits, "+", "-", "*", "#", ",",
    // ";", blanks between them ignored) with at least one digit.
    static bool isDialable(const QString &number);
    // The prompt's address for such a number, else an invalid URL.
    static QUrl promptUrl(const QString &number);
    // Shows the prompt for a "telprompt:" address of a dialable number; false
    // (and nothing shown) for anything else.
    static bool open(const QUrl &url);
    // Numbers the member agreed to call in this run, oldest first.
    static QStringList calls();
    // When off (tests), agreeing only records the call.
    static void setHandsToDesktop(bool hands);

private:
    static QString normalised(const QString &number);
};
