/*
 * Checks, row by row, the texts that the merchant and package code builds from raw record values:
 * distances, discount tenths, six-decimal positions, follower counts, time spans, coin totals and
 * the labels of a followed-merchant row. Each _data method lists inputs and the exact text
 * expected, and its partner slot fetches one row and compares a single static helper's result, so
 * a new case is just a new row. Many rows pin where single-precision floats or a rounding rule
 * decide the digit shown.
 */
#include "support/AppHarness.h"
#include "support/TestMain.h"

#include "commerce/BuinessMangessCell.h"
#include "commerce/BusinessModel.h"
#include "commerce/PackageModel.h"
#include "feed/NewsFindTableViewCell.h"
#include "platform/ImageView.h"

#include <QLabel>

// How the merchant record's values become the texts the screens show; the
// single-precision steps are the point of most rows.
class MerchantRecordsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Distances up to and including 1000 stay whole metres. Above that they are divided by 1000
    // and shown with one decimal, so 1001 becomes 1.001 and prints as 1.0km.
    void distances_data()
    {
        QTest::addColumn<QVariant>("distance");
        QTest::addColumn<QString>("text");
        QTest::newRow("800") << QVariant(800) << "800m";
        QTest::newRow("1000 is not more than a kilometre") << QVariant(1000) << "1000m";
        QTest::newRow("1001") << QVariant(1001) << "1.0km";
        QTest::newRow("1550 lies just below 1.55 in single precision") << QVariant(1550) << "1.5km";
        QTest::newRow("2345") << QVariant("2345") << "2.3km";
        // Text that stays under the kilometre line gets the unit appended as it came, keeping its
        // trailing zero, and an empty text leaves only the unit.
        QTest::newRow("text as received") << QVariant("350.50") << "350.50m";
        QTest::newRow("empty") << QVariant("") << "m";
    }
    void distances()
    {
        QFETCH(QVariant, distance);
        QFETCH(QString, text);
        QCOMPARE(BusinessModel::distanceText(distance), text);
    }

    // The expected tenths follow halves going to the even neighbour: 0.75 and 0.85 both land on 8
    // and 0.95 on 10, while 0.88 simply rounds to 9.
    void discounts_data()
    {
        QTest::addColumn<QVariant>("discount");
        QTest::addColumn<QString>("text");
        QTest::newRow("0.85 goes to the even 8") << QVariant(0.85) << "本店商品一律8折优惠";
        QTest::newRow("0.75 goes to 8") << QVariant(0.75) << "本店商品一律8折优惠";
        QTest::newRow("0.88") << QVariant("0.88") << "本店商品一律9折优惠";
        QTest::newRow("0.95 goes to 10") << QVariant(0.95) << "本店商品一律10折优惠";
        // Both ends, 0 and 1 in any form, give the no-discount text. A missing, null, blank or
        // literal <null> value yields an empty text.
        QTest::newRow("0") << QVariant(0) << "本店商品无折扣优惠";
        QTest::newRow("1") << QVariant("1") << "本店商品无折扣优惠";
        QTest::newRow("1.0 reads as 1") << QVariant(1.0) << "本店商品无折扣优惠";
        QTest::newRow("null") << QVariant::fromValue(nullptr) << "";
        QTest::newRow("absent") << QVariant() << "";
        QTest::newRow("blanks") << QVariant("  ") << "";
        QTest::newRow("<null>") << QVariant("<null>") << "";
    }
    void discounts()
    {
        QFETCH(QVariant, discount);
        QFETCH(QString, text);
        QCOMPARE(BusinessModel::discountText(discount), text);
    }

    // Coordinates pass through a float before being printed with six decimals, so 29.06 comes out
    // as 29.059999. An absent value prints as zero.
    void positionsTravelInSinglePrecision_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("sent");
        QTest::newRow("start-up latitude") << QVariant("29.06") << "29.059999";
        QTest::newRow("start-up longitude") << QVariant("119.39") << "119.389999";
        QTest::newRow("located number") << QVariant(29.0985) << "29.098499";
        QTest::newRow("nothing") << QVariant() << "0.000000";
    }
    void positionsTravelInSinglePrecision()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, sent);
        QCOMPARE(BusinessModel::sixDecimals(value), sent);
    }

    // The time texts follow the device's zone: epoch 0 shows as 08:00, eight hours ahead of UTC.
    void followersAndTimes()
    {
        AppHarness h;
        QCOMPARE(BusinessModel::followerText(12), QStringLiteral("关注人数：12人"));
        // A null or empty follower count reads as 0.
        QCOMPARE(BusinessModel::followerText(QVariant::fromValue(nullptr)), QStringLiteral("关注人数：0人"));
        QCOMPARE(BusinessModel::followerText(QString("")), QStringLiteral("关注人数：0人"));
        // Times are the device's, China time here.
        QCOMPARE(BusinessModel::activityTimeText(0, QVariant("1797127200000")),
                 QStringLiteral("1970-01-01 08:00:00 -- 2026-12-13 10:00:00"));
        QCOMPARE(BuinessMangessCell::timeText(0), QStringLiteral("01月01日 08:00"));
        QCOMPARE(BuinessMangessCell::timeText(QVariant("1797127200000")), QStringLiteral("12月13日 10:00"));
        // A position needs both lat and lng present and non-null, and a numeric text counts as a
        // value.
        QVERIFY(BusinessModel::hasPosition({{"lat", 29.1}, {"lng", "119.6"}}));
        QVERIFY(!BusinessModel::hasPosition({{"lat", QVariant::fromValue(nullptr)}, {"lng", 119.6}}));
        QVERIFY(!BusinessModel::hasPosition({{"lat", 29.1}}));
    }

    // Prices are held as whole coins, 10000 per yuan, so 68 becomes 680000. Totals multiply coins
    // by quantity and derive a one-decimal yuan text from that count.
    void packageCoins_data()
    {
        QTest::addColumn<QVariant>("price");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<qint64>("coinPrice");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("yuan");
        QTest::addColumn<QString>("vek");
        QTest::addColumn<QString>("money");
        QTest::newRow("68 × 1") << QVariant(68) << 1 << qint64(680000) << "680000.0Vek币"
                                << "68.0元"
                                << "680000"
                                << "68.0";
        QTest::newRow("68 × 2") << QVariant(68) << 2 << qint64(680000) << "1360000.0Vek币"
                                << "136.0元"
                                << "1360000"
                                << "136.0";
        QTest::newRow("68.5 × 1") << QVariant(68.5) << 1 << qint64(685000) << "685000.0Vek币"
                                  << "68.5元"
                                  << "685000"
                                  << "68.5";
        QTest::newRow("text price") << QVariant("38.5") << 3 << qint64(385000) << "1155000.0Vek币"
                                    << "115.5元"
                                    << "1155000"
                                    << "115.5";
        // A price too large for a coin count yields 0 coins and empty texts, so packageCoins
        // compares only vekString for this row.
        QTest::newRow("a price no count holds") << QVariant("1e30") << 1 << qint64(0) << ""
                                                << ""
                                                << "0"
                                                << "";
        // Counted in coins, the total is the unit price times the quantity to the coin.
        QTest::newRow("19.99 × 7") << QVariant("19.99") << 7 << qint64(199900) << "1399300.0Vek币"
                                   << "139.9元"
                                   << "1399300"
                                   << "139.9";
        // 387000 × 9999 = 3869613000, which passes the 32-bit signed limit of 2147483647, so the
        // total must stay in 64 bits.
        QTest::newRow("number 38.7 × 9999") << QVariant(38.7) << 9999 << qint64(387000) << "3869613000.0Vek币"
                                            << "386961.3元"
                                            << "3869613000"
                                            << "386961.3";
        // 7 coins are 0.0007 yuan, which one decimal shows as 0.0.
        QTest::newRow("0.0007 × 1") << QVariant("0.0007") << 1 << qint64(7) << "7.0Vek币"
                                    << "0.0元"
                                    << "7"
                                    << "0.0";
        // 16777217 is one past 2^24, the first integer a float cannot hold, so the coin price must
        // not pass through single precision.
        QTest::newRow("1677.7217 × 1") << QVariant("1677.7217") << 1 << qint64(16777217) << "16777217.0Vek币"
                                       << "1677.7元"
                                       << "16777217"
                                       << "1677.7";
        // 68.05 yuan is 680500 coins. The expected 68.1 shows that half a tenth rounds upward
        // here, not to the even 68.0.
        QTest::newRow("half a tenth rounds up") << QVariant("68.05") << 1 << qint64(680500) << "680500.0Vek币"
                                                << "68.1元"
                                                << "680500"
                                                << "68.1";
    }
    void packageCoins()
    {
        QFETCH(QVariant, price);
        QFETCH(int, quantity);
        QFETCH(qint64, coinPrice);
        QFETCH(QString, sum);
        QFETCH(QString, yuan);
        QFETCH(QString, vek);
        QFETCH(QString, money);
        // Only the price key is given. The coin price read from it is checked and then fed to
        // totals.
        const QVariantMap package{{"price", price}};
        QCOMPARE(PackageModel::coinPrice(package), coinPrice);
        const PackageModel::Totals t = PackageModel::totals(PackageModel::coinPrice(package), quantity);
        // An empty expected sum marks the out-of-range row, where only the coin string is
        // compared.
        if (!sum.isEmpty()) {
            QCOMPARE(t.sumText, sum);
            QCOMPARE(t.rmbText, yuan);
            QCOMPARE(t.rmbString, money);
        }
        QCOMPARE(t.vekString, vek);
    }

    // Each row builds a record from the base plus one changed key and names a type word. The
    // right-hand label shows a distance for business and near, and the time for message.
    void followedRowsShowDistanceOrTime_data()
    {
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("right");
        const QVariantMap base{{"name", "婺州茶社"}, {"title", "酥饼"}, {"photo4", ""}, {"create_date", 0}};
        // An invalid QVariant inserts nothing, so the absent row has no distance key at all,
        // unlike the null row. Both still show 0m.
        auto with = [&](const QString &key, const QVariant &v) {
            QVariantMap m = base;
            if (v.isValid())
                m.insert(key, v);
            return m;
        };
        QTest::newRow("999") << with("distance", 999) << "business"
                             << "999m";
        QTest::newRow("1000") << with("distance", 1000) << "business"
                              << "1000m";
        QTest::newRow("1001") << with("distance", 1001) << "business"
                              << "1.0km";
        QTest::newRow("2500") << with("distance", "2500") << "business"
                              << "2.5km";
        QTest::newRow("null") << with("distance", QVariant::fromValue(nullptr)) << "business"
                              << "0m";
        QTest::newRow("absent") << with("distance", QVariant()) << "business"
                                << "0m";
        QTest::newRow("message time") << with("create_date", QVariant(1797127200000LL)) << "message"
                                      << "10:00";
        // The near type rounds kilometres to whole units with an upper-case unit, so 1500 is 1.5
        // and shows as 2KM.
        QTest::newRow("near rounds kilometres") << with("distance", 1500) << "near"
                                                << "2KM";
        QTest::newRow("near without distance") << with("distance", "") << "near"
                                               << "0KM";
    }
    void followedRowsShowDistanceOrTime()
    {
        QFETCH(QVariantMap, record);
        QFETCH(QString, type);
        QFETCH(QString, right);
        AppHarness h;
        NewsFindTableViewCell cell(QStringLiteral("c"));
        cell.updateNsdiction(record, type);
        QCOMPARE(cell.dantenceLabel()->text(), right);
        QCOMPARE(cell.namelabel()->text(), QStringLiteral("婺州茶社"));
        // Near rows leave the content label empty. The distance icon is hidden only for message
        // rows.
        QCOMPARE(cell.contentLabel()->text(), type == "near" ? QString() : QStringLiteral("酥饼"));
        QCOMPARE(cell.dantenceimage()->isVisibleTo(&cell), type != "message");
        // Another word leaves the row alone.
        cell.updateNsdiction(QVariantMap{{"name", "别的"}}, "other");
        QCOMPARE(cell.namelabel()->text(), QStringLiteral("婺州茶社"));
    }
};

KORVEL_TEST_MAIN(MerchantRecordsTest)
#include "tst_merchant_records.moc"
