#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// The member's last known coin balance, the preference "VEKCURRENCY". Every
// answer that carries a new balance writes it through here, so a damaged
// answer (null, "", a text, a list) never replaces a good balance with nothing.
//
// Amounts are counted in whole Vek币, 10,000 to the yuan, in integers: a
// floating-point yuan drifts (99999999 coins would go out as 10000.0000 yuan
// beside 99999999 coins), so no amount that is sent, checked or shown passes
// through one.
class VekCurrency
{
public:
    static constexpr qint64 kCoinsPerYuan = 10000;

    // The balance a value states, as decimal text: a finite number, or a text of
    // whole-number digits (an optional sign, blanks around). Null otherwise.
    static QString balanceText(const QVariant &value);
    // Stores the balance when the value states one; true when it did.
    static bool store(const QVariant &value);

    // The whole coins of a balance the value states (a fractional number's whole
    // part); none when it states none or no 64-bit count holds it.
    static std::optional<qint64> wholeBalance(const QVariant &value);
    // The cached balance after paying the amount, never below 0; none when the
    // cached value states no balance (it then stays as it is: absent or unread).
    static std::optional<qint64> balanceAfterPaying(const QVariant &cached, qint64 amount);
    // The stored balance as it stands (invalid when none is stored).
    static QVariant cached();
    // After the back end accepted a payment of the amount (a transfer, a bill
    // paid by its code, a package bought): the stored balance lowered by it,
    // stored and written at once, and answered for the screen to show. None
    // when no balance is stored; none is then made up.
    static std::optional<qint64> paid(qint64 amount);

    // Coins in yuan with four decimals: 99999999 → "9999.9999", 1 → "0.0001".
    static QString yuanText(qint64 coins);
    // Coins in yuan with one decimal, rounded half away from zero: 685000 → "68.5".
    static QString yuanTextOneDecimal(qint64 coins);
    // The whole coins an amount in yuan buys, read exactly from its decimal text
    // (digits with at most one point, blanks around): "1000000.03" → 10000000300;
    // digits past the fourth decimal are part of no coin and are cut. None for
    // any other text, and for amounts no 64-bit count of coins holds.
    static std::optional<qint64> coinsOfYuan(const QString &text);
};
