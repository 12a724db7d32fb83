#include "WebEngineSandbox.h"

#include <QCoreApplication>
#include <QStringList>
#include <unistd.h>

namespace {

// The words of QTWEBENGINE_CHROMIUM_FLAGS as the engine splits them: blanks
// part words, double quotes hold blanks inside one and are dropped.
QStringList flagWords(const QString &flags)
{
    QStringList words;
    QString word;
    bool quoted = false;
    for (const QChar c : flags) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(' ') && !quoted) {
            if (!word.isEmpty())
                words.append(word);
            word.clear();
        } else
            word += c;
    }
    if (!word.isEmpty())
        words.append(word);
    return words;
}

// The switches the engine starts with, read as the engine reads them: the
// QTWEBENGINE_CHROMIUM_FLAGS variable when set, else the program's arguments
// after --webEngineArgs.
QStringList engineSwitches()
{
    if (qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        return flagWords(qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS"));
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i < args.size(); ++i)
        if (args.at(i).compare(QLatin1String("--webEngineArgs"), Qt::CaseInsensitive) == 0)
            return args.mid(i + 1);
    return {};
}

bool switchesTurnSandboxOff(const QStringList &switches)
{
    for (const QString &s : switches) {
        // Whatever follows a bare "--" is no switch.
        if (s == QLatin1String("--"))
            return false;
        if (s == QLatin1String("--no-sandbox") || s.startsWith(QLatin1String("--no-sandbox=")))
            return true;
    }
    return false;
}

} // namespace

QString WebEngineSandbox::refusal()
{
    if (::getuid() != 0 && ::geteuid() != 0)
        return QString();
    if (qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") || switchesTurnSandboxOff(engineSwitches()))
        return QString();
    return QStringLiteral("web view: the web engine does not run as root with its sandbox on (neither "
                          "QTWEBENGINE_DISABLE_SANDBOX nor --no-sandbox is set); pages show as rich text");
}
