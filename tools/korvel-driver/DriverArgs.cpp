/*
 * Reads and checks the fields of one JSON command for the handlers: each reader returns the field
 * as a Qt value or calls fail with a message naming the field and what it takes, so a handler can
 * read its arguments in straight lines without testing results. The optional readers give their
 * fallback only when the key is absent and otherwise run the matching require reader, so a present
 * but wrong value still fails instead of being replaced. allowOnly checks the field names
 * themselves and is what the handlers in this document call first.
 */
#include "DriverArgs.h"

#include "CommandError.h"

#include <QJsonArray>
#include <cmath>

QString DriverArgs::requireString(const QJsonObject &c, const QString &key)
{
    // A missing key and a key of the wrong kind get different messages; an explicit null is
    // present, so it gets "must be a text".
    const QJsonValue v = c.value(key);
    if (v.isUndefined())
        fail(QStringLiteral("missing \"%1\"").arg(key));
    if (!v.isString())
        fail(QStringLiteral("\"%1\" must be a text").arg(key));
    return v.toString();
}

QString DriverArgs::optionalString(const QJsonObject &c, const QString &key, const QString &fallback)
{
    // contains() is true for a key given as null, so {"k": null} goes to requireString and fails
    // rather than taking the fallback.
    return c.contains(key) ? requireString(c, key) : fallback;
}

bool DriverArgs::optionalBool(const QJsonObject &c, const QString &key, bool fallback)
{
    const QJsonValue v = c.value(key);
    // Only an absent key takes the fallback; null, 0 or "true" all fail below.
    if (v.isUndefined())
        return fallback;
    if (!v.isBool())
        fail(QStringLiteral("\"%1\" must be true or false").arg(key));
    return v.toBool();
}

qint64 DriverArgs::requireInteger(const QJsonObject &c, const QString &key, qint64 min, qint64 max)
{
    const QJsonValue v = c.value(key);
    if (v.isUndefined())
        fail(QStringLiteral("missing \"%1\"").arg(key));
    // A non-number becomes NaN, and every comparison with NaN is false, so the negated range test
    // below rejects it. Example: min 1, max 10: 7 passes, 3.5 fails the floor test, 12 fails the
    // range.
    const double d = v.toDouble(std::nan(""));
    if (!v.isDouble() || !(d >= double(min) && d <= double(max)) || d != std::floor(d))
        fail(QStringLiteral("\"%1\" must be a whole number from %2 to %3").arg(key).arg(min).arg(max));
    return qint64(d);
}

qint64 DriverArgs::optionalInteger(const QJsonObject &c, const QString &key, qint64 min, qint64 max,
                                   qint64 fallback)
{
    return c.contains(key) ? requireInteger(c, key, min, max) : fallback;
}

qint64 DriverArgs::requireMsecs(const QJsonObject &c, const QString &key, qint64 max)
{
    const QJsonValue v = c.value(key);
    if (v.isUndefined())
        fail(QStringLiteral("missing \"%1\"").arg(key));
    // A non-number becomes -1 and fails the d < 0 test. Example: max 60000: 1500 passes, 1500.5
    // and 70000 fail.
    const double d = v.toDouble(-1);
    if (!v.isDouble() || d < 0 || d > double(max) || d != std::floor(d))
        fail(QStringLiteral("\"%1\" must be a whole number of milliseconds from 0 to %2").arg(key).arg(max));
    return qint64(d);
}

double DriverArgs::requireNumber(const QJsonObject &c, const QString &key)
{
    const QJsonValue v = c.value(key);
    if (v.isUndefined())
        fail(QStringLiteral("missing \"%1\"").arg(key));
    // Only finite JSON numbers pass; text such as "3" fails.
    if (!v.isDouble() || !std::isfinite(v.toDouble()))
        fail(QStringLiteral("\"%1\" must be a number").arg(key));
    return v.toDouble();
}

QStringList DriverArgs::optionalStringList(const QJsonObject &c, const QString &key)
{
    const QJsonValue v = c.value(key);
    // An absent key and [] both give an empty list, so callers cannot tell them apart.
    if (v.isUndefined())
        return {};
    if (!v.isArray())
        fail(QStringLiteral("\"%1\" must be a list of texts").arg(key));
    QStringList out;
    for (const QJsonValue &item : v.toArray()) {
        // One non-text item fails the whole list; nothing is partly returned.
        if (!item.isString())
            fail(QStringLiteral("\"%1\" must be a list of texts").arg(key));
        out.append(item.toString());
    }
    return out;
}

QPoint DriverArgs::requirePoint(const QJsonObject &c, const QString &key)
{
    const QJsonValue v = c.value(key);
    if (v.isUndefined())
        fail(QStringLiteral("missing \"%1\"").arg(key));
    // toArray() on a non-array yields an empty array, and the isArray test below gives such input
    // the shape message.
    const QJsonArray a = v.toArray();
    auto coordinate = [](const QJsonValue &n) {
        const double d = n.toDouble(std::nan(""));
        return n.isDouble() && std::isfinite(d) && std::fabs(d) <= 100000;
    };
    if (!v.isArray() || a.size() != 2 || !coordinate(a.at(0)) || !coordinate(a.at(1)))
        fail(QStringLiteral("\"%1\" must be [x, y] in points").arg(key));
    // Coordinates are kept within ±100000 and rounded half away from zero: [10.6, -3.4] gives (11,
    // -3), [2.5, 0] gives (3, 0).
    return QPoint(int(std::lround(a.at(0).toDouble())), int(std::lround(a.at(1).toDouble())));
}

QSize DriverArgs::requireSize(const QJsonObject &c, const QString &key)
{
    // No separate missing-key check here: an absent key is not an array and gets the same shape
    // message as a wrong value.
    const QJsonArray a = c.value(key).toArray();
    auto side = [](const QJsonValue &n) {
        const double d = n.toDouble(-1);
        // Each side must be whole and from 200 to 2000, so the toInt() calls below are exact:
        // [375, 667] passes, [100, 800] and [375.5, 667] fail.
        return n.isDouble() && d >= 200 && d <= 2000 && d == std::floor(d);
    };
    if (!c.value(key).isArray() || a.size() != 2 || !side(a.at(0)) || !side(a.at(1)))
        fail(QStringLiteral("\"%1\" must be [width, height] in whole points from 200 to 2000").arg(key));
    return QSize(a.at(0).toInt(), a.at(1).toInt());
}

QString DriverArgs::requireChoice(const QJsonObject &c, const QString &key, const QStringList &choices)
{
    // A value that is not text fails with requireString's message before the choice is checked.
    const QString v = requireString(c, key);
    if (!choices.contains(v))
        fail(QStringLiteral("\"%1\" takes %2").arg(key, "\"" + choices.join("\", \"") + "\""));
    return v;
}

QString DriverArgs::optionalChoice(const QJsonObject &c, const QString &key, const QStringList &choices,
                                   const QString &fallback)
{
    return c.contains(key) ? requireChoice(c, key, choices) : fallback;
}

void DriverArgs::allowOnly(const QJsonObject &c, const QStringList &fields)
{
    // Only the first unknown key, in the object's key order, is reported, because fail ends the
    // command there.
    for (auto it = c.begin(); it != c.end(); ++it) {
        // "cmd" and "expect" are accepted on every command, whatever the list; with an empty list
        // they are the only fields allowed.
        if (it.key() == QLatin1String("cmd") || it.key() == QLatin1String("expect") ||
            fields.contains(it.key()))
            continue;
        fail(QStringLiteral("unknown field \"%1\"%2")
                 .arg(it.key(),
                      fields.isEmpty()
                          ? QStringLiteral(" (this command takes none)")
                          : QStringLiteral(" (this command takes \"%1\")").arg(fields.join("\", \""))));
    }
}
