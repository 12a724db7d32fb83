#pragma once

#include <QJsonObject>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

// Reading a command's fields. Each reader fails the command (CommandError) with
// a message that names the field and what it takes.
class DriverArgs
{
public:
    static QString requireString(const QJsonObject &c, const QString &key);
    static QString optionalString(const QJsonObject &c, const QString &key, const QString &fallback = {});
    static bool optionalBool(const QJsonObject &c, const QString &key, bool fallback = false);
    // A whole number from min to max.
    static qint64 requireInteger(const QJsonObject &c, const QString &key, qint64 min, qint64 max);
    static qint64 optionalInteger(const QJsonObject &c, const QString &key, qint64 min, qint64 max,
                                  qint64 fallback);
    static qint64 requireMsecs(const QJsonObject &c, const QString &key, qint64 max);
    static double requireNumber(const QJsonObject &c, const QString &key);
    static QStringList optionalStringList(const QJsonObject &c, const QString &key);
    // [x, y] in window points.
    static QPoint requirePoint(const QJsonObject &c, const QString &key);
    static bool hasPoint(const QJsonObject &c, const QString &key) { return c.contains(key); }
    // [width, height] in points, within sane phone sizes.
    static QSize requireSize(const QJsonObject &c, const QString &key);
    // One of the given words.
    static QString requireChoice(const QJsonObject &c, const QString &key, const QStringList &choices);
    static QString optionalChoice(const QJsonObject &c, const QString &key, const QStringList &choices,
                                  const QString &fallback);
    // Fails when the command carries a field not in the list (a misspelt field
    // would otherwise be ignored silently).
    static void allowOnly(const QJsonObject &c, const QStringList &fields);
};
