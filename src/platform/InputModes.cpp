/*
 * Gives the input method's locale as a hyphenated language tag, unless a non-empty override set
 * through setPrimaryLanguage stands in for it.
 */
#include "InputModes.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QLocale>

namespace {
QString &overridden()
{
    static QString language;
    return language;
}
} // namespace

QString InputModes::primaryLanguage()
{
    if (!overridden().isEmpty())
        return overridden();
    const QLocale locale =
        QGuiApplication::inputMethod() ? QGuiApplication::inputMethod()->locale() : QLocale();
    // A name like "en_US" becomes "en-US".
    return locale.name().replace(QLatin1Char('_'), QLatin1Char('-'));
}

void InputModes::setPrimaryLanguage(const QString &language)
{
    overridden() = language;
}
