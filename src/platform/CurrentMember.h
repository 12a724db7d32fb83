#pragma once

#include <QString>
#include <QVariant>

// The member logged in on this device, as the login stored it ("USERID"). Read
// afresh on every call, so a log-in or log-out anywhere shows at once.
class CurrentMember
{
public:
    CurrentMember() = delete;

    // The stored id as text; empty when nobody is logged in.
    static QString id();
    // True when the id, as text, is the stored one. An empty id never is.
    static bool is(const QString &memberId);
    // True when the id's whole-number value equals the stored id's, both read as
    // LooseValue::wholeNumberText reads them ("12abc" is 12), digit for digit
    // at any length. Nobody logged in reads as 0, so an empty or zero id then
    // counts as the member's.
    static bool isByNumber(const QVariant &memberId);
};
