/*
 * Turns a loosely typed answer value into a count, or into nothing when the value states none.
 */
#include "FeedCount.h"

#include "platform/LooseValue.h"

#include <QRegularExpression>

std::optional<qint64> FeedCount::stated(const QVariant &value)
{
    // Booleans are refused rather than read as 0 or 1.
    if (!value.isValid() || LooseValue::isNull(value) || value.typeId() == QMetaType::Bool)
        return std::nullopt;
    if (LooseValue::isText(value)) {
        // A numeric text reads as the app reads every count ("12" and " 12" alike).
        static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\d"));
        // Only the start of the text is checked, so any text beginning with a sign or a digit
        // passes, and its reading is left to LooseValue::integer.
        if (!number.match(LooseValue::text(value)).hasMatch())
            return std::nullopt;
        return LooseValue::integer(value);
    }
    if (!LooseValue::isNumber(value))
        return std::nullopt;
    return LooseValue::integer(value);
}
