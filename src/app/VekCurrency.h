#pragma once

#include <QString>
#include <QVariant>

// The member's last known coin balance, the preference "VEKCURRENCY". Every
// answer that carries a new balance writes it through here, so a damaged
// answer (null, "", a text, a list) never replaces a good balance with nothing.
class VekCurrency
{
public:
    // The balance a value states, as decimal text: a finite number, or a text of
    // whole-number digits (an optional sign, blanks around). Null otherwise.
    static QString balanceText(const QVariant &value);
    // Stores the balance when the value states one; true when it did.
    static bool store(const QVariant &value);
};
