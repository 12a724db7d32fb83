/*
 * Tells the two QR payloads apart by prefix and splits an order code into its fields, checking
 * each field before any of them is kept.
 */
#include "OrderCode.h"

#include <QStringList>

namespace {

// An id travels to the back end as a form field: letters, digits, "-" and
// "_", and no longer than an id is.
bool isIdentifier(const QString &text)
{
    // Empty ids and ids longer than kMaxIdLength fail before any character is looked at.
    if (text.isEmpty() || text.size() > OrderCode::kMaxIdLength)
        return false;
    for (const QChar c : text)
        if (!(c >= u'0' && c <= u'9') && !(c >= u'a' && c <= u'z') && !(c >= u'A' && c <= u'Z') &&
            c != u'-' && c != u'_')
            return false;
    return true;
}

} // namespace

OrderCode::Kind OrderCode::kindOf(const QString &text)
{
    if (text.startsWith(kFriendPrefix))
        return Kind::Friend;
    if (text.startsWith(kOrderPrefix))
        return Kind::Order;
    return Kind::Other;
}

QString OrderCode::friendCode(const QString &memberId)
{
    return kFriendPrefix + memberId;
}

OrderCode OrderCode::parse(const QString &text)
{
    OrderCode code;
    // Every failed check returns the default code, whose isValid() is false.
    if (kindOf(text) != Kind::Order)
        return code;
    // A name that contains a comma gives six pieces and is refused. For example,
    // "#ORDER:o1,m2,Shop,x,300" gives bill 300.
    const QStringList pieces = text.mid(kOrderPrefix.size()).split(QLatin1Char(','));
    if (pieces.size() != 5)
        return code;
    const QString bill = pieces.at(4);
    // Fifteen digits stay below the nineteen of qint64's largest value, so toLongLong cannot
    // overflow here.
    if (bill.isEmpty() || bill.size() > kMaxBillDigits)
        return code;
    for (const QChar c : bill)
        if (c < u'0' || c > u'9')
            return code;
    if (!isIdentifier(pieces.at(0)) || !isIdentifier(pieces.at(1)))
        return code;
    code.m_orderId = pieces.at(0);
    code.m_merchantId = pieces.at(1);
    code.m_merchantName = pieces.at(2);
    code.m_bill = bill.toLongLong();
    code.m_valid = true;
    return code;
}
