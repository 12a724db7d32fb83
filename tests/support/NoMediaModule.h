#pragma once

// For the life of one object: the capture and playback module cannot be found
// (the only plugin folder is an empty one, so the build tree's is not looked
// at either) and the devices are the machine's, as on a start where the module
// is missing. Made after the app has booted (a boot makes the devices
// simulated); the next search for the module happens on its first use.

#include "platform/MediaModule.h"
#include "platform/Settings.h"

#include <QTemporaryDir>

class NoMediaModule
{
public:
    NoMediaModule()
        : m_wasSet(qEnvironmentVariableIsSet("KORVEL_PLUGIN_PATH")), m_previous(qgetenv("KORVEL_PLUGIN_PATH"))
    {
        qputenv("KORVEL_PLUGIN_PATH", m_empty.path().toLocal8Bit());
        MediaModule::resetForTests();
        Settings::instance().set(QStringLiteral("audioDevices"), QStringLiteral("system"));
    }
    ~NoMediaModule()
    {
        if (!m_wasSet)
            qunsetenv("KORVEL_PLUGIN_PATH");
        else
            qputenv("KORVEL_PLUGIN_PATH", m_previous);
        MediaModule::resetForTests();
        Settings::instance().set(QStringLiteral("audioDevices"), QStringLiteral("simulated"));
    }
    NoMediaModule(const NoMediaModule &) = delete;
    NoMediaModule &operator=(const NoMediaModule &) = delete;

private:
    bool m_wasSet;
    QByteArray m_previous;
    QTemporaryDir m_empty;
};
