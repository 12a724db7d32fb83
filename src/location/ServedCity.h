#pragma once

#include <QString>
#include <QStringList>

// The cities the app serves and how a place name maps onto one of them.
namespace ServedCity {

// "金华", "义乌", "丽水", "衢州", in the order they are tried.
const QStringList &names();
// The first served name that occurs in placeName, or a null text when none does.
QString matchingName(const QString &placeName);
// placeName as a city name: itself when it ends with "市", else with "市" appended.
QString withCitySuffix(const QString &placeName);
// The city to store for a place: placeName (with "市") when it names a served
// city, else a null text.
QString resolve(const QString &placeName);
// The city the app falls back to.
QString defaultCity();

} // namespace ServedCity
