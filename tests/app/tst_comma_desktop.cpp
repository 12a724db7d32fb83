// The app on a desktop whose number format writes a decimal comma (German
// here): positions go to the back end, and distances and amounts show, with
// the dot the back end reads and the phone shows, whatever the desktop writes.

#include "home/HomeSteps.h"
#include "support/Reach.h"
#include "support/TestMain.h"
#include "support/WindowPointer.h"

#include "commerce/BusinessDetailViewController.h"
#include "commerce/BusinessListCell.h"
#include "commerce/BusinessListViewController.h"
#include "commerce/BusinessList_list.h"
#include "commerce/ConfirmPayViewController.h"
#include "commerce/FllowViewController.h"
#include "commerce/PackageDetailViewController.h"
#include "commerce/TransferPaymentViewController.h"
#include "feed/NewsFindTableViewCell.h"
#include "platform/DecimalText.h"
#include "platform/NotificationCenter.h"
#include "platform/TableView.h"

#include <QLineEdit>
#include <QLocale>
#include <clocale>
#include <cstdio>
#include <limits>

using namespace homesteps;

namespace {

const QString kHomeListPath = QStringLiteral("/app/new/business/list.html");
const QString kMerchantListPath = QStringLiteral("/app/new/business/findMainBusinessList.html");
const QString kFollowedPath = QStringLiteral("/app/mssager/businessMessager.html");
const QString kDetailPath = QStringLiteral("/app/business/businessDetails.html");
const QString kPayPath = QStringLiteral("/app/pay/directPay.html");

// Distances in metres as the back end sends them.
const QVariantList kDistances{17900, QStringLiteral("1550"), 2345.0, 800};

QVariantList merchantRows()
{
    QVariantList rows;
    for (int i = 0; i < kDistances.size(); ++i)
        rows << QVariantMap{{"id", 202 + i},
                            {"name", QStringLiteral("商家%1").arg(i)},
                            {"title", "小店"},
                            {"smallPhoto", ""},
                            {"photo4", ""},
                            {"memberNum", 326},
                            {"activityName", ""},
                            {"distance", kDistances.at(i)},
                            {"lat", 29.0790},
                            {"lng", 119.6470},
                            {"create_date", 1797127200000LL}};
    return rows;
}

QVariantMap merchantPage()
{
    const QVariantMap business{{"id", 202},         {"name", "小城咖啡"},   {"photo1", ""},
                               {"photo2", ""},      {"photo3", ""},         {"photo4", ""},
                               {"memberNum", 12},   {"hoursDate", "10:00"}, {"address", "金华市"},
                               {"phone", "0579"},   {"profile", "咖啡馆"},  {"discount", 0.85},
                               {"information", ""}, {"lat", 29.0985},       {"lng", 119.6820}};
    const QVariantMap package{{"id", 401},
                              {"name", "双人下午茶套餐"},
                              {"details", "拿铁两杯"},
                              {"price", 68.5},
                              {"src_one", ""},
                              {"src_two", ""},
                              {"src_three", ""},
                              {"src_four", ""},
                              {"business", 202}};
    return envelope(QVariantMap{{"business", business},
                                // The back end's 0: the member follows the merchant.
                                {"attention", 0},
                                {"message", null()},
                                {"activity", QVariantList()},
                                {"list", QVariantList{package}}});
}

struct CommaApp : HomeApp
{
    CommaApp()
    {
        answer(kMerchantListPath, envelope(QVariantMap{{"list", merchantRows()}}));
        answer(kFollowedPath, envelope(merchantRows()));
        answer(kDetailPath, merchantPage());
        answer(kPayPath, envelope(QVariant(), 1, QStringLiteral("支付成功")));
        boot();
        // Rich enough for any package.
        prefs().setObject(QStringLiteral("99999999"), "VEKCURRENCY");
    }

    // A finger on the control once the screen is at rest; the next screen's
    // requests answered and its pushes over.
    void tapAndSettle(const QString &name)
    {
        tap(name);
        waitIdle();
        settle();
        waitIdle();
        h.processEvents();
    }
    // A finger on a row of a list, brought into reach first as a person scrolls to it.
    void tapRow(QWidget *cell)
    {
        QVERIFY(cell);
        h.waitForTransitions();
        QString why;
        QVERIFY2(Reach::bringIntoReach(
                     cell, Reach::Means::Drag, [&] { h.processEvents(); }, &why),
                 qPrintable(why));
        WindowPointer::tap(Reach::visiblePart(cell).center());
        waitIdle();
        settle();
        waitIdle();
        h.processEvents();
    }
    QString field(const QString &path, const QString &name) const
    {
        const QList<FakeBackend::Request> sent = fb.requestsFor(path);
        return sent.isEmpty() ? QStringLiteral("(nothing sent)") : sent.last().field(name);
    }
    // The distance every row of the list on top shows, first row first.
    QStringList distancesShown() const
    {
        QStringList out;
        if (auto *list = topAs<BusinessListViewController>()) {
            for (int row = 0; row < list->list()->tableview()->numberOfRowsInSection(0); ++row)
                if (auto *cell = qobject_cast<BusinessListCell *>(
                        list->list()->tableview()->cellForRowAtIndexPath({0, row})))
                    out << cell->distanceLabel()->text();
        } else if (auto *followed = topAs<FllowViewController>()) {
            for (int row = 0; row < followed->tableView()->numberOfRowsInSection(0); ++row)
                if (auto *cell = qobject_cast<NewsFindTableViewCell *>(
                        followed->tableView()->cellForRowAtIndexPath({0, row})))
                    out << cell->dantenceLabel()->text();
        }
        return out;
    }
};

} // namespace

class CommaDesktopTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The checks below mean something only where the desktop's own formatting
    // writes a comma: the C library's and Qt's both.
    void theDesktopWritesADecimalComma()
    {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%.1f", 17.9);
        QCOMPARE(QByteArray(buffer), QByteArray("17,9"));
        QCOMPARE(QLocale::system().toString(17.9, 'f', 1), QStringLiteral("17,9"));
        QCOMPARE(QLocale().toString(17.9, 'f', 1), QStringLiteral("17,9"));
    }

    // What the app writes with a fixed count of decimals is what the C library
    // writes, rounding included (a half to the even neighbour), with a dot.
    void fixedDecimalsAreTheCLibrarysWithADot_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("places");
        QTest::newRow("a position") << double(29.06f) << 6;
        QTest::newRow("a negative position") << double(-119.39f) << 6;
        QTest::newRow("kilometres") << 17.9 << 1;
        QTest::newRow("a half down to even") << 8.5 << 0;
        QTest::newRow("a half up to even") << 9.5 << 0;
        QTest::newRow("0.25 to even") << 0.25 << 1;
        QTest::newRow("1.55 just above the half") << 1.55 << 1;
        QTest::newRow("nothing") << 0.0 << 6;
        QTest::newRow("the largest") << 1.7976931348623157e308 << 2;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 1;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 1;
    }
    void fixedDecimalsAreTheCLibrarysWithADot()
    {
        QFETCH(double, value);
        QFETCH(int, places);
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.*f", places, value);
        const QString written = DecimalText::fixed(value, places);
        QCOMPARE(written, QString::fromLatin1(buffer).replace(QLatin1Char(','), QLatin1Char('.')));
        QVERIFY(!written.contains(QLatin1Char(',')));
    }

    // The home screen's merchants near the member, asked again at a location fix.
    void theHomeScreenSendsItsPositionWithADot()
    {
        CommaApp app;
        const int before = int(app.fb.requestsFor(kHomeListPath).size());
        NotificationCenter::defaultCenter().post(QStringLiteral("KLocataionSuccess"));
        QVERIFY(app.waitForRequest(kHomeListPath, before + 1));
        QCOMPARE(app.field(kHomeListPath, "lat"), QStringLiteral("29.060000"));
        QCOMPARE(app.field(kHomeListPath, "lng"), QStringLiteral("119.390000"));
    }

    // The merchant lists a member opens from the home screen: the position
    // they ask from travels as "%f" prints it in the C locale, and each row's
    // distance shows as the phone shows it.
    void theMerchantListsSendAndShowWithADot_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("distances");
        // The merchant list divides in single precision (1.5499… for 1550),
        // the followed list in double (1.55000…01).
        const QStringList single{"17.9km", "1.5km", "2.3km", "800m"};
        const QStringList twice{"17.9km", "1.6km", "2.3km", "800m"};
        QTest::newRow("a category") << "category0" << kMerchantListPath << single;
        QTest::newRow("the merchants nearby") << "tile2" << kMerchantListPath << single;
        QTest::newRow("the followed merchants") << "tile1" << kFollowedPath << twice;
    }
    void theMerchantListsSendAndShowWithADot()
    {
        QFETCH(QString, opener);
        QFETCH(QString, path);
        QFETCH(QStringList, distances);
        CommaApp app;
        app.tapAndSettle(opener);
        QVERIFY(app.waitForRequest(path));
        QCOMPARE(app.field(path, "lat"), QStringLiteral("29.059999"));
        QCOMPARE(app.field(path, "lng"), QStringLiteral("119.389999"));
        QCOMPARE(app.distancesShown(), distances);
    }

    // Coins and yuan on the road from a merchant to a payment: what shows and
    // what is sent keep the dot.
    void coinAmountsKeepTheirDot()
    {
        CommaApp app;
        app.tapAndSettle("category0");
        auto *list = app.topAs<BusinessListViewController>();
        QVERIFY(list);
        app.tapRow(list->list()->tableview()->cellForRowAtIndexPath({0, 0}));
        auto *page = app.topAs<BusinessDetailViewController>();
        QVERIFY(page);

        // A transfer of coins to the merchant.
        app.tapAndSettle("payButton");
        auto *transfer = app.topAs<TransferPaymentViewController>();
        QVERIFY(transfer);
        app.h.type(transfer->textFiled(), QStringLiteral("12345"));
        QCOMPARE(transfer->RMBLa()->text(), QStringLiteral("1.2345元"));
        app.tapAndSettle("immediateBtnClick");
        QVERIFY(app.waitForRequest(kPayPath));
        QCOMPARE(app.field(kPayPath, "vek_money"), QStringLiteral("12345"));
        QCOMPARE(app.field(kPayPath, "money"), QStringLiteral("1.2345"));
        // Paid, the transfer goes back to the merchant.
        QVERIFY(app.h.waitUntil([&] { return app.top() == page; }));
        app.settle();

        // A package of 68.5 yuan, bought twice.
        app.tapRow(page->packageTable()->cellForRowAtIndexPath({0, 0}));
        auto *detail = app.topAs<PackageDetailViewController>();
        QVERIFY(detail);
        QCOMPARE(detail->priceLabel()->text(), QStringLiteral("68.5元"));
        QCOMPARE(detail->coinLabel()->text(), QStringLiteral("685000Vek币"));
        app.tapAndSettle("payBtn");
        auto *confirm = app.topAs<ConfirmPayViewController>();
        QVERIFY(confirm);
        app.tap("addBtn");
        QCOMPARE(confirm->sumLa()->text(), QStringLiteral("1370000.0Vek币"));
        QCOMPARE(confirm->RMBLa()->text(), QStringLiteral("137.0元"));
        const int paid = int(app.fb.requestsFor(kPayPath).size());
        app.tapAndSettle("immediateClick");
        QVERIFY(app.waitForRequest(kPayPath, paid + 1));
        QCOMPARE(app.field(kPayPath, "vek_money"), QStringLiteral("1370000"));
        QCOMPARE(app.field(kPayPath, "money"), QStringLiteral("137.0"));
    }
};

KORVEL_TEST_MAIN_IN_LOCALE(CommaDesktopTest, "de_DE.UTF-8")
#include "tst_comma_desktop.moc"
