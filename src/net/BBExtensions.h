#pragma once

#include <QRectF>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// Dictionary helpers for answer records.

// The copy every screen reads an answer record through: the record's own nulls
// become "", its numbers their text (true/false as "1"/"0"); nested
// dictionaries and lists are taken over as they are. Anything that is not a
// dictionary (nothing, null, a list, a text) gives nothing, which is an empty
// map here: every reader then sees absent keys ("status" reads 0).
QVariantMap dictionaryIngoreNullWithDictionary(const QVariant &dictionary);

// The text form a number takes in an answer record: decimal digits for
// integers, "1"/"0" for booleans, the shortest exact form for other numbers.
QString numberText(const QVariant &number);

// Typed getters: the value under the key converted by its own rules (texts and
// numbers both convert); an absent key gives 0, false or the zero rectangle.
bool boolForKey(const QVariantMap &dict, const QString &key);
quint8 unsignedCharForKey(const QVariantMap &dict, const QString &key);
quint16 unsignedShortForKey(const QVariantMap &dict, const QString &key);
qint32 integerForKey(const QVariantMap &dict, const QString &key);
quint32 unsignedIntegerForKey(const QVariantMap &dict, const QString &key);
qint32 longForKey(const QVariantMap &dict, const QString &key);
quint32 unsignedLongForKey(const QVariantMap &dict, const QString &key);
qint64 longLongForKey(const QVariantMap &dict, const QString &key);
quint64 unsignedLongLongForKey(const QVariantMap &dict, const QString &key);
float floatForKey(const QVariantMap &dict, const QString &key);
double doubleForKey(const QVariantMap &dict, const QString &key);
float CGFloatForKey(const QVariantMap &dict, const QString &key);
QRectF CGRectForKey(const QVariantMap &dict, const QString &key);
