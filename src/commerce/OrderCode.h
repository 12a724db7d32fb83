#pragma once

#include <QString>

// The two QR payloads between members and merchants. A friend code is
// "#FRIEND:" and the member id. A merchant's order code is "#ORDER:" and five
// fields separated by ",": order id, merchant id, merchant name, a field the
// app does not read, and the bill in whole Vek币. Only a code with exactly
// five fields, an order and a merchant id of a bounded length and plain
// characters, and an all-digit bill is one: a payment is never made on a guess.
class OrderCode
{
public:
    static inline const QString kFriendPrefix = QStringLiteral("#FRIEND:");
    static inline const QString kOrderPrefix = QStringLiteral("#ORDER:");
    // Longer bills than this are no count of coins.
    static constexpr int kMaxBillDigits = 15;
    // Order and merchant ids: ASCII letters, digits, "-" and "_", at most this long.
    static constexpr int kMaxIdLength = 64;

    enum class Kind
    {
        Friend,
        Order,
        Other
    };
    // By the prefix alone, letter case counting.
    static Kind kindOf(const QString &text);
    static QString friendCode(const QString &memberId);
    static OrderCode parse(const QString &text);

    bool isValid() const { return m_valid; }
    QString orderId() const { return m_orderId; }
    QString merchantId() const { return m_merchantId; }
    QString merchantName() const { return m_merchantName; }
    qint64 bill() const { return m_bill; }

private:
    bool m_valid = false;
    QString m_orderId;
    QString m_merchantId;
    QString m_merchantName;
    qint64 m_bill = 0;
};
