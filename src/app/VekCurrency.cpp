/*
 * Reads, stores and lowers the member's coin balance kept in preferences, and converts coin counts
 * to and from yuan text. Every balance passes through balanceText, which accepts a finite
 * non-boolean number or a whole-number text. store and wholeBalance refuse whatever it refuses,
 * and so does balanceAfterPaying through wholeBalance. paid chains cached, balanceAfterPaying and
 * a write back, so a missing or unreadable stored balance is left untouched. The yuan conversions
 * use unsigned magnitudes and integer division only.
 */
#include "VekCurrency.h"

#include "platform/LooseValue.h"
#include "platform/Preferences.h"
#include "platform/WholeNumber.h"

#include <QRegularExpression>
#include <cmath>

QString VekCurrency::balanceText(const QVariant &value)
{
    // Bools are refused even if the number check would accept them, so true never reads as a
    // balance of 1. Infinite or NaN numbers give a null text.
    if (LooseValue::isNumber(value) && value.typeId() != QMetaType::Bool)
        return std::isfinite(value.toDouble()) ? LooseValue::text(value) : QString();
    if (value.typeId() != QMetaType::QString)
        return QString();
    // Only an optional sign and digits, with blanks around: " 12 " gives "12", while "1.5" and ""
    // give null. The pattern is static, so it is compiled once.
    static const QRegularExpression wholeNumber(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
    const QString text = value.toString();
    return wholeNumber.match(text).hasMatch() ? text.trimmed() : QString();
}

bool VekCurrency::store(const QVariant &value)
{
    const QString balance = balanceText(value);
    // A null text means the value states no balance, and the stored one stays as it was.
    if (balance.isNull())
        return false;
    Preferences &prefs = Preferences::standardUserDefaults();
    // The balance is stored as its decimal text, whatever type the value had.
    prefs.setObject(balance, QStringLiteral("VEKCURRENCY"));
    prefs.synchronize();
    return true;
}

std::optional<qint64> VekCurrency::wholeBalance(const QVariant &value)
{
    const QString text = balanceText(value);
    if (text.isNull())
        return std::nullopt;
    // A fractional number keeps only its whole part, so 12.7 gives 12. WholeNumber::truncated does
    // the conversion rather than a plain cast.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return WholeNumber::truncated<qint64>(value.toDouble());
    bool ok = false;
    // Texts and integer types are parsed as decimal, so "+5" gives 5. A text too long for qint64
    // fails toLongLong and gives none.
    const qint64 n = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<qint64> VekCurrency::balanceAfterPaying(const QVariant &cached, qint64 amount)
{
    // A stored 300 with an amount of 500 gives 0, not -200.
    const std::optional<qint64> balance = wholeBalance(cached);
    if (!balance)
        return std::nullopt;
    // The back end keeps the true balance; the cached one never shows a debt.
    return *balance > amount ? *balance - amount : 0;
}

QVariant VekCurrency::cached()
{
    return Preferences::standardUserDefaults().objectForKey(QStringLiteral("VEKCURRENCY"));
}

std::optional<qint64> VekCurrency::paid(qint64 amount)
{
    const std::optional<qint64> left = balanceAfterPaying(cached(), amount);
    if (!left)
        return std::nullopt;
    Preferences &prefs = Preferences::standardUserDefaults();
    // The balance is written back in the same decimal-text form that store uses, then flushed at
    // once.
    prefs.setObject(QString::number(*left), QStringLiteral("VEKCURRENCY"));
    prefs.synchronize();
    return left;
}

QString VekCurrency::yuanText(qint64 coins)
{
    // The magnitude as unsigned: the lowest qint64 has no positive twin.
    const quint64 magnitude = coins < 0 ? 0 - quint64(coins) : quint64(coins);
    // Sign, whole yuan and a zero-padded four-digit remainder: -12345 gives "-1.2345", and 5 gives
    // "0.0005".
    return QStringLiteral("%1%2.%3")
        .arg(coins < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / quint64(kCoinsPerYuan))
        .arg(magnitude % quint64(kCoinsPerYuan), 4, 10, QLatin1Char('0'));
}

QString VekCurrency::yuanTextOneDecimal(qint64 coins)
{
    // The magnitude is taken unsigned, as in yuanText, so the lowest qint64 is handled as well.
    const quint64 magnitude = coins < 0 ? 0 - quint64(coins) : quint64(coins);
    // Rounds to tenths of a yuan, which are 1000 coins each. 685499 gives 685 tenths ("68.5"), and
    // 685500 gives 686 ("68.6").
    const quint64 tenths = magnitude / 1000 + (magnitude % 1000 >= 500 ? 1 : 0);
    // No minus sign when the rounded value is zero: -400 gives "0.0", not "-0.0".
    return QStringLiteral("%1%2.%3")
        .arg(coins < 0 && tenths != 0 ? QStringLiteral("-") : QString())
        .arg(tenths / 10)
        .arg(tenths % 10);
}

std::optional<qint64> VekCurrency::coinsOfYuan(const QString &text)
{
    // Digits, then optionally a point and more digits. Either part may be empty but not both:
    // ".5", "5." and "5" match, while ".", "", "-5" and "1,000" are refused.
    static const QRegularExpression decimal(QStringLiteral("^\\s*([0-9]*)(?:\\.([0-9]*))?\\s*$"));
    const QRegularExpressionMatch m = decimal.match(text);
    if (!m.hasMatch() || (m.capturedLength(1) == 0 && m.capturedLength(2) == 0))
        return std::nullopt;
    QString whole = m.captured(1);
    // Leading zeros are dropped so they do not count toward the digit limit; "000" keeps one "0".
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    // Past 14 digits of yuan no 64-bit count of coins can follow.
    if (whole.size() > 14)
        return std::nullopt;
    // The fraction is padded or cut to exactly four digits, with no rounding: "03" becomes "0300",
    // and "123456" becomes "1234".
    const QString fraction = (m.captured(2) + QStringLiteral("0000")).left(4);
    // At most 14 whole digits times 10,000, plus four fraction digits, stays below 10^18, inside
    // qint64. An empty whole part counts as 0, so ".5" gives 5000.
    return (whole.isEmpty() ? 0 : whole.toLongLong()) * kCoinsPerYuan + fraction.toLongLong();
}
