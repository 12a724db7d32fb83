#include "VekCurrency.h"

#include "net/RecordText.h"
#include "platform/LooseValue.h"
#include "platform/Preferences.h"

#include <QRegularExpression>
#include <cmath>

QString VekCurrency::balanceText(const QVariant &value)
{
    if (LooseValue::isNumber(value) && value.typeId() != QMetaType::Bool)
        return std::isfinite(value.toDouble()) ? RecordText::text(value) : QString();
    if (value.typeId() != QMetaType::QString)
        return QString();
    static const QRegularExpression wholeNumber(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
    const QString text = value.toString();
    return wholeNumber.match(text).hasMatch() ? text.trimmed() : QString();
}

bool VekCurrency::store(const QVariant &value)
{
    const QString balance = balanceText(value);
    if (balance.isNull())
        return false;
    Preferences &prefs = Preferences::standardUserDefaults();
    prefs.setObject(balance, QStringLiteral("VEKCURRENCY"));
    prefs.synchronize();
    return true;
}
