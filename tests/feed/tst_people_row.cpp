/*
 * Table-driven checks of NewsFindTableViewCell: its two distance formatters, then its layout when
 * filled in the near, business and message modes. Each data function pairs raw backend values,
 * including text, empty, null and absent ones, with the exact text or icon name the cell must
 * show.
 */
#include "FeedSteps.h"
#include "support/TestMain.h"

#include "feed/FeedText.h"
#include "feed/NewsFindTableViewCell.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/ImageView.h"

#include <QLabel>
#include <QtTest>

using feed::chinaTime;
using feed::json;

// The row of people and merchant lists in its three modes.
class PeopleRowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // create_date is built in China time, so fixing the zone makes the message mode show 21:07 on
    // any machine.
    void initTestCase() { Clock::setTimeZone(QTimeZone("Asia/Shanghai")); }

    void nearDistances_data()
    {
        QTest::addColumn<QVariant>("distance");
        QTest::addColumn<QString>("text");
        // Metres become whole kilometres: 1500 is 1.5 and shows 2KM, 400 is 0.4 and shows 0KM.
        QTest::newRow("1500 m") << QVariant(1500) << "2KM";
        QTest::newRow("400 m") << QVariant(400) << "0KM";
        // Halves go to the even neighbour, as printf rounds them.
        QTest::newRow("2500 m") << QVariant(2500) << "2KM";
        // A numeric string counts as its number: 23800 is 23.8 and shows 24KM.
        QTest::newRow("as text") << QVariant("23800") << "24KM";
        // Empty, null and absent distances all show zero.
        QTest::newRow("empty") << QVariant("") << "0KM";
        QTest::newRow("null") << QVariant::fromValue(nullptr) << "0KM";
        QTest::newRow("absent") << QVariant() << "0KM";
    }
    void nearDistances()
    {
        QFETCH(QVariant, distance);
        QFETCH(QString, text);
        QCOMPARE(NewsFindTableViewCell::nearDistanceText(distance), text);
    }

    void businessDistances_data()
    {
        QTest::addColumn<QVariant>("distance");
        QTest::addColumn<QString>("text");
        // Up to and including 1000 the value stays in metres; above it shows kilometres with one
        // decimal, so 1001 is 1.001 and shows 1.0km.
        QTest::newRow("999") << QVariant(999) << "999m";
        QTest::newRow("1000 is not more than a kilometre") << QVariant(1000) << "1000m";
        QTest::newRow("1001") << QVariant(1001) << "1.0km";
        QTest::newRow("2500") << QVariant(2500) << "2.5km";
        QTest::newRow("as the back end wrote it") << QVariant("350") << "350m";
        QTest::newRow("null") << QVariant::fromValue(nullptr) << "0m";
        QTest::newRow("absent") << QVariant() << "0m";
    }
    void businessDistances()
    {
        QFETCH(QVariant, distance);
        QFETCH(QString, text);
        QCOMPARE(NewsFindTableViewCell::businessDistanceText(distance), text);
    }

    void nearRow_data()
    {
        QTest::addColumn<QVariant>("gender");
        QTest::addColumn<QString>("icon");
        // 1 gives the woman icon; 0, empty and absent give the man icon; any other value gives no
        // icon name.
        QTest::newRow("woman") << QVariant(1) << "woman";
        QTest::newRow("man") << QVariant(0) << "man";
        QTest::newRow("empty") << QVariant("") << "man";
        QTest::newRow("absent") << QVariant() << "man";
        QTest::newRow("other") << QVariant(2) << "";
    }
    void nearRow()
    {
        QFETCH(QVariant, gender);
        QFETCH(QString, icon);
        NewsFindTableViewCell cell;
        QVariantMap member{{"id", 10005},
                           {"img4", "http://127.0.0.1:1/a.png"},
                           {"name", "婷婷"},
                           {"personage_explain", "<i>爱咖啡</i>"},
                           {"distance", 860}};
        // An absent gender is left out of the map rather than stored as an invalid value.
        if (gender.isValid())
            member.insert("gender", gender);
        cell.updateNsdiction(member, QStringLiteral("near"));
        QCOMPARE(cell.namelabel()->text(), QStringLiteral("婷婷"));
        QCOMPARE(cell.namelabel()->x(), 55);
        // The name label is sized to its text with a 100-point cap, rounded up.
        QCOMPARE(cell.namelabel()->width(), qCeil(FeedText::lineWidth("婷婷", 14, 100)));
        QCOMPARE(cell.sginimage()->property("pictureName").toString(), icon);
        // A short name pulls the icon close to it.
        QCOMPARE(cell.sginimage()->x(), cell.namelabel()->geometry().right() + 1 + 10);
        QCOMPARE(cell.contentLabel()->text(), QStringLiteral("<i>爱咖啡</i>"));
        // Plain text keeps the markup in the explanation visible as written instead of rendered.
        QCOMPARE(cell.contentLabel()->textFormat(), Qt::PlainText);
        // 860 m is 0.86 km and shows 1KM.
        QCOMPARE(cell.dantenceLabel()->text(), QStringLiteral("1KM"));
        // The distance text ends 5 points short of the screen's right edge, with its icon 13
        // points to its left.
        QCOMPARE(cell.dantenceLabel()->geometry().right() + 1, Device::screenWidth() - 5);
        QCOMPARE(cell.dantenceimage()->x(), cell.dantenceLabel()->x() - 13);
        QCOMPARE(cell.headImage()->imageURL(), QStringLiteral("http://127.0.0.1:1/a.png"));
        QCOMPARE(cell.headImage()->property("pictureName").toString(), QStringLiteral("webwxgetmsgimg"));
    }

    void merchantRows()
    {
        NewsFindTableViewCell cell;
        const QVariantMap merchant{{"name", "一家名字特别特别特别长的街角小咖啡馆"},
                                   {"title", "手冲咖啡"},
                                   {"photo4", ""},
                                   {"distance", QVariant::fromValue(nullptr)},
                                   {"create_date", chinaTime(2026, 12, 12, 21, 7)}};
        cell.updateNsdiction(merchant, QStringLiteral("business"));
        // The long merchant name is held to 100 points at a fixed place.
        QCOMPARE(cell.namelabel()->geometry(), QRect(60, 10, 100, 20));
        QCOMPARE(cell.contentLabel()->text(), QStringLiteral("手冲咖啡"));
        QCOMPARE(cell.dantenceLabel()->text(), QStringLiteral("0m"));
        // The distance icon shows in business mode and is hidden in message mode, where the same
        // label holds the time.
        QVERIFY(!cell.dantenceimage()->isHidden());

        cell.updateNsdiction(merchant, QStringLiteral("message"));
        QVERIFY(cell.dantenceimage()->isHidden());
        QCOMPARE(cell.dantenceLabel()->text(), QStringLiteral("21:07"));
        // In message mode the label is a right-aligned 70-point box ending 10 points from the
        // cell's right edge.
        QCOMPARE(cell.dantenceLabel()->geometry(), QRect(cell.width() - 80, 10, 70, 30));
        QCOMPARE(cell.dantenceLabel()->alignment() & Qt::AlignRight, Qt::AlignRight);
        // A name wider than 100 points is cut in every mode.
        QCOMPARE(cell.namelabel()->width(), 100);

        // Any other mode word leaves the row as it was.
        cell.updateNsdiction(QVariantMap{{"name", "别的"}}, QStringLiteral("other"));
        // Neither the label nor the name changes after the unknown mode.
        QCOMPARE(cell.dantenceLabel()->text(), QStringLiteral("21:07"));
        QCOMPARE(cell.namelabel()->text(), merchant.value("name").toString());
    }
};

KORVEL_TEST_MAIN(PeopleRowTest)
#include "tst_people_row.moc"
