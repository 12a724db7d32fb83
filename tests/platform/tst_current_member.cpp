/*
 * Checks how CurrentMember decides whether an id belongs to the member stored under the USERID
 * preference, once by text and once by whole number. It also checks that each answer reads the
 * preference afresh. The table-driven case writes or removes USERID, then checks id(), is() and
 * isByNumber() against one row. The second case changes the preference between calls with no other
 * step in between.
 */
#include "platform/CurrentMember.h"
#include "platform/Preferences.h"
#include "support/AppHarness.h"
#include "support/TestMain.h"

// "Is this me?" as the screens ask it: by text where a page compares ids it
// shows, by whole number where a record's id may be a number or a text.
class CurrentMemberTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the stored value (or none), a candidate, and the id text plus both expected
    // answers. Many rows are chosen so that text and number disagree, as with "010001": it differs
    // from "10001" as text but equals it as a whole number.
    void comparesLikeEachCheckDid_data()
    {
        QTest::addColumn<QVariant>("stored"); // invalid: nobody logged in
        QTest::addColumn<QVariant>("candidate");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("byText");
        QTest::addColumn<bool>("byNumber");
        const QVariant me = QStringLiteral("10001");
        QTest::newRow("same id") << me << QVariant("10001") << "10001" << true << true;
        QTest::newRow("other id") << me << QVariant("10002") << "10001" << false << false;
        QTest::newRow("empty id") << me << QVariant("") << "10001" << false << false;
        // By number the text "10001abc" is expected to count as 10001, so only its leading digits
        // matter there; by text the extra letters make it another id.
        QTest::newRow("number-like text") << me << QVariant("10001abc") << "10001" << false << true;
        QTest::newRow("leading zero") << me << QVariant("010001") << "10001" << false << true;
        QTest::newRow("leading blank") << me << QVariant(" 10001") << "10001" << false << true;
        QTest::newRow("a number") << me << QVariant(10001) << "10001" << true << true;
        QTest::newRow("stored as a number")
            << QVariant(10001.0) << QVariant("10001") << "10001" << true << true;
        QTest::newRow("other stored as a number")
            << QVariant(10001.0) << QVariant("1000") << "10001" << false << false;
        // Nobody logged in reads as 0 by number; by text nobody is ever "me".
        QTest::newRow("logged out, empty id") << QVariant() << QVariant("") << "" << false << true;
        // With nothing stored, id() is empty, yet a candidate of "0" still matches by number
        // because both sides read as 0.
        QTest::newRow("logged out, zero") << QVariant() << QVariant("0") << "" << false << true;
        QTest::newRow("logged out, an id") << QVariant() << QVariant("10001") << "" << false << false;
        QTest::newRow("stored empty, empty id") << QVariant("") << QVariant("") << "" << false << true;
        // Ids past 64 bits are each their own member, digit for digit.
        const QVariant big = QStringLiteral("20261215123456789012");
        QTest::newRow("past 64 bits, same id")
            << big << QVariant("20261215123456789012") << "20261215123456789012" << true << true;
        QTest::newRow("past 64 bits, another id")
            << big << QVariant("30000000000000000000") << "20261215123456789012" << false << false;
        QTest::newRow("past 64 bits, leading zero")
            << big << QVariant("020261215123456789012") << "20261215123456789012" << false << true;
        // The candidate is one past the 64-bit limit and must not be folded onto the largest
        // value, so both answers stay false.
        QTest::newRow("the largest 64-bit id and one past")
            << QVariant("9223372036854775807") << QVariant("9223372036854775808") << "9223372036854775807"
            << false << false;
        QTest::newRow("past 64 bits, below zero")
            << QVariant("-20261215123456789012") << QVariant("-30000000000000000000")
            << "-20261215123456789012" << false << false;
        // A double candidate of 1e20 is expected to match the 21-digit text by number: its whole
        // value equals the stored digits even though they exceed 64 bits.
        QTest::newRow("a double's whole value") << QVariant("100000000000000000000") << QVariant(1e20)
                                                << "100000000000000000000" << false << true;
    }
    void comparesLikeEachCheckDid()
    {
        QFETCH(QVariant, stored);
        QFETCH(QVariant, candidate);
        QFETCH(QString, id);
        QFETCH(bool, byText);
        QFETCH(bool, byNumber);
        AppHarness h;
        Preferences &prefs = Preferences::standardUserDefaults();
        // An invalid stored value removes USERID rather than writing it, so the logged-out rows
        // start from no entry, not from an empty one.
        if (stored.isValid())
            prefs.setObject(stored, QStringLiteral("USERID"));
        else
            prefs.removeObjectForKey(QStringLiteral("USERID"));

        QCOMPARE(CurrentMember::id(), id);
        // is() takes the candidate's string form, so the number 10001 in the "a number" row is
        // compared as the text "10001".
        QCOMPARE(CurrentMember::is(candidate.toString()), byText);
        QCOMPARE(CurrentMember::isByNumber(candidate), byNumber);
    }

    // Read afresh each time: a log-out elsewhere shows at once.
    void followsTheStoredMember()
    {
        AppHarness h;
        Preferences &prefs = Preferences::standardUserDefaults();
        prefs.setObject(QStringLiteral("7"), QStringLiteral("USERID"));
        QVERIFY(CurrentMember::is(QStringLiteral("7")));
        prefs.setObject(QStringLiteral("8"), QStringLiteral("USERID"));
        QVERIFY(!CurrentMember::is(QStringLiteral("7")));
        QVERIFY(CurrentMember::isByNumber(8));
        prefs.removeObjectForKey(QStringLiteral("USERID"));
        QVERIFY(CurrentMember::id().isEmpty());
        QVERIFY(!CurrentMember::is(QStringLiteral("8")));
    }
};

KORVEL_TEST_MAIN(CurrentMemberTest)
#include "tst_current_member.moc"
