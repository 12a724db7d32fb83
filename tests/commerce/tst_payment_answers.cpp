// What the coin payments make of the back end's answer: only an answer that
// says "status" 1 on an HTTP success is a payment, and a payment lowers only a
// balance that is known.

#include "CommerceSteps.h"
#include "support/TestMain.h"

#include "commerce/ScanPaymentViewController.h"
#include "commerce/TransferPaymentViewController.h"

namespace {

using namespace commerce;

// The fake back end paths the transfer screen and the scan-to-pay screen post to; each row sets
// its answer on the path of its own screen.
const QString kTransferPath = QStringLiteral("/app/pay/directPay.html");
const QString kScanPayPath = QStringLiteral("/app/pay/scanCodePay.html");
const QString kOrderCode = QStringLiteral("#ORDER:88,12,Shop,x,500");

} // namespace

class PaymentAnswersTest : public QObject
{
    Q_OBJECT
private:
    // Builds a transfer screen for one business, pushes it through App::push and returns the
    // pushed screen, so the caller can type into it and tap it.
    TransferPaymentViewController *openTransfer(App &app)
    {
        auto *t = new TransferPaymentViewController;
        t->setBusinessName(QStringLiteral("小城咖啡"));
        t->setBusinessId(202);
        return app.push(t);
    }

private Q_SLOTS:
    // Without a cached balance (or with one that is no number) a payment has
    // nothing to lower: the balance stays unknown, never a made-up 0.
    void aPaymentLeavesAnUnknownBalanceUnknown_data()
    {
        // scanned picks the screen; cached is what VEKCURRENCY holds before the payment, and an
        // invalid QVariant means the key is removed.
        QTest::addColumn<bool>("scanned");
        QTest::addColumn<QVariant>("cached");
        QTest::newRow("transfer, none cached") << false << QVariant();
        QTest::newRow("transfer, a word cached") << false << QVariant("abc");
        // An empty string is still a valid QVariant, so this row stores the key, and the final
        // checks expect it to stay present with that same empty text.
        QTest::newRow("transfer, nothing in the text") << false << QVariant("");
        QTest::newRow("scan-to-pay, none cached") << true << QVariant();
        QTest::newRow("scan-to-pay, a word cached") << true << QVariant("abc");
    }
    void aPaymentLeavesAnUnknownBalanceUnknown()
    {
        QFETCH(bool, scanned);
        QFETCH(QVariant, cached);
        App app;
        if (cached.isValid())
            App::prefs().setObject(cached, "VEKCURRENCY");
        else
            App::prefs().removeObjectForKey("VEKCURRENCY");
        const QString path = scanned ? kScanPayPath : kTransferPath;
        // okAnswer is given an invalid data value and a message, so the success carries no new
        // balance for the screen to store.
        app.fb.setAnswer(path, App::okAnswer(QVariant(), QStringLiteral("转账成功")));
        if (scanned) {
            auto *pay = new ScanPaymentViewController;
            pay->setCodeStr(kOrderCode);
            app.push(pay);
            app.type("amountField", QStringLiteral("300"));
            app.tap("payAction");
            // The scan-to-pay screen shows its own success text, while the transfer screen shows
            // the answer's message.
            QVERIFY(app.waitForToast(QStringLiteral("支付成功!")));
        } else {
            openTransfer(app);
            app.type("textFiled", QStringLiteral("300"));
            app.tap("immediateBtnClick");
            QVERIFY(app.waitForToast(QStringLiteral("转账成功")));
        }
        // Lets any work that follows the success finish before the preferences are read, so a late
        // write of the balance would still be caught.
        app.idle();
        // Key present exactly when it was cached, with the value unchanged; for a removed key,
        // objectForKey must give back an invalid QVariant.
        QCOMPARE(App::prefs().hasKey("VEKCURRENCY"), cached.isValid());
        QCOMPARE(App::prefs().objectForKey("VEKCURRENCY"), cached);
    }

    // Only an answer that says "status" 1, as the number or the text, on an
    // HTTP success, is a payment: anything else leaves the balance and the screen.
    void aDamagedOrFailedAnswerIsNoPayment_data()
    {
        QTest::addColumn<bool>("scanned");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("httpStatus");
        // Each of the six damaged or failed answers is added once for each screen, which gives
        // twelve rows named by their screen.
        for (const bool scanned : {false, true}) {
            const char *screen = scanned ? "scan-to-pay" : "transfer";
            // These two rows carry a status that is otherwise a success, as a number and as text,
            // so only the HTTP 500 or 502 makes them fail.
            QTest::addRow("%s, status 1 on an HTTP 500", screen)
                << scanned << QByteArray(R"({"status":1,"msg":"m"})") << 500;
            QTest::addRow("%s, status 1 on an HTTP 502", screen)
                << scanned << QByteArray(R"({"status":"1","msg":"m"})") << 502;
            // Each of these rows is 1 only after loose reading: 1.9 cut to an int, 4294967297
            // (2^32 + 1) cut to 32 bits, or "1abc" read up to its first letter.
            QTest::addRow("%s, status 1.9", screen)
                << scanned << QByteArray(R"({"status":1.9,"msg":"m"})") << 200;
            QTest::addRow("%s, status 1e300", screen)
                << scanned << QByteArray(R"({"status":1e300,"msg":"m"})") << 200;
            QTest::addRow("%s, status 4294967297", screen)
                << scanned << QByteArray(R"({"status":4294967297,"msg":"m"})") << 200;
            QTest::addRow("%s, status 1abc", screen)
                << scanned << QByteArray(R"({"status":"1abc","msg":"m"})") << 200;
        }
    }
    void aDamagedOrFailedAnswerIsNoPayment()
    {
        QFETCH(bool, scanned);
        QFETCH(QByteArray, answer);
        QFETCH(int, httpStatus);
        // The app starts with a cached balance of "1000", and the final check expects that text to
        // be unchanged.
        App app(QStringLiteral("1000"));
        const QString path = scanned ? kScanPayPath : kTransferPath;
        // Unlike okAnswer, setAnswer here stores the raw bytes together with the HTTP status to
        // answer with.
        app.fb.setAnswer(path, answer, httpStatus);
        if (scanned) {
            auto *pay = new ScanPaymentViewController;
            pay->setCodeStr(kOrderCode);
            app.push(pay);
            app.type("amountField", QStringLiteral("300"));
            app.tap("payAction");
        } else {
            openTransfer(app);
            app.type("textFiled", QStringLiteral("300"));
            app.tap("immediateBtnClick");
        }
        // No toast is awaited, since a refused answer may show none; waiting for the request, then
        // idle and settle, lets the answer be handled fully before the checks.
        QVERIFY(app.waitForRequest(path));
        app.idle();
        app.settle();
        QVERIFY(!app.h.toasts().contains(QStringLiteral("支付成功!")));
        QCOMPARE(App::prefs().stringForKey("VEKCURRENCY"), QStringLiteral("1000"));
        // The paying screen must still be on top: a refused answer neither pops nor replaces it.
        QCOMPARE(app.h.screenStack().last(), scanned ? QStringLiteral("ScanPaymentViewController")
                                                     : QStringLiteral("TransferPaymentViewController"));
    }
};

KORVEL_TEST_MAIN(PaymentAnswersTest)
#include "tst_payment_answers.moc"
