/*
 * Keeps the device's settings in one function-local record that every static accessor of Device
 * reads and writes; a setter's value lasts for the rest of the run, and resetToDefaults puts a
 * freshly built default record in its place.
 */
#include "Device.h"

#include <QStringList>

namespace {
struct DeviceState
{
    QSize screen{320, 568};
    int scale = 2;
    QString systemVersion = QStringLiteral("7.1");
    QString bundleIdentifier = QStringLiteral("com.korvel.app");
    QString bundleVersion = QStringLiteral("1.0");
};
DeviceState &state()
{
    static DeviceState s;
    return s;
}
} // namespace

QSize Device::screenSize()
{
    return state().screen;
}

void Device::setScreenSize(const QSize &size)
{
    // A size with a zero or negative side is ignored, and the last good size stays.
    if (size.width() > 0 && size.height() > 0)
        state().screen = size;
}

int Device::screenScale()
{
    return state().scale;
}

void Device::setScreenScale(int scale)
{
    // A scale below 1 becomes 1, so screenPixelSize never shrinks below the point size.
    state().scale = qMax(1, scale);
}

QString Device::systemVersion()
{
    return state().systemVersion;
}

double Device::systemVersionNumber()
{
    // "7.1.2" reads as 7.1, as the phone's own float conversion does.
    const QStringList parts = state().systemVersion.split('.');
    // Only the first two parts count; a version with no dot such as "7" keeps its one part, and an
    // empty version reads as 0.
    const QString head = parts.size() > 1 ? parts[0] + '.' + parts[1] : parts.value(0);
    return head.toDouble();
}

void Device::setSystemVersion(const QString &version)
{
    state().systemVersion = version;
}

QString Device::bundleIdentifier()
{
    return state().bundleIdentifier;
}

void Device::setBundleIdentifier(const QString &id)
{
    state().bundleIdentifier = id;
}

QString Device::bundleVersion()
{
    return state().bundleVersion;
}

void Device::setBundleVersion(const QString &version)
{
    state().bundleVersion = version;
}

QString Device::deviceName()
{
    return QStringLiteral("Korvel Desktop");
}

void Device::resetToDefaults()
{
    state() = DeviceState();
}
