#pragma once

#include <QString>

// The keyboards the person has switched on, as far as screens care: the
// language of the first one ("en-US", "zh-Hans", ...). Tests set it.
class InputModes
{
public:
    InputModes() = delete;

    // The language of the first active keyboard: the input method's locale
    // unless a test has set one.
    static QString primaryLanguage();
    // An empty text returns to the input method's locale.
    static void setPrimaryLanguage(const QString &language);
};
