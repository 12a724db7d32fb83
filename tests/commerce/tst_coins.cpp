/*
 * Qt Test cases for the coin payment screens: transfers, package purchases, recharges, order
 * signing, QR codes and scan-to-pay. Each test builds a fresh App from CommerceSteps, which
 * supplies a fake back end (fb), a helper harness (h) and a cached balance in the VEKCURRENCY
 * preference. A test then pushes a controller, types or taps, and checks the requests sent, the
 * toasts, alerts and warnings shown, and the cached balance. Settings written by a test (signing
 * keys, camera availability, picture provider) are cleared again in cleanup(), which Qt Test runs
 * after every test function. Helper functions in the anonymous namespace draw and read barcodes
 * directly through zbar, so scanner results can be compared with the library's own defaults.
 */
#include "CommerceSteps.h"
#include "support/NoMediaModule.h"
#include "support/ShortRuntimeFolder.h"
#include "support/TestMain.h"
#include "support/TestRsaKey.h"

#include "commerce/AlipayHandler.h"
#include "commerce/CardCenterViewController.h"
#include "commerce/ConfirmPayViewController.h"
#include "commerce/OrderCode.h"
#include "commerce/PaymentOrder.h"
#include "commerce/RootViewController.h"
#include "commerce/ScanPaymentViewController.h"
#include "commerce/TransferPaymentViewController.h"
#include "commerce/ZbarVIew.h"
#include "commerce/unopened/ScanViewController.h"
#include "kits/KitSettings.h"
#include "kits/LocalPaymentKit.h"
#include "platform/CameraCapture.h"
#include "platform/CodeScanner.h"
#include "platform/Device.h"
#include "platform/ImagePicker.h"
#include "platform/NotificationCenter.h"
#include "shell/AppDelegate.h"
#include "shell/OpenedAddressChannel.h"

#include <QLineEdit>
#include <QPainter>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <optional>
#include <zbar.h>

namespace {

using namespace commerce;

// The back-end paths the fake back end answers and records; tests look up sent requests by these
// same strings.
const QString kTransferPath = QStringLiteral("/app/pay/directPay.html");
const QString kOrderPath = QStringLiteral("/app/order/createPayOrder.html");
const QString kScanPayPath = QStringLiteral("/app/pay/scanCodePay.html");
// A valid order code whose fields, as orderCodes() checks, parse to order id 88, merchant id 12,
// merchant name Shop and bill 500; the fourth field is not read back by any test.
const QString kOrderCode = QStringLiteral("#ORDER:88,12,Shop,x,500");

// dynamic_cast on a reference throws std::bad_cast when the configured payment kit is not a
// LocalPaymentKit, so tests fail loudly instead of reaching a null pointer.
LocalPaymentKit &localKit()
{
    return dynamic_cast<LocalPaymentKit &>(Kits::payment());
}

// Composites the picture over an opaque white RGB32 image. Transparent pixels therefore read as
// white. qrImage leaves its margin transparent (alpha 0 at (2,2), see
// theFriendCodeReadsBackWithAThreeModuleMargin), and scanners need a light quiet zone around the
// code.
QImage onWhite(const QImage &picture)
{
    QImage out(picture.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter(&out).drawImage(0, 0, picture);
    return out;
}

// An Interleaved 2 of 5 symbol of an even count of digits, narrow bars 3 pixels.
QImage interleaved2of5(const QString &digits)
{
    // Each five-letter pattern gives element widths: 'w' becomes 3 narrow units and anything else
    // 1. The digit's value indexes the table.
    static const char *const kPatterns[] = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                            "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};
    // Widths alternate bar, space, bar, space, starting with a bar. Even indices are therefore
    // bars and odd indices are spaces, which the drawing loop relies on.
    QList<int> widths{1, 1, 1, 1}; // start: bar, space, bar, space
    // Digits are taken in pairs: the first digit of a pair sets the five bars and the second the
    // five interleaved spaces. With an odd count the condition i + 1 < size drops the last digit.
    for (int i = 0; i + 1 < digits.size(); i += 2) {
        const char *bars = kPatterns[digits.at(i).digitValue()];
        const char *spaces = kPatterns[digits.at(i + 1).digitValue()];
        for (int k = 0; k < 5; ++k) {
            widths.append(bars[k] == 'w' ? 3 : 1);
            widths.append(spaces[k] == 'w' ? 3 : 1);
        }
    }
    // QList::append with an initializer list adds the three stop elements in order after the last
    // pair.
    widths.append({3, 1, 1}); // stop: wide bar, space, bar
    const int narrow = 3;
    // The 20 extra units are a 10-unit white quiet zone on each side; drawing starts at x = 10 *
    // narrow to match.
    int total = 20;
    for (int w : widths)
        total += w;
    // Width is total units times 3 pixels. The bars run from y 10 to 90, leaving a white band
    // above and below.
    QImage image(total * narrow, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    int x = 10 * narrow;
    for (int i = 0; i < widths.size(); ++i) {
        // Only even-indexed elements are painted black. Odd ones are spaces, left white, and only
        // advance x.
        if (i % 2 == 0)
            p.fillRect(x, 10, widths.at(i) * narrow, 80, Qt::black);
        x += widths.at(i) * narrow;
    }
    return image;
}

// What the library reads with its own defaults (Interleaved 2 of 5 included).
QString readWithLibraryDefaults(const QImage &picture)
{
    // Converting to Grayscale8 gives one byte per pixel, matching the Y800 fourcc set below.
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    QByteArray pixels;
    // Rows are copied one scanline at a time, taking width bytes from each, because QImage may pad
    // each row beyond its width. The result is a tightly packed buffer of width * height bytes.
    for (int y = 0; y < grey.height(); ++y)
        pixels.append(reinterpret_cast<const char *>(grey.constScanLine(y)), grey.width());
    zbar::zbar_image_scanner_t *scanner = zbar::zbar_image_scanner_create();
    // ZBAR_NONE applies the ENABLE setting to every symbology, so this scanner reads all codes the
    // library supports, Interleaved 2 of 5 included.
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::zbar_image_t *image = zbar::zbar_image_create();
    zbar::zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(image, unsigned(grey.width()), unsigned(grey.height()));
    // A null cleanup handler means zbar never frees the buffer. pixels owns it and outlives the
    // scan, since it is destroyed only at the end of this function.
    zbar::zbar_image_set_data(image, pixels.constData(), unsigned(pixels.size()), nullptr);
    QString out;
    // zbar_scan_image returns the number of symbols found. Only the first symbol's data is
    // returned, and an empty string means nothing was read.
    if (zbar::zbar_scan_image(scanner, image) > 0)
        out = QString::fromUtf8(zbar::zbar_symbol_get_data(zbar::zbar_image_first_symbol(image)));
    zbar::zbar_image_destroy(image);
    zbar::zbar_image_scanner_destroy(scanner);
    return out;
}

} // namespace

// The test object holds one RSA key pair for its whole run. Tests share helpers to open the
// transfer, recharge and scanner screens, and cleanup() resets the global settings those tests
// change.
class CoinsTest : public QObject
{
    Q_OBJECT
private:
    // One key serves both sides. Its private half is installed as the merchant signing key, its
    // public half as the payment service's key, and sign and verify calls check what the app signs
    // and what the service would send back.
    TestRsaKey m_key;

    // The transfer screen opens for business 202. The transfer request must carry that id
    // (anAcceptedTransferLowersTheCachedBalance checks businessId "202").
    TransferPaymentViewController *openTransfer(App &app)
    {
        auto *t = new TransferPaymentViewController;
        t->setBusinessName(QStringLiteral("小城咖啡"));
        t->setBusinessId(202);
        return app.push(t);
    }
    CardCenterViewController *openRecharge(App &app)
    {
        auto *c = new CardCenterViewController;
        // The balance is handed over as the plain string "128600". The centre shows it unformatted
        // until a later spend changes it (see
        // theRechargeCentreShowsCoinsSpentWhileItWaitedBeneath).
        c->setVekMoney(QStringLiteral("128600"));
        return app.push(c);
    }
    RootViewController *openScanner(App &app, bool camera = true)
    {
        // Camera availability is set before the root is pushed, so the scanner screen sees it when
        // it opens. settle() then lets it start reading or show its no-camera alert.
        CameraCapture::setAvailableForTesting(camera);
        auto *root = app.push(new RootViewController);
        app.settle();
        return root;
    }

private Q_SLOTS:
    // Qt Test calls this after each test function. Without it, a signing key, key file or picture
    // provider set by one test would change the outcome of the next.
    void cleanup()
    {
        CameraCapture::resetAvailability();
        ImagePicker::setProvider(nullptr);
        Settings::instance().set(KitSettings::PaymentSigningKey, QString());
        Settings::instance().set(KitSettings::PaymentSigningKeyFile, QString());
        Settings::instance().set(KitSettings::PaymentServicePublicKeyFile, QString());
    }

    // Transfer ---------------------------------------------------------------

    void transferShowsTheYuanOfTheCoins_data()
    {
        // Coins typed into the transfer field, and the yuan text the RMBLa label must then show
        // (coins / 10000, four decimals, suffix 元).
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("yuan");
        QTest::newRow("12345") << "12345"
                               << "1.2345元";
        QTest::newRow("99999999") << "99999999"
                                  << "9999.9999元";
        QTest::newRow("1") << "1"
                           << "0.0001元";
        // Clearing the field or typing 0 leaves the label empty rather than showing 0.0000元.
        QTest::newRow("cleared") << ""
                                 << "";
        QTest::newRow("zero") << "0"
                              << "";
    }
    void transferShowsTheYuanOfTheCoins()
    {
        QFETCH(QString, typed);
        QFETCH(QString, yuan);
        App app;
        TransferPaymentViewController *t = openTransfer(app);
        // "9" goes in first so the label holds a value before the row's text replaces it. The
        // empty and zero rows thus check that the label is cleared, not merely never set. The
        // expected yuan show that app.type leaves only the given text in the field.
        app.type("textFiled", QStringLiteral("9"));
        app.type("textFiled", typed);
        QCOMPARE(t->RMBLa()->text(), yuan);
    }

    // The balance is 100000 coins and 30000 are sent. The request carries vek_money 30000 and
    // money 3.0000, and after the success toast the cached balance is 100000 − 30000 = 70000.
    void anAcceptedTransferLowersTheCachedBalance()
    {
        App app(QStringLiteral("100000"));
        TransferPaymentViewController *t = openTransfer(app);
        app.fb.setAnswer(kTransferPath, App::okAnswer(QVariant(), QStringLiteral("转账成功")));
        app.type("textFiled", QStringLiteral("30000"));
        t->immediateBtnClick();
        QVERIFY(app.waitForRequest(kTransferPath));
        const FakeBackend::Request r = app.last(kTransferPath);
        // kMe is the logged-in member id from CommerceSteps, and the transfer must name it as the
        // payer.
        QCOMPARE(r.field("memberId"), kMe);
        QCOMPARE(r.field("businessId"), QStringLiteral("202"));
        QCOMPARE(r.field("vek_money"), QStringLiteral("30000"));
        QCOMPARE(r.field("money"), QStringLiteral("3.0000"));
        QVERIFY(app.waitForToast(QStringLiteral("转账成功")));
        QCOMPARE(App::prefs().stringForKey("VEKCURRENCY"), QStringLiteral("70000"));
    }

    // What leaves the phone is one amount twice: the coins, and their yuan to the last coin.
    void aTransferSendsItsCoinsAndTheirYuan_data()
    {
        QTest::addColumn<QString>("coins");
        QTest::addColumn<QString>("yuan");
        QTest::newRow("99999999") << "99999999"
                                  << "9999.9999";
        // 16777217 is 2^24 + 1, which a 32-bit float cannot hold exactly. An exact "1677.7217"
        // therefore requires yuan to be formed without such a float.
        QTest::newRow("16777217") << "16777217"
                                  << "1677.7217";
        QTest::newRow("1") << "1"
                           << "0.0001";
        // This is the largest qint64; its yuan must still carry all four decimal places exactly.
        QTest::newRow("largest count") << "9223372036854775807"
                                       << "922337203685477.5807";
    }
    void aTransferSendsItsCoinsAndTheirYuan()
    {
        QFETCH(QString, coins);
        QFETCH(QString, yuan);
        App app;
        TransferPaymentViewController *t = openTransfer(app);
        app.type("textFiled", coins);
        // The label is checked before sending, so the shown and the sent yuan are the same text,
        // with 元 appended only on screen.
        QCOMPARE(t->RMBLa()->text(), yuan + QStringLiteral("元"));
        app.tap("immediateBtnClick");
        QVERIFY(app.waitForRequest(kTransferPath));
        QCOMPARE(app.last(kTransferPath).field("vek_money"), coins);
        QCOMPARE(app.last(kTransferPath).field("money"), yuan);
    }

    // The balance is 100 and the transfer is 500. The back end accepts it, but the cached balance
    // is floored at 0, not −400.
    void aTransferLargerThanTheBalanceNeverCachesADebt()
    {
        App app(QStringLiteral("100"));
        // The getter's result is discarded; the call only touches the field before the test types
        // into it.
        openTransfer(app)->textFiled();
        app.fb.setAnswer(kTransferPath, App::okAnswer(QVariant(), QStringLiteral("转账成功")));
        app.type("textFiled", QStringLiteral("500"));
        app.top<TransferPaymentViewController>()->immediateBtnClick();
        QVERIFY(app.waitForToast(QStringLiteral("转账成功")));
        QCOMPARE(App::prefs().stringForKey("VEKCURRENCY"), QStringLiteral("0"));
    }

    // Each typed text is not a plain non-negative whole number that fits 64 bits: a sign, an
    // exponent, letters, nothing, a leading zero, or 20 nines, which pass the qint64 maximum of 19
    // digits.
    void aTransferOfNoWholeAmountIsNotSent_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("negative") << "-500";
        QTest::newRow("exponent") << "1e3";
        QTest::newRow("letters") << "12abc";
        QTest::newRow("empty") << "";
        QTest::newRow("leading zero") << "0500";
        QTest::newRow("past 64 bits") << "99999999999999999999";
    }
    void aTransferOfNoWholeAmountIsNotSent()
    {
        QFETCH(QString, typed);
        App app;
        TransferPaymentViewController *t = openTransfer(app);
        app.type("textFiled", typed);
        t->immediateBtnClick();
        app.letRequestsArrive();
        // Exactly one warning is expected, no request to the transfer path is sent, and the
        // default cached balance of 128600 is untouched.
        QCOMPARE(app.warnings(), QStringList{QStringLiteral("请输入正确的转账金额")});
        QVERIFY(app.sent(kTransferPath).isEmpty());
        QCOMPARE(App::prefs().stringForKey("VEKCURRENCY"), QStringLiteral("128600"));
    }

    // A package bought seven times costs seven times its coins, to the coin.
    void aPackagePurchaseSendsWholeCoins()
    {
        App app;
        auto *confirm = new ConfirmPayViewController;
        confirm->setBusinessName(QStringLiteral("小城咖啡"));
        // The price is in yuan. At 10000 coins per yuan, 19.99 becomes 199900 coins, shown with
        // one decimal as "199900.0Vek币".
        confirm->setDic({{"name", "双人下午茶"}, {"price", "19.99"}, {"business", "202"}});
        app.push(confirm);
        QCOMPARE(confirm->unitPriceLabel()->text(), QStringLiteral("199900.0Vek币"));
        // The count starts at one, so six taps on addBtn make seven: 7 × 199900 = 1399300 coins.
        for (int i = 0; i < 6; ++i)
            app.tap("addBtn");
        QCOMPARE(confirm->sumLa()->text(), QStringLiteral("1399300.0Vek币"));
        QCOMPARE(confirm->RMBLa()->text(), QStringLiteral("139.9元"));
        app.tap("immediateClick");
        QVERIFY(app.waitForRequest(kTransferPath));
        QCOMPARE(app.last(kTransferPath).field("vek_money"), QStringLiteral("1399300"));
        QCOMPARE(app.last(kTransferPath).field("money"), QStringLiteral("139.9"));
        // Bought, the coins leave the cached balance, which shows no debt.
        QVERIFY(app.waitForToast(QStringLiteral("支付成功")));
        // The default cached balance of 128600 is below 1399300, so the balance settles at 0
        // rather than going negative.
        QCOMPARE(App::prefs().stringForKey("VEKCURRENCY"), QStringLiteral("0"));
    }

    // Recharge ---------------------------------------------------------------

    // The recharge centre shows the balance it was handed until coins are
    // spent elsewhere while it waits beneath (a package bought on another
    // tab); in front again it shows what is left, as the personal centre writes it.
    void theRechargeCentreShowsCoinsSpentWhileItWaitedBeneath()
    {
        App app;
        CardCenterViewController *c = openRecharge(app);
        QCOMPARE(c->moneyLabel()->text(), QStringLiteral("128600"));
        auto *confirm = new ConfirmPayViewController;
        // The price 6.5 yuan is 65000 coins, and paying it leaves 128600 − 65000 = 63600 in the
        // cached balance.
        confirm->setDic({{"name", "豆腐花早餐"}, {"price", "6.5"}, {"business", "209"}});
        app.push(confirm);
        app.tap("immediateClick");
        QVERIFY(app.waitForToast(QStringLiteral("支付成功")));
        QCOMPARE(App::prefs().stringForKey("VEKCURRENCY"), QStringLiteral("63600"));
        // leftButton pops the purchase screen. When the recharge centre returns to the top it
        // re-reads the balance and shows it grouped as "63,600", where the first check saw the
        // handed-in, ungrouped "128600".
        app.tap("leftButton");
        QVERIFY(app.waitForTop("CardCenterViewController"));
        QCOMPARE(c->moneyLabel()->text(), QStringLiteral("63,600"));
    }

    void theAmountFieldRules_data()
    {
        // Rows give the amount text in yuan, whether the field accepts it, and for accepted text
        // the coins it buys at 10000 per yuan.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<qint64>("coins");
        // Empty text is accepted and worth 0 coins, so the member can clear the field. A lone
        // point is refused, because a point may not come first.
        QTest::newRow("empty") << "" << true << qint64(0);
        QTest::newRow("point first") << "." << false << qint64(0);
        QTest::newRow("0.5") << "0.5" << true << qint64(5000);
        QTest::newRow("four decimals") << "1.2345" << true << qint64(12345);
        QTest::newRow("five decimals") << "1.23456" << false << qint64(0);
        QTest::newRow("second point") << "1.2." << false << qint64(0);
        // The limit is 1000000 yuan (10000000000 coins). Anything above it is refused, even by one
        // coin (.0001), and "1000000.0" stays allowed because its value equals the limit.
        QTest::newRow("a million") << "1000000" << true << qint64(10000000000);
        QTest::newRow("a million and one") << "1000001" << false << qint64(0);
        QTest::newRow("a million and a cent") << "1000000.01" << false << qint64(0);
        QTest::newRow("a million and three cents") << "1000000.03" << false << qint64(0);
        QTest::newRow("a million and a coin") << "1000000.0001" << false << qint64(0);
        QTest::newRow("a million, point nought") << "1000000.0" << true << qint64(10000000000);
        QTest::newRow("past any count") << "99999999999999999999" << false << qint64(0);
        // A trailing point is accepted mid-typing: "5." counts as 5 yuan, 50000 coins.
        QTest::newRow("ends in the point") << "5." << true << qint64(50000);
        QTest::newRow("letters") << "12a" << false << qint64(0);
        // At most four decimals are allowed, so the smallest step is 0.0001 yuan = 1 coin. For
        // example, 2.0001 gives 20000 + 1 = 20001.
        QTest::newRow("2.0001") << "2.0001" << true << qint64(20001);
        QTest::newRow("0.0007") << "0.0007" << true << qint64(7);
        QTest::newRow("0.0001") << "0.0001" << true << qint64(1);
        QTest::newRow("999999.9999") << "999999.9999" << true << qint64(9999999999);
    }
    void theAmountFieldRules()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(qint64, coins);
        QCOMPARE(CardCenterViewController::isAcceptableAmount(text), accepted);
        // Coins are checked only for accepted text; for refused rows the coins column is a
        // placeholder 0.
        if (accepted)
            QCOMPARE(CardCenterViewController::coinsForAmount(text), coins);
    }

    void typingFollowsTheRulesAndTheCoinsLabel()
    {
        App app;
        CardCenterViewController *c = openRecharge(app);
        QCOMPARE(c->moneyLabel()->text(), QStringLiteral("128600"));
        QLineEdit *field = c->amountField();
        // Key by key: each edit is judged on the text it would leave.
        for (const QChar c : QStringLiteral(".1.2.34567x"))
            app.h.type(field, QString(c));
        QCOMPARE(field->text(), QStringLiteral("1.2345"));
        // The coins label is rich text, so the number is matched between its tags as ">12345<".
        QVERIFY(c->coinsLabel()->text().contains(QStringLiteral(">12345<")));
        field->clear();
        // Clearing the field resets the label to plain text with 0 coins, the value the rules give
        // empty text.
        QCOMPARE(c->coinsLabel()->text(), QStringLiteral("您将获得0Vek币"));
    }

    // Key by key, as a member types: the cent that passes the limit does not go in.
    void theLimitHoldsToTheCoin()
    {
        App app;
        CardCenterViewController *c = openRecharge(app);
        QLineEdit *field = c->amountField();
        // Keys "1000000.0" are each accepted. The final "3" would make 1000000.03, above the
        // limit, so it is refused and the field keeps "1000000.0" = 10000000000 coins.
        for (const QChar k : QStringLiteral("1000000.03"))
            app.h.type(field, QString(k));
        QCOMPARE(field->text(), QStringLiteral("1000000.0"));
        QVERIFY(c->coinsLabel()->text().contains(QStringLiteral(">10000000000<")));
        field->clear();
        for (const QChar k : QStringLiteral("2.0001"))
            app.h.type(field, QString(k));
        QVERIFY(c->coinsLabel()->text().contains(QStringLiteral(">20001<")));
    }

    void anEmptyAmountAlertsAndAsksNothing()
    {
        App app;
        CardCenterViewController *c = openRecharge(app);
        // Pressing confirm with an empty field warns once and sends no order request.
        c->comfybutton();
        app.letRequestsArrive();
        QCOMPARE(app.warnings(), QStringList{QStringLiteral("请输入充值金额")});
        QVERIFY(app.sent(kOrderPath).isEmpty());
    }

    void theSignedOrderIsWhatTheKitReceives_data()
    {
        // The signing key comes either as base64 PKCS#8 text in a setting or as a PEM file named
        // by another setting. Both must sign the same order.
        QTest::addColumn<bool>("asFile");
        QTest::newRow("key in the settings") << false;
        QTest::newRow("key file in PEM") << true;
    }
    void theSignedOrderIsWhatTheKitReceives()
    {
        QFETCH(bool, asFile);
        App app;
        const QByteArray keyText = asFile ? m_key.pem() : m_key.pkcs8Base64();
        if (asFile) {
            const QString path = app.h.tempPath() + QStringLiteral("/merchant.key");
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(keyText);
            f.close();
            Settings::instance().set(KitSettings::PaymentSigningKeyFile, path);
        } else {
            Settings::instance().set(KitSettings::PaymentSigningKey, QString::fromLatin1(keyText));
        }
        CardCenterViewController *c = openRecharge(app);
        // The fake back end answers the order request with the order number the signed string must
        // carry as out_trade_no.
        app.fb.setAnswer(kOrderPath, App::okAnswer(QStringLiteral("K20261213001")));
        app.h.type(c->amountField(), QStringLiteral("12.5"));
        c->comfybutton();
        QVERIFY(app.h.waitUntil([] { return !localKit().lastOrder().isEmpty(); }));
        // The order request carries only memberId. The amount goes into the signed order string,
        // not to the order endpoint.
        QCOMPARE(app.last(kOrderPath).fieldNames(), QStringList{"memberId"});
        QCOMPARE(app.last(kOrderPath).field("memberId"), kMe);

        // The exact unsigned order text the kit must receive, field order and quoting included.
        // The notify address is built from the fake back end's base URL.
        const QString order =
            QStringLiteral("partner=\"0000000000000000\"&seller_id=\"seller@example.com\"&"
                           "out_trade_no=\"K20261213001\"&subject=\"Vek币充值\"&body=\"Vek币充值\"&"
                           "total_fee=\"12.5\"&notify_url=\"%1/order/resultOrder.html\"&"
                           "service=\"mobile.securitypay.pay\"&payment_type=\"1\"&_input_charset=\"UTF-8\"&"
                           "it_b_pay=\"30m\"&show_url=\"http://www.example.com\"")
                .arg(app.fb.baseUrl());
        const QString received = localKit().lastOrder();
        // The signature is appended after the order as sign="…", followed by sign_type="RSA", so
        // the signed content is everything before &sign=.
        QVERIFY(received.startsWith(order + QStringLiteral("&sign=\"")));
        QVERIFY(received.endsWith(QStringLiteral("\"&sign_type=\"RSA\"")));
        const QString escaped = LocalPaymentKit::orderValue(received, QStringLiteral("sign"));
        // The base64 signature is percent-encoded, so no raw '+', '/' or '=' may appear. Any '%'
        // must come from such escapes: %3D padding at the end, or %2B or %2F inside.
        QVERIFY(!escaped.contains('+') && !escaped.contains('/') && !escaped.contains('='));
        QVERIFY(escaped.endsWith(QStringLiteral("%3D")) || !escaped.contains('%') || escaped.contains("%2"));
        const QByteArray signature =
            QByteArray::fromBase64(QUrl::fromPercentEncoding(escaped.toLatin1()).toLatin1());
        // The signature decodes to 128 bytes, the modulus size of a 1024-bit RSA key. It verifies
        // against the exact order and fails once the amount text is altered.
        QCOMPARE(signature.size(), 128);
        QVERIFY(m_key.verifies(order, signature));
        QVERIFY(!m_key.verifies(QString(order).replace("12.5", "125"), signature));
        // The key goes nowhere: not into the log, not into the kit's journal.
        const QByteArray probe = keyText.mid(keyText.size() / 2, 40);
        for (const QString &line : app.h.logLines())
            QVERIFY2(!line.toLatin1().contains(probe), qPrintable(line));
        bool journalled = false;
        // The kit journal must hold a "pay" call with the amount, the order number and the return
        // scheme, and no key material appears among the checked arguments.
        for (const KitJournal::Entry &e : KitJournal::entriesOf(QStringLiteral("payment"))) {
            if (e.call != QStringLiteral("pay"))
                continue;
            journalled = true;
            QCOMPARE(e.args.value("total_fee").toString(), QStringLiteral("12.5"));
            QCOMPARE(e.args.value("out_trade_no").toString(), QStringLiteral("K20261213001"));
            QCOMPARE(e.args.value("scheme").toString(), QStringLiteral("Korvel"));
        }
        QVERIFY(journalled);
        // Only the service's result for this very order can count as paid.
        QVERIFY(AlipayHandler::shareInstance()->pendingOrders().contains(QStringLiteral("K20261213001")));
        // Without a payment service here, the member is shown what would have been paid.
        QVERIFY(app.h.waitUntil([&] { return !app.alertTexts().isEmpty(); }));
        // With no payment service available, the kit ends with one alert, titled and worded as
        // "title|message", naming the unpaid order and its amount.
        QCOMPARE(
            app.alertTexts(),
            QStringList{
                "支付服务|本机没有可用的支付服务，以下订单未支付：\nVek币充值 12.5元\n订单号 K20261213001"});
    }

    // Two recharges made before the first one's result is back: the payment
    // service's results come back through the kit, first then second, and
    // each is a success once; the first handed in again from outside, as a
    // second start of the app hands an address over, is not.
    void twoOrdersInFlightAreEachPaidOnce()
    {
        // The runtime folder must be valid before App starts, since the address channel below
        // needs it.
        ShortRuntimeFolder runtime;
        QVERIFY(runtime.isValid());
        App app;
        // The handler is a shared instance, so its pending orders are reset; orders left by an
        // earlier test would otherwise show up in pendingOrders.
        AlipayHandler::shareInstance()->resetForTests();
        Settings::instance().set(KitSettings::PaymentSigningKey, QString::fromLatin1(m_key.pkcs8Base64()));
        const QString serviceKey = app.h.tempPath() + QStringLiteral("/service-public.key");
        QFile f(serviceKey);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The service's public key file holds the test key's public half, so results signed below
        // with m_key.sign verify as the service's own.
        f.write(m_key.publicBase64());
        f.close();
        Settings::instance().set(KitSettings::PaymentServicePublicKeyFile, serviceKey);
        // The kit holds each payment open until answerPayment is called, which lets two orders be
        // in flight at once.
        localKit().setWaitsForAnswers(true);
        int successes = 0;
        QObject ear;
        // ear gives the observer a lifetime. Each PayResutSuccess notification adds one to
        // successes, and the count shows whether an order was paid twice.
        NotificationCenter::defaultCenter().addObserver(&ear, "PayResutSuccess",
                                                        [&](const QVariant &) { ++successes; });

        const QStringList orders{QStringLiteral("K20261214001"), QStringLiteral("K20261214002")};
        // Each pass opens a fresh recharge centre, makes the back end answer with that pass's
        // order number, sends 12.5 yuan, waits until the kit holds that order, then goes back.
        // Both orders stay pending in the order they were made.
        for (const QString &order : orders) {
            openRecharge(app);
            app.fb.setAnswer(kOrderPath, App::okAnswer(order));
            app.type("amountField", QStringLiteral("12.5"));
            app.tap("comfybutton");
            QVERIFY(app.h.waitUntil([&] { return localKit().lastOrder().contains(order); }));
            app.tap("leftButton");
            app.idle();
        }
        QCOMPARE(localKit().waitingPayments(), 2);
        QCOMPARE(AlipayHandler::shareInstance()->pendingOrders(), orders);

        // What the service signs for a paid order.
        auto paid = [&](const QString &order) {
            const QString content =
                QStringLiteral("partner=\"0000000000000000\"&out_trade_no=\"%1\"&"
                               "subject=\"Vek币充值\"&total_fee=\"12.5\"&success=\"true\"")
                    .arg(order);
            return QVariantMap{
                {"ResultStatus", "9000"},
                {"memo", ""},
                {"result", content + "&sign_type=\"RSA\"&sign=\"" + m_key.sign(content) + "\""}};
        };
        // Answers are given in order. Each yields exactly one more success and one success alert,
        // dismissed before the next answer.
        for (int i = 0; i < 2; ++i) {
            QVERIFY(localKit().answerPayment(paid(orders.at(i))));
            QVERIFY(app.h.waitUntil([&] { return successes == i + 1; }));
            QCOMPARE(app.alertTexts(), QStringList{"提示|支付宝支付成功"});
            app.tap("确定");
        }
        QVERIFY(AlipayHandler::shareInstance()->pendingOrders().isEmpty());

        // The socket name includes this process id, so separate test processes do not collide on
        // one name.
        Settings::instance().set("openedAddressSocket",
                                 QStringLiteral("korvel-coins-%1").arg(QCoreApplication::applicationPid()));
        OpenedAddressChannel channel;
        QVERIFY(channel.listen([](const QString &a) { AppDelegate::sharedInstance()->openURL(a); }));
        app.h.clearLog();
        // The first order's paid result is handed in again as a return address, the way a second
        // start of the app passes an address to the running one. Since no order waits any more, it
        // is logged as not accepted: no new success and no alert.
        const QUrl replay =
            LocalPaymentKit::returnUrl(CardCenterViewController::kScheme, paid(orders.first()));
        QVERIFY(OpenedAddressChannel::sendToRunningInstance({replay.toString(QUrl::FullyEncoded)}));
        app.h.processEvents();
        QCOMPARE(successes, 2);
        QCOMPARE(app.alertTexts(), QStringList());
        QVERIFY(app.h.logLines().contains("payment result not accepted: no order is waiting for a result"));
        // The kit is set back to answering at once, so later tests in this run see the normal kit.
        localKit().setWaitsForAnswers(false);
    }

    void anOrderThatCannotBeSignedNeverReachesTheKit_data()
    {
        // Rows give the signing key setting, the order endpoint's raw answer and its HTTP status.
        // Each row must end in the order-failed toast, with no order reaching the kit.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("httpStatus");
        const QString good = QString::fromLatin1(m_key.pkcs8Base64());
        QTest::newRow("no key") << QString() << QByteArray(R"({"status":1,"msg":"m","data":"K1"})") << 200;
        // The key text is base64 that does not load as a private key.
        QTest::newRow("key that does not load")
            << QStringLiteral("bm90IGEga2V5") << QByteArray(R"({"status":1,"msg":"m","data":"K1"})") << 200;
        // The order number carries a quote, ampersand and total_fee, which would close the quoted
        // out_trade_no and add a second total_fee to the order string.
        QTest::newRow("quote in the order number")
            << good << QByteArray("{\"status\":1,\"msg\":\"m\",\"data\":\"K1\\\"&total_fee=\\\"0.01\"}")
            << 200;
        QTest::newRow("ampersand in the order number")
            << good << QByteArray(R"({"status":1,"msg":"m","data":"K1&x=1"})") << 200;
        QTest::newRow("null order number")
            << good << QByteArray(R"({"status":1,"msg":"m","data":null})") << 200;
        QTest::newRow("no order number") << good << QByteArray(R"({"status":1,"msg":"m"})") << 200;
        QTest::newRow("blank order number")
            << good << QByteArray(R"({"status":1,"msg":"m","data":"  "})") << 200;
        // Every one of these rows lacks a plain, non-blank string or number as order number, or
        // has a status other than a clean 1 on an HTTP 200, and each is treated as a failed order.
        QTest::newRow("a record for a number")
            << good << QByteArray(R"({"status":1,"msg":"m","data":{"no":"K1"}})") << 200;
        QTest::newRow("order refused") << good << QByteArray(R"({"status":0,"msg":"m","data":"K1"})") << 200;
        QTest::newRow("damaged status")
            << good << QByteArray(R"({"status":"1abc","msg":"m","data":"K1"})") << 200;
        QTest::newRow("status 1 on an HTTP 500")
            << good << QByteArray(R"({"status":1,"msg":"m","data":"K1"})") << 500;
    }
    void anOrderThatCannotBeSignedNeverReachesTheKit()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, answer);
        QFETCH(int, httpStatus);
        App app;
        Settings::instance().set(KitSettings::PaymentSigningKey, key);
        CardCenterViewController *c = openRecharge(app);
        app.fb.setAnswer(kOrderPath, answer, httpStatus);
        app.h.type(c->amountField(), QStringLiteral("10"));
        app.tap("comfybutton");
        // After failure the kit received nothing, the journal holds no payment.pay call, and the
        // typed "10" stays so the member can try again.
        QVERIFY(app.waitForToast(CardCenterViewController::kOrderFailed));
        QVERIFY(localKit().lastOrder().isEmpty());
        QVERIFY(KitJournal::calls().filter(QStringLiteral("payment.pay")).isEmpty());
        QCOMPARE(c->amountField()->text(), QStringLiteral("10"));
    }

    // An order number the back end sends as a JSON number goes to the payment
    // service with the digits it came with, however many: the back end
    // matches the service's notice to its order by them.
    void aNumberedOrderReachesTheServiceDigitForDigit_data()
    {
        // Each row is the raw JSON number the back end sends as order number. Two rows go past
        // qint64's maximum of 9223372036854775807, so the digits must be carried as text, not
        // through an integer or double.
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("ten digits") << QByteArray("2026121300");
        QTest::newRow("the last 64-bit number") << QByteArray("9223372036854775807");
        QTest::newRow("the first past 64 bits") << QByteArray("9223372036854775808");
        QTest::newRow("twenty digits") << QByteArray("20261215123456789012");
        QTest::newRow("past every integer type") << QByteArray("202612151234567890123456789012");
    }
    void aNumberedOrderReachesTheServiceDigitForDigit()
    {
        QFETCH(QByteArray, data);
        const QString order = QString::fromLatin1(data);
        App app;
        AlipayHandler::shareInstance()->resetForTests();
        Settings::instance().set(KitSettings::PaymentSigningKey, QString::fromLatin1(m_key.pkcs8Base64()));
        openRecharge(app);
        // The number is spliced unquoted into the JSON, so data is a JSON number, not a string.
        app.fb.setAnswer(kOrderPath, QByteArray(R"({"status":1,"msg":"订单已生成","data":)") + data + '}');
        app.type("amountField", QStringLiteral("12.5"));
        app.tap("comfybutton");
        QVERIFY(app.h.waitUntil([] { return !localKit().lastOrder().isEmpty(); }));
        // The out_trade_no in the kit's order, the pending order list and the alert all use the
        // same digits the back end sent.
        QCOMPARE(LocalPaymentKit::orderValue(localKit().lastOrder(), QStringLiteral("out_trade_no")), order);
        QCOMPARE(AlipayHandler::shareInstance()->pendingOrders(), QStringList{order});
        QVERIFY(app.h.waitUntil([&] { return !app.alertTexts().isEmpty(); }));
        QCOMPARE(app.alertTexts(),
                 QStringList{"支付服务|本机没有可用的支付服务，以下订单未支付：\nVek币充值 12.5元\n订单号 " +
                             order});
    }

    // QR codes and the scanners ------------------------------------------------

    void theFriendCodeReadsBackWithAThreeModuleMargin()
    {
        // The code is drawn at 200 × 200 pixels and scaled to 800 × 800 over white before reading,
        // so the scanner sees a light margin.
        const QImage code = ZbarVIew::qrImage(OrderCode::friendCode(QStringLiteral("1234")), 200);
        QCOMPARE(code.size(), QSize(200, 200));
        QCOMPARE(CodeScanner::codesIn(onWhite(code).scaled(800, 800)), QStringList{"#FRIEND:1234"});
        // Version 1 (21 modules): the first dark pixel on the diagonal is the finder's corner, 3 modules in.
        const double s = 200.0 / (21 + 6);
        int first = -1;
        for (int i = 0; i < 200 && first < 0; ++i)
            if (qAlpha(code.pixel(i, i)) != 0)
                first = i;
        QVERIFY2(first >= int(3 * s) && first <= int(3 * s) + 1, qPrintable(QString::number(first)));
        // The margin is transparent, not white, and empty text yields a null image.
        QCOMPARE(qAlpha(code.pixel(2, 2)), 0);
        QVERIFY(ZbarVIew::qrImage(QString(), 200).isNull());
    }

    void orderCodes_data()
    {
        // A code is valid only with the upper-case "#ORDER:" prefix, exactly five comma-separated
        // fields, non-empty order and merchant ids, a bill of plain digits, and an order id of at
        // most 64 characters.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("order") << kOrderCode << true;
        QTest::newRow("four fields") << "#ORDER:88,12,Shop,500" << false;
        QTest::newRow("six fields") << "#ORDER:88,12,Sh,op,x,500" << false;
        QTest::newRow("no order id") << "#ORDER:,12,Shop,x,500" << false;
        QTest::newRow("no merchant id") << "#ORDER:88,,Shop,x,500" << false;
        QTest::newRow("bill not digits") << "#ORDER:88,12,Shop,x,5e2" << false;
        QTest::newRow("negative bill") << "#ORDER:88,12,Shop,x,-500" << false;
        QTest::newRow("small letters") << "#order:1,2,3,4,5" << false;
        QTest::newRow("order id of 64") << "#ORDER:" + QString(64, 'A') + ",12,Shop,x,500" << true;
        QTest::newRow("order id of 65") << "#ORDER:" + QString(65, 'A') + ",12,Shop,x,500" << false;
    }
    void orderCodes()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const OrderCode code = OrderCode::parse(text);
        QCOMPARE(code.isValid(), valid);
        // Fields are checked only for kOrderCode; the 64-character row just has to be valid.
        if (valid && text == kOrderCode) {
            QCOMPARE(code.orderId(), QStringLiteral("88"));
            QCOMPARE(code.merchantId(), QStringLiteral("12"));
            QCOMPARE(code.merchantName(), QStringLiteral("Shop"));
            QCOMPARE(code.bill(), qint64(500));
        }
    }

    void theScannerAnswersWhatItReads_data()
    {
        // Rows give the text the scanner reads, the expected alert as "title|message" (empty for
        // none) and the screen on top once the alert is answered.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("alert");
        QTest::addColumn<QString>("topAfter");
        // A friend code shows a not-yet-open notice and stays on the scanner screen. Invalid codes
        // go to LoginViewController after their alert.
        QTest::newRow("friend") << "#FRIEND:77"
                                << "温馨提示|功能暂未开放，敬请期待。"
                                << "RootViewController";
        QTest::newRow("web address") << "http://a.b"
                                     << "提示|二维码无效"
                                     << "LoginViewController";
        QTest::newRow("small letters") << "#order:1,2,3,4,5"
                                       << "提示|二维码无效"
                                       << "LoginViewController";
        QTest::newRow("short order code") << "#ORDER:1,2,3"
                                          << "提示|二维码无效"
                                          << "LoginViewController";
        // The ids go to the back end as they stand: a code's own ids are short and plain.
        QTest::newRow("order id of 5000 characters") << "#ORDER:" + QString(5000, '8') + ",12,Shop,x,500"
                                                     << "提示|二维码无效"
                                                     << "LoginViewController";
        QTest::newRow("order id with a line break") << "#ORDER:88\n89,12,Shop,x,500"
                                                    << "提示|二维码无效"
                                                    << "LoginViewController";
        QTest::newRow("order id with a blank") << "#ORDER:88 89,12,Shop,x,500"
                                               << "提示|二维码无效"
                                               << "LoginViewController";
        QTest::newRow("order id in other letters") << "#ORDER:８８,12,Shop,x,500"
                                                   << "提示|二维码无效"
                                                   << "LoginViewController";
        QTest::newRow("merchant id with a quote") << "#ORDER:88,12\",Shop,x,500"
                                                  << "提示|二维码无效"
                                                  << "LoginViewController";
        // A valid order code shows no alert and opens the scan-to-pay screen holding the code
        // text.
        QTest::newRow("order code") << kOrderCode << ""
                                    << "ScanPaymentViewController";
    }
    void theScannerAnswersWhatItReads()
    {
        QFETCH(QString, text);
        QFETCH(QString, alert);
        QFETCH(QString, topAfter);
        App app;
        RootViewController *root = openScanner(app);
        QVERIFY(app.alertTexts().isEmpty());
        // Before a code arrives, the scan line moves. Once one is delivered, the line stops and
        // the reader is no longer running, whatever the code said.
        QVERIFY(root->lineMoves());
        QVERIFY(CodeScanner::deliver(text));
        app.settle();
        QCOMPARE(app.alertTexts(), alert.isEmpty() ? QStringList() : QStringList{alert});
        QVERIFY(!root->lineMoves());
        QVERIFY(!root->reader()->isRunning());
        if (!alert.isEmpty())
            QVERIFY(app.h.tapAlertButton(alert.startsWith("提示") ? QStringLiteral("确认")
                                                                  : QStringLiteral("OK")));
        QVERIFY(app.waitForTop(topAfter));
        if (topAfter == QStringLiteral("ScanPaymentViewController"))
            QCOMPARE(app.top<ScanPaymentViewController>()->codeStr(), kOrderCode);
    }

    void withoutACameraThePictureFileIsOffered_data()
    {
        // Rows cover a start with the camera switched off and one where the capture and playback
        // module is absent. Both must offer a picture file instead.
        QTest::addColumn<bool>("moduleMissing");
        QTest::newRow("no camera") << false;
        // A start without the capture and playback module has no camera either.
        QTest::newRow("no capture module") << true;
    }
    void withoutACameraThePictureFileIsOffered()
    {
        QFETCH(bool, moduleMissing);
        App app;
        const QString file = app.h.tempPath() + QStringLiteral("/order.png");
        // The order code is saved as a PNG over white. The provider replaces the picker UI and
        // finishes at once with that file's image.
        QVERIFY(onWhite(ZbarVIew::qrImage(kOrderCode, 300)).save(file));
        ImagePicker::setProvider(
            [file](ImagePicker *p) { p->finishWithImage(ImagePicker::readPicture(file)); });
        // The optional keeps the NoMediaModule alive until the end of the test, and only the
        // second row creates it. The missing module is logged exactly once.
        std::optional<NoMediaModule> none;
        if (moduleMissing) {
            none.emplace();
            app.push(new RootViewController);
            app.settle();
            QCOMPARE(app.h.logLines().filter("media: no capture and playback module").size(), 1);
        } else {
            openScanner(app, false);
        }
        // Without a camera there is one alert offering cancel or choose picture, and no camera
        // preview widget exists.
        QCOMPARE(app.h.alerts().size(), 1);
        QCOMPARE(app.h.alerts().first()->buttonTitles(), (QStringList{"取消", "选择图片"}));
        QVERIFY(app.h.find("cameraPreview") == nullptr);
        QVERIFY(app.h.tapAlertButton(QStringLiteral("选择图片")));
        QVERIFY(app.waitForTop(QStringLiteral("ScanPaymentViewController")));
        QCOMPARE(app.top<ScanPaymentViewController>()->codeStr(), kOrderCode);
    }

    void aPictureWithoutACodeIsRefused()
    {
        App app;
        // The picker returns a plain white picture, so no code is found, and the scanner shows the
        // invalid-code alert.
        ImagePicker::setProvider([](ImagePicker *p) {
            QImage blank(200, 200, QImage::Format_RGB32);
            blank.fill(Qt::white);
            p->finishWithImage(blank);
        });
        openScanner(app, false);
        QVERIFY(app.h.tapAlertButton(QStringLiteral("选择图片")));
        app.settle();
        QCOMPARE(app.alertTexts(), QStringList{"提示|二维码无效"});
    }

    void theScanLineTurnsWithTheScreenHeight_data()
    {
        // Rows give a screen height and the step at which the scan line turns back up. At 568 it
        // turns at step 124, with lineY 140 + 2 × 124 = 388.
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("turn");
        QTest::newRow("568") << 568 << 124;
        QTest::newRow("480") << 480 << 80;
        QTest::newRow("667") << 667 << 174;
    }
    void theScanLineTurnsWithTheScreenHeight()
    {
        QFETCH(int, height);
        QFETCH(int, turn);
        App app;
        RootViewController *root = openScanner(app);
        const QSize before = Device::screenSize();
        // The old screen size is kept, so it can be restored at the end for later tests.
        Device::setScreenSize(QSize(320, height));
        // The push above moved the line already; start it again from the top.
        while (root->lineStep() != 0 || root->lineGoesUp())
            app.h.advance(RootViewController::kLineTickMs);
        int ticks = 0;
        // The tick count is capped at 1000, so a line that never turns cannot hang the test.
        while (!root->lineGoesUp() && ticks < 1000) {
            app.h.advance(RootViewController::kLineTickMs);
            ++ticks;
        }
        QCOMPARE(root->lineStep(), turn);
        QCOMPARE(root->lineY(), 140 + 2 * turn);
        // The line widget's y plus 64 equals lineY, so the widget sits 64 px above the value the
        // controller tracks.
        QCOMPARE(root->line()->y() + 64, 140 + 2 * turn);
        // After turn more ticks the line is back at step 0, and one more tick starts it down again
        // at step 1.
        for (int i = 0; i < turn; ++i)
            app.h.advance(RootViewController::kLineTickMs);
        QCOMPARE(root->lineStep(), 0);
        app.h.advance(RootViewController::kLineTickMs);
        QCOMPARE(root->lineStep(), 1);
        Device::setScreenSize(before);
    }

    void theSecondScannerSkipsInterleaved2of5()
    {
        // Eight digits make four pairs. The library's default scanner reads the symbol, proving
        // the image is a readable Interleaved 2 of 5 code before ScanViewController is tried on
        // it.
        const QImage symbol = interleaved2of5(QStringLiteral("12345670"));
        QCOMPARE(readWithLibraryDefaults(symbol), QStringLiteral("12345670"));
        App app;
        CameraCapture::setAvailableForTesting(true);
        auto *scan = app.push(new ScanViewController);
        // This screen's reader turns Interleaved 2 of 5 off. The same picture yields nothing,
        // nothing is stored, and reading continues.
        QCOMPARE(scan->reader()->symbologies(), CodeScanner::Symbologies::AllButInterleaved2of5);
        QVERIFY(scan->reader()->readPicture(symbol).isEmpty());
        QVERIFY(scan->readText().isEmpty());
        QVERIFY(scan->reader()->isRunning());
        // A QR code is still read, logged, and ends the reading; the line goes on.
        QCOMPARE(scan->reader()->readPicture(onWhite(ZbarVIew::qrImage(QStringLiteral("hello"), 300))),
                 QStringList{"hello"});
        QCOMPARE(scan->readText(), QStringLiteral("hello"));
        QVERIFY(!scan->reader()->isRunning());
        // After the QR code ends reading, the scan line still moves over three ticks, no alert
        // appears, and the screen stays on top.
        const int step = scan->lineStep();
        app.h.advance(ScanViewController::kLineTickMs * 3);
        QVERIFY(scan->lineStep() != step);
        QVERIFY(app.alertTexts().isEmpty());
        QCOMPARE(app.h.screenStack().last(), QStringLiteral("ScanViewController"));
    }

    // Scan-to-pay -------------------------------------------------------------

    void scanToPayPaysAndGoesBackToTheRoot()
    {
        // The balance is 1000 coins. The code gives merchant Shop, merchant id 12, order id 88 and
        // bill 500.
        App app(QStringLiteral("1000"));
        auto *pay = new ScanPaymentViewController;
        pay->setCodeStr(kOrderCode);
        app.push(pay);
        QCOMPARE(pay->merchantLabel()->text(), QStringLiteral("Shop"));
        // The merchant name comes from the scanned code and is shown as plain text, so markup in
        // it is not rendered.
        QCOMPARE(pay->merchantLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(pay->billLabel()->text(), QStringLiteral("500"));
        QCOMPARE(pay->balanceLabel()->text(), QStringLiteral("1000"));
        // app.h.type adds to the field's text, so the field is cleared before typing the amount
        // actually paid.
        app.h.type(pay->amountField(), QStringLiteral("12345"));
        QCOMPARE(pay->yuanLabel()->text(), QStringLiteral("1.2345元"));
        pay->amountField()->clear();
        app.h.type(pay->amountField(), QStringLiteral("300"));
        app.fb.setAnswer(kScanPayPath, App::okAnswer(QVariant(), QStringLiteral("支付完成")));
        pay->payAction();
        QVERIFY(app.waitForRequest(kScanPayPath));
        const FakeBackend::Request r = app.last(kScanPayPath);
        // The request carries the code's merchant and order ids with the typed coins. The cached
        // balance becomes 1000 − 300 = 700, and the stack returns to LoginViewController.
        QCOMPARE(r.field("businessId"), QStringLiteral("12"));
        QCOMPARE(r.field("memberId"), kMe);
        QCOMPARE(r.field("vekMoney"), QStringLiteral("300"));
        QCOMPARE(r.field("orderId"), QStringLiteral("88"));
        QVERIFY(app.waitForToast(QStringLiteral("支付成功!")));
        QCOMPARE(App::prefs().stringForKey("VEKCURRENCY"), QStringLiteral("700"));
        QVERIFY(app.waitForTop(QStringLiteral("LoginViewController")));
    }

    void scanToPayRefusesAmountsItMustNotSend_data()
    {
        // Rows give a typed amount and the one warning it must raise. 600 exceeds the bill of 500,
        // and the others are not plain whole numbers.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("warning");
        QTest::newRow("above the bill") << "600"
                                        << "您输入的金额不能超过订单金额";
        QTest::newRow("empty") << ""
                               << "请输入正确的转账金额";
        QTest::newRow("negative") << "-5"
                                  << "请输入正确的转账金额";
        QTest::newRow("letters") << "3x"
                                 << "请输入正确的转账金额";
    }
    void scanToPayRefusesAmountsItMustNotSend()
    {
        QFETCH(QString, typed);
        QFETCH(QString, warning);
        App app(QStringLiteral("1000"));
        auto *pay = new ScanPaymentViewController;
        pay->setCodeStr(kOrderCode);
        app.push(pay);
        app.h.type(pay->amountField(), typed);
        pay->payAction();
        app.letRequestsArrive();
        QCOMPARE(app.warnings(), QStringList{warning});
        QVERIFY(app.sent(kScanPayPath).isEmpty());
        QCOMPARE(App::prefs().stringForKey("VEKCURRENCY"), QStringLiteral("1000"));
    }

    void endingTheEditAboveTheBillWarns()
    {
        App app;
        auto *pay = new ScanPaymentViewController;
        pay->setCodeStr(kOrderCode);
        app.push(pay);
        // 500 equals the bill, so ending the edit raises nothing. Typing "0" then makes the text
        // "5000", above the bill, and ending the edit warns.
        app.h.type(pay->amountField(), QStringLiteral("500"));
        pay->textFieldDidEndEditing();
        QVERIFY(app.alertTexts().isEmpty());
        app.h.type(pay->amountField(), QStringLiteral("0"));
        pay->textFieldDidEndEditing();
        QCOMPARE(app.warnings(), QStringList{QStringLiteral("您输入的金额不能超过订单金额")});
    }

    void aRefusedPaymentShowsTheMessageAndKeepsTheBalance()
    {
        App app(QStringLiteral("1000"));
        auto *pay = new ScanPaymentViewController;
        pay->setCodeStr(kOrderCode);
        app.push(pay);
        // Status 0 is a refusal. Its msg is shown as the toast, the cached balance stays 1000, and
        // the scan-to-pay screen remains on top.
        app.fb.setAnswer(kScanPayPath, QVariantMap{{"status", 0}, {"msg", "余额不足"}});
        app.h.type(pay->amountField(), QStringLiteral("300"));
        pay->payAction();
        QVERIFY(app.waitForToast(QStringLiteral("余额不足")));
        QCOMPARE(App::prefs().stringForKey("VEKCURRENCY"), QStringLiteral("1000"));
        QCOMPARE(app.h.screenStack().last(), QStringLiteral("ScanPaymentViewController"));
    }
};

// CoinsTest declares Q_OBJECT inside this .cpp file, so the moc output for it is included after
// the class.
KORVEL_TEST_MAIN(CoinsTest)
#include "tst_coins.moc"
