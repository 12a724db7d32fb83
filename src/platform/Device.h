#pragma once

#include <QSize>
#include <QString>

// What the app knows of the phone it runs on. These are settings, not constants:
// tests run the same screens at 320x480, 320x568 and 375x667 points.
class Device
{
public:
    static QSize screenSize();
    static int screenWidth() { return screenSize().width(); }
    static int screenHeight() { return screenSize().height(); }
    static void setScreenSize(const QSize &size);
    // Pixels per point of the screen's current mode (2 on the phones the app targets).
    static int screenScale();
    static void setScreenScale(int scale);
    static QSize screenPixelSize() { return screenSize() * screenScale(); }

    static QString systemVersion();
    static double systemVersionNumber();
    static void setSystemVersion(const QString &version);

    static QString bundleIdentifier();
    static void setBundleIdentifier(const QString &id);
    static QString bundleVersion();
    static void setBundleVersion(const QString &version);
    static QString deviceName();

    static void resetToDefaults();
};
