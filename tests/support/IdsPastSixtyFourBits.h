#pragma once

#include <QTest>

// Rows of a logged-in member's id and another record's, both past what 64
// bits hold or at its edge, where a 64-bit reading makes two members one:
// columns "me", "other" and "same" (whether the record is the member's own).
inline void idsPastSixtyFourBits()
{
    QTest::addColumn<QString>("me");
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("same");
    QTest::newRow("a stranger, both past 64 bits") << "20261215123456789012"
                                                   << "30000000000000000000" << false;
    QTest::newRow("the largest 64-bit id and one past") << "9223372036854775807"
                                                        << "9223372036854775808" << false;
    QTest::newRow("one's own, past 64 bits") << "20261215123456789012"
                                             << "20261215123456789012" << true;
}
