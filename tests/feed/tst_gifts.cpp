/*
 * Checks the gift catalog, the parsing of received-gift records, a single gift item's layout, and
 * the gift picker overlay. The catalog tests compare each of the 16 entries by type and by picker
 * index. They also check that code lookups read the leading number, fall back to type 0 for blank
 * or non-numeric codes, and find nothing outside 0 to 15. Picker tests open a GiftsView as an
 * overlay on the shared window with a delegate that records what it hears, then tap grid items and
 * buttons found by object name. A pick must come before give; give sends the delegate a confirm
 * request, and reopening the picker clears the pick.
 */
#include "support/AppHarness.h"
#include "support/TestMain.h"

#include "feed/GiftCatalog.h"
#include "feed/GiftItem.h"
#include "feed/GiftModel.h"
#include "feed/GiftsView.h"
#include "feed/PresentObj.h"
#include "platform/Device.h"
#include "platform/Window.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSvgRenderer>
#include <QtTest>

namespace {

// Holds one showAlertView call, field by field, so a test can check the message, receiver and tag
// separately.
struct ConfirmRequest
{
    QString message;
    QString userName;
    int buttonCount;
    QString memberId;
    int alertTag;
};

// Records what the picker reports, as a screen would receive it.
class RecordingDelegate : public QObject, public GiftsViewDelegate
{
public:
    void giveGiftToSomebody(const PresentObj &gift) override { picks.append(gift); }
    void showAlertView(const QString &message, const QString &userName, int buttonCount,
                       const QString &memberId, int alertTag) override
    {
        // Confirm requests are kept in arrival order, so confirms.at(1) is the second give.
        confirms.append({message, userName, buttonCount, memberId, alertTag});
    }
    QList<PresentObj> picks;
    QList<ConfirmRequest> confirms;
};

// A delegate that cares only about picks: the confirm request goes nowhere.
class PickOnlyDelegate : public GiftsViewDelegate
{
public:
    // This delegate does not override showAlertView, so the picker meets a delegate that does not
    // record confirms.
    void giveGiftToSomebody(const PresentObj &gift) override { picks.append(gift); }
    QList<PresentObj> picks;
};

// Parses any single JSON value, including null or a bare list, by wrapping it in an array and
// taking element 0. This lets data rows give GiftModel entries that are not objects; text that
// does not parse gives an invalid QVariant.
QVariant jsonValue(const char *text)
{
    return QJsonDocument::fromJson(QByteArray("[").append(text).append(']')).toVariant().toList().value(0);
}

} // namespace

class TestGifts : public QObject
{
    Q_OBJECT
private slots:
    void catalogTable_data();
    void catalogTable();
    void typeCodeLookup_data();
    void typeCodeLookup();
    void everyPictureIsOurs();
    void receivedGiftRecord_data();
    void receivedGiftRecord();
    void giftItemShowsIconAndCount();

    void pickerLayout_data();
    void pickerLayout();
    void pickThenGive();
    void secondPickReplacesFirst();
    void giveBeforePickSendsNothing();
    void openingClearsPreviousPick();
    void cancelAndOutsideTouchClose_data();
    void cancelAndOutsideTouchClose();
    void receiverIdOnlyWhenSet();
    void delegatesThatAnswerLess();
    void screenshot();

private:
    GiftsView *openPicker(AppHarness &app, GiftsViewDelegate *delegate, const QString &userName = "小美");
};

void TestGifts::catalogTable_data()
{
    QTest::addColumn<int>("pickerIndex");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("price");
    // Rows are in picker order, from type 15 down to type 0, so picker index i holds type 15 - i;
    // for example, index 5 is type 10.
    const struct
    {
        int type;
        const char *title, *icon, *label, *price;
    } rows[] = {
        {15, "避孕套", "zhong", "1314万Vek币", "13140000"}, {14, "暖男", "lingdai", "500万Vek币", "5000000"},
        {13, "女神", "yifu", "500万Vek币", "5000000"},      {12, "包包", "bao", "300万Vek币", "3000000"},
        {11, "手表", "shoubiao", "200万Vek币", "2000000"},  {10, "香水", "gift", "100万Vek币", "1000000"},
        {9, "三轮车", "yellow", "100万Vek币", "1000000"},   {8, "口风琴", "pothont", "50万Vek币", "500000"},
        {7, "毽子", "yumaoqiu", "30万Vek币", "300000"},     {6, "麦兜", "zhuzhu", "10万Vek币", "100000"},
        {5, "Kity猫", "helloKit", "10万Vek币", "100000"},   {4, "皮卡丘", "dongwu", "5万Vek币", "50000"},
        {3, "小黄人", "renwu", "5万Vek币", "50000"},        {2, "蛋糕", "lazhu", "1万Vek币", "10000"},
        {1, "巧克力", "dangao", "5000Vek币", "5000"},       {0, "鲜花", "loveHua", "1000Vek币", "1000"},
    };
    int index = 0;
    for (const auto &r : rows) {
        QTest::addRow("%d %s", r.type, r.icon) << index++ << r.type << QString::fromUtf8(r.title) << r.icon
                                               << QString::fromUtf8(r.label) << r.price;
    }
}

void TestGifts::catalogTable()
{
    QFETCH(int, pickerIndex);
    QFETCH(int, type);
    QFETCH(QString, title);
    QFETCH(QString, icon);
    QFETCH(QString, label);
    QFETCH(QString, price);

    QCOMPARE(GiftCatalog::gifts().size(), 16);
    const GiftCatalog::Gift *gift = GiftCatalog::giftOfType(type);
    QVERIFY(gift);
    QCOMPARE(gift->type, type);
    QCOMPARE(gift->title, title);
    QCOMPARE(gift->icon, icon);
    QCOMPARE(gift->priceLabel, label);
    QCOMPARE(gift->price, price);
    // iconNames is indexed by type, while giftAtPickerIndex and GiftsView::giftType go by picker
    // index; both must lead to the same gift.
    QCOMPARE(GiftCatalog::iconNames().at(type), icon);
    QCOMPARE(GiftCatalog::giftAtPickerIndex(pickerIndex), gift);
    QCOMPARE(GiftsView::giftType(pickerIndex), QString::number(type));

    // An entry built from the catalog keeps the price label as goldCoin and the raw price as
    // price, and starts unselected with an empty count.
    const PresentObj entry = PresentObj::fromGift(*gift);
    QCOMPARE(entry.type(), QString::number(type));
    QCOMPARE(entry.title(), title);
    QCOMPARE(entry.icon(), icon);
    QCOMPARE(entry.goldCoin(), label);
    QCOMPARE(entry.price(), price);
    QVERIFY(!entry.isSelect());
    QVERIFY(entry.count().isEmpty());
}

// Codes are read as leading integers. Blank, missing and non-digit codes give type 0 and its icon
// loveHua, " 7th" gives 7, and 16, -1 or a number too big for an int find no gift.
void TestGifts::typeCodeLookup_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("icon");
    QTest::newRow("13") << "13"
                        << "yifu";
    QTest::newRow("0") << "0"
                       << "loveHua";
    QTest::newRow("15") << "15"
                        << "zhong";
    QTest::newRow("stripped null reads as 0") << ""
                                              << "loveHua";
    QTest::newRow("missing reads as 0") << QString() << "loveHua";
    QTest::newRow("no digits reads as 0") << "abc"
                                          << "loveHua";
    QTest::newRow("leading number") << " 7th"
                                    << "yumaoqiu";
    QTest::newRow("16") << "16"
                        << "";
    QTest::newRow("-1") << "-1"
                        << "";
    QTest::newRow("huge") << "99999999999999999999"
                          << "";
}

void TestGifts::typeCodeLookup()
{
    QFETCH(QString, code);
    QFETCH(QString, icon);
    const GiftCatalog::Gift *gift = GiftCatalog::giftOfTypeCode(code);
    QCOMPARE(gift ? gift->icon : QString(""), icon);
    // Picker indices are bounded too: -1 and 16 have no gift, and giftType(16) is a null string
    // rather than an empty one.
    QVERIFY(!GiftCatalog::giftAtPickerIndex(-1) && !GiftCatalog::giftAtPickerIndex(16));
    QVERIFY(GiftsView::giftType(16).isNull());
}

void TestGifts::everyPictureIsOurs()
{
    QStringList names = GiftCatalog::iconNames();
    names << "normal"
          << "select"
          << "smallBtn";
    // Each catalog icon and the picker's three control pictures must load as a valid SVG from the
    // resources.
    for (const QString &name : names) {
        QSvgRenderer renderer(QStringLiteral(":/%1.svg").arg(name));
        QVERIFY2(renderer.isValid(), qPrintable(name));
    }
}

void TestGifts::receivedGiftRecord_data()
{
    QTest::addColumn<QVariant>("entry");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("icon");
    // Count and type come back as strings whether the JSON holds numbers or strings; type 20 is
    // kept even though the catalog has no such gift.
    QTest::newRow("numbers") << jsonValue(R"({"count": 2, "type": 13})") << "2"
                             << "13"
                             << "yifu";
    QTest::newRow("texts") << jsonValue(R"({"count": "1", "type": "15"})") << "1"
                           << "15"
                           << "zhong";
    // A null type gives an empty type string, which the code lookup still reads as type 0.
    QTest::newRow("null type counts as 0") << jsonValue(R"({"count": 3, "type": null})") << "3"
                                           << ""
                                           << "loveHua";
    QTest::newRow("unknown type") << jsonValue(R"({"count": 1, "type": 20})") << "1"
                                  << "20"
                                  << "";
    // Entries that are not objects give null count and type, and both still lead to type 0 on
    // lookup.
    QTest::newRow("not a dictionary") << jsonValue("null") << QString() << QString() << "loveHua";
    QTest::newRow("a list") << jsonValue("[1]") << QString() << QString() << "loveHua";
}

void TestGifts::receivedGiftRecord()
{
    QFETCH(QVariant, entry);
    QFETCH(QString, count);
    QFETCH(QString, type);
    QFETCH(QString, icon);
    const GiftModel model = GiftModel::giftModel(entry);
    QCOMPARE(model.count(), count);
    QCOMPARE(model.type(), type);
    // Only count and type are filled from a record; iconImage and money stay empty.
    QVERIFY(model.iconImage().isEmpty() && model.money().isEmpty());
    const GiftCatalog::Gift *gift = GiftCatalog::giftOfTypeCode(model.type());
    QCOMPARE(gift ? gift->icon : QString(""), icon);
}

void TestGifts::giftItemShowsIconAndCount()
{
    GiftItem item;
    item.setGeometry(0, 0, 60, 30);
    QPixmap picture(36, 44);
    picture.fill(Qt::red);
    item.setIcon(picture, QStringLiteral("3"));
    QCOMPARE(item.countLabel()->text(), QStringLiteral("X3"));
    // In a 60 by 30 item the count label, prefixed with X, starts at 23 and takes the remaining 60
    // - 23 = 37 pixels.
    QCOMPARE(item.countLabel()->geometry(), QRect(23, 7, 37, 16));
    // The icon is 18 square and centred vertically: (30 - 18) / 2 = 6.
    QCOMPARE(item.icon()->geometry(), QRect(0, 6, 18, 18));
    QVERIFY(!item.icon()->pixmap().isNull());
    // The 36 by 44 picture is scaled down to fit within 18 by 18.
    QVERIFY(item.icon()->pixmap().width() <= 18 && item.icon()->pixmap().height() <= 18);

    // A type the catalog does not know: no picture, the count still shows.
    GiftItem unknown;
    unknown.setGeometry(0, 0, 60, 30);
    unknown.setIcon(QPixmap(), QStringLiteral("12"));
    QVERIFY(unknown.icon()->pixmap().isNull());
    QCOMPARE(unknown.countLabel()->text(), QStringLiteral("X12"));
}

// Shows the shared window and covers the whole screen with a new picker for member "42" and the
// given user name, then adds it as an overlay and lets events run so its layout is in place before
// the test looks.
GiftsView *TestGifts::openPicker(AppHarness &app, GiftsViewDelegate *delegate, const QString &userName)
{
    Q_UNUSED(app);
    Window::shared().makeKeyAndVisible();
    auto *picker = new GiftsView(QRect(QPoint(0, 0), Device::screenSize()));
    picker->setMemberid(QStringLiteral("42"));
    picker->setMydelegate(delegate);
    picker->setUserName(userName);
    Window::shared().addOverlay(picker);
    app.processEvents();
    return picker;
}

// Delivers pending deferred deletes first, so a picker scheduled for deletion reads as gone right
// away.
static bool isGone(const QPointer<GiftsView> &picker)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return picker.isNull();
}

void TestGifts::pickerLayout_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("320x568") << QSize(320, 568);
    QTest::newRow("375x667") << QSize(375, 667);
}

void TestGifts::pickerLayout()
{
    QFETCH(QSize, screen);
    AppHarness app(screen);
    RecordingDelegate delegate;
    GiftsView *picker = openPicker(app, &delegate);
    const int w = screen.width();
    QCOMPARE(picker->geometry(), QRect(QPoint(0, 0), screen));
    QWidget *panel = app.find(QStringLiteral("giftPanel"));
    QVERIFY(panel);
    // The panel is the bottom 325 pixels at full width.
    QCOMPARE(panel->geometry(), QRect(0, screen.height() - 325, w, 325));
    // Row 1, column 1 of the 4 x 4 grid holds picker index 5 (type 10).
    QWidget *button = app.find(QStringLiteral("giftItem5"));
    QVERIFY(button);
    // Grid items are 73 by 55 and start 12 from the left; the width left over, w - 312, is split
    // into three gaps. On a 320 screen the gap is 8 / 3, so item 5 is at 12 + 73 + 2.67, which
    // rounds to 88, and rows step 61 from y 10, putting row 1 at 71.
    QCOMPARE(button->geometry(), QRect(qRound(12 + 73 + (w - 312) / 3.0), 71, 73, 55));
    QCOMPARE(button->accessibleName(), QStringLiteral("香水"));
    // Item 15 is at row 3, column 3: on 320 that is x 12 + 3 * 75.67, about 239, and y 10 + 183 =
    // 193.
    QCOMPARE(app.find(QStringLiteral("giftItem15"))->geometry().topLeft(),
             QPoint(qRound(12 + 3 * (73 + (w - 312) / 3.0)), 10 + 61 * 3));
    QCOMPARE(app.find(QStringLiteral("giveButton"))->geometry(), QRect(25, 278, 84, 30));
    // Cancel mirrors give: both are 84 wide, give starts 25 from the left and cancel ends 15 from
    // the right (w - 99 + 84).
    QCOMPARE(app.find(QStringLiteral("cancelButton"))->geometry(), QRect(w - 99, 278, 84, 30));
    QCOMPARE(picker->dataArray().size(), 16);
}

void TestGifts::pickThenGive()
{
    AppHarness app;
    RecordingDelegate delegate;
    GiftsView *picker = openPicker(app, &delegate);

    // The tap reports the pick to the delegate at once, as type 13, already marked selected,
    // before any give.
    QVERIFY(app.tap(QStringLiteral("giftItem2")));
    QCOMPARE(delegate.picks.size(), 1);
    QCOMPARE(delegate.picks.at(0).type(), QStringLiteral("13"));
    QCOMPARE(delegate.picks.at(0).price(), QStringLiteral("5000000"));
    QVERIFY(delegate.picks.at(0).isSelect());
    QCOMPARE(picker->selectIndex(), 2);
    QCOMPARE(picker->selectBtn(), app.find(QStringLiteral("giftItem2")));

    QVERIFY(app.tap(QStringLiteral("giveButton")));
    QCOMPARE(delegate.confirms.size(), 1);
    const ConfirmRequest &confirm = delegate.confirms.at(0);
    // The confirm message is built from the raw price, the user name and the gift's title; it
    // comes with two buttons and alert tag 2.
    QCOMPARE(confirm.message, QStringLiteral("你确定花5000000Vek币,向小美赠送女神吗?"));
    QCOMPARE(confirm.userName, QStringLiteral("小美"));
    QCOMPARE(confirm.buttonCount, 2);
    QCOMPARE(confirm.alertTag, 2);
    // The picker stays up under the confirm alert; the delegate removes it.
    QVERIFY(picker->isVisible());

    // Tapping the same gift again tells the delegate again and keeps it picked.
    QVERIFY(app.tap(QStringLiteral("giftItem2")));
    QCOMPARE(delegate.picks.size(), 2);
    QCOMPARE(picker->selectBtn(), app.find(QStringLiteral("giftItem2")));

    QPointer<GiftsView> guard(picker);
    // Removing the picker from its parent leads to its deletion, which the QPointer shows once
    // deferred deletes have run.
    picker->removeFromSuperview();
    QVERIFY(isGone(guard));
}

void TestGifts::secondPickReplacesFirst()
{
    AppHarness app;
    RecordingDelegate delegate;
    GiftsView *picker = openPicker(app, &delegate);
    app.tap(QStringLiteral("giftItem0"));
    app.tap(QStringLiteral("giftItem9"));
    QCOMPARE(picker->selectIndex(), 9);
    QCOMPARE(picker->selectBtn(), app.find(QStringLiteral("giftItem9")));
    const QList<PresentObj> entries = picker->dataArray();
    for (int i = 0; i < entries.size(); ++i)
        QCOMPARE(entries.at(i).isSelect(), i == 9);
    QCOMPARE(delegate.picks.last().title(), QStringLiteral("麦兜"));

    app.tap(QStringLiteral("giveButton"));
    QCOMPARE(delegate.confirms.size(), 1);
    QCOMPARE(delegate.confirms.at(0).message, QStringLiteral("你确定花100000Vek币,向小美赠送麦兜吗?"));
}

void TestGifts::giveBeforePickSendsNothing()
{
    AppHarness app;
    RecordingDelegate delegate;
    GiftsView *picker = openPicker(app, &delegate);
    // With nothing picked, give does nothing: no pick or confirm is sent, the picker stays up,
    // selectIndex reads 0 and selectBtn is null.
    QVERIFY(app.tap(QStringLiteral("giveButton")));
    QVERIFY(delegate.picks.isEmpty());
    QVERIFY(delegate.confirms.isEmpty());
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->selectIndex(), 0);
    QVERIFY(!picker->selectBtn());
}

void TestGifts::openingClearsPreviousPick()
{
    AppHarness app;
    RecordingDelegate delegate;
    GiftsView *picker = openPicker(app, &delegate);
    app.tap(QStringLiteral("giftItem4"));
    QCOMPARE(picker->selectIndex(), 4);

    // Hiding and showing again counts as reopening: the pick, the selected button and every
    // entry's selected mark are cleared.
    picker->hide();
    picker->show();
    app.processEvents();
    QCOMPARE(picker->selectIndex(), 0);
    QVERIFY(!picker->selectBtn());
    for (const PresentObj &entry : picker->dataArray())
        QVERIFY(!entry.isSelect());
    app.tap(QStringLiteral("giveButton"));
    QVERIFY(delegate.confirms.isEmpty());

    // After a fresh pick giving works again, with that gift.
    app.tap(QStringLiteral("giftItem14"));
    app.tap(QStringLiteral("giveButton"));
    QCOMPARE(delegate.confirms.size(), 1);
    QCOMPARE(delegate.confirms.at(0).message, QStringLiteral("你确定花5000Vek币,向小美赠送巧克力吗?"));
}

void TestGifts::cancelAndOutsideTouchClose_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("cancel") << "cancel";
    QTest::newRow("dimmed area") << "dim";
    QTest::newRow("panel background") << "panel";
}

void TestGifts::cancelAndOutsideTouchClose()
{
    QFETCH(QString, where);
    AppHarness app;
    RecordingDelegate delegate;
    QPointer<GiftsView> picker = openPicker(app, &delegate);
    app.tap(QStringLiteral("giftItem1"));
    QCOMPARE(delegate.picks.size(), 1);
    QVERIFY(!isGone(picker));

    // Each way out closes the picker without a confirm. The dim tap at (100, 50) lies above the
    // panel; the panel tap at (160, 250) lies below the grid, whose last row ends at 193 + 55 =
    // 248, and above the buttons at 278.
    if (where == "cancel")
        app.tap(QStringLiteral("cancelButton"));
    else if (where == "dim")
        app.tapAt(picker, QPoint(100, 50));
    else
        app.tapAt(app.find(QStringLiteral("giftPanel")), QPoint(160, 250));

    QVERIFY(isGone(picker));
    QVERIFY(!app.find(QStringLiteral("giftPanel")));
    QVERIFY(delegate.confirms.isEmpty());
    // The pick made before closing is still the only one the delegate heard of.
    QCOMPARE(delegate.picks.size(), 1);
}

void TestGifts::receiverIdOnlyWhenSet()
{
    AppHarness app;
    RecordingDelegate delegate;
    GiftsView *picker = openPicker(app, &delegate);
    app.tap(QStringLiteral("giftItem15"));
    app.tap(QStringLiteral("giveButton"));
    // Opened from a profile page: no receiver id goes with the confirm.
    QVERIFY(delegate.confirms.at(0).memberId.isNull());

    picker->setUserId(QStringLiteral("42"));
    picker->setShowID(QStringLiteral("7"));
    // The earlier pick of giftItem15, type 0, is still in place, so this second give needs no new
    // pick.
    app.tap(QStringLiteral("giveButton"));
    QCOMPARE(delegate.confirms.at(1).memberId, QStringLiteral("42"));
    QCOMPARE(delegate.confirms.at(1).message, QStringLiteral("你确定花1000Vek币,向小美赠送鲜花吗?"));
}

void TestGifts::delegatesThatAnswerLess()
{
    AppHarness app;
    // A delegate without a confirm handler only hears of picks.
    PickOnlyDelegate pickOnly;
    GiftsView *picker = openPicker(app, &pickOnly);
    app.tap(QStringLiteral("giftItem3"));
    app.tap(QStringLiteral("giveButton"));
    QCOMPARE(pickOnly.picks.size(), 1);
    QCOMPARE(pickOnly.picks.at(0).type(), QStringLiteral("12"));

    // A screen that has gone away is not called.
    auto *gone = new RecordingDelegate;
    picker->setMydelegate(gone);
    // Deleting the delegate clears the picker's reference to it, so later taps reach no delegate
    // but still move selectIndex.
    delete gone;
    QVERIFY(!picker->mydelegate());
    app.tap(QStringLiteral("giftItem6"));
    app.tap(QStringLiteral("giveButton"));
    QCOMPARE(picker->selectIndex(), 6);

    // No delegate at all.
    picker->setMydelegate(nullptr);
    app.tap(QStringLiteral("giftItem7"));
    app.tap(QStringLiteral("giveButton"));
    QCOMPARE(picker->selectIndex(), 7);
}

void TestGifts::screenshot()
{
    AppHarness app;
    RecordingDelegate delegate;
    openPicker(app, &delegate);
    app.tap(QStringLiteral("giftItem2"));
    const QString path = app.screenshot(QStringLiteral("gift_picker"));
    QVERIFY(QFileInfo::exists(path));
    const QImage shot = app.grab();
    const qreal ratio = shot.devicePixelRatio();
    // Reads pixels at logical positions scaled by the device pixel ratio of the grab.
    auto at = [&](int x, int y) { return shot.pixelColor(qRound(x * ratio), qRound(y * ratio)); };
    // Dimmed screen above, white panel below, green line between grid and buttons.
    QVERIFY(at(160, 100).lightness() < 100);
    // On the 568-high screen the panel starts at 568 - 325 = 243, so y 248 falls inside its white
    // area and y 508 on the green line.
    QCOMPARE(at(5, 568 - 325 + 5), QColor(Qt::white));
    QCOMPARE(at(160, 568 - 325 + 265), QColor(29, 194, 117));
}

KORVEL_TEST_MAIN(TestGifts)
#include "tst_gifts.moc"
