#include "support/AppHarness.h"
#include "support/ShortRuntimeFolder.h"
#include "support/TestMain.h"
#include "support/TestRsaKey.h"

#include "commerce/AlipayHandler.h"
#include "kits/KitSettings.h"
#include "platform/NotificationCenter.h"
#include "platform/Settings.h"
#include "platform/Window.h"
#include "shell/AppDelegate.h"
#include "shell/OpenedAddressChannel.h"

#include <QFile>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace {

// Builds the JSON return and percent-encodes it after the safepay address; quotes in result are
// escaped so the signed text stays a single JSON string (a="b" becomes a=\"b\"), while status and
// memo go in unescaped and so must hold no quote.
QString jsonReturn(const QString &status, const QString &memo, const QString &result)
{
    const QString json = QStringLiteral(R"({"memo":{"ResultStatus":"%1","memo":"%2","result":"%3"}})")
                             .arg(status, memo, QString(result).replace("\"", "\\\""));
    return "Korvel://safepay/?" + QString::fromLatin1(QUrl::toPercentEncoding(json));
}

const QString kOrder = QStringLiteral("K20261213001");
const QString kContent = QStringLiteral("partner=\"2088000000000000\"&out_trade_no=\"K20261213001\"&"
                                        "subject=\"Vek币\"&total_fee=\"1.00\"&success=\"true\"");

// Appends sign_type before sign; the braced rows below put sign first instead, so both orders are
// covered.
QString signedBy(const QString &content, const QString &signature)
{
    return content + "&sign_type=\"RSA\"&sign=\"" + signature + "\"";
}

} // namespace

class PaymentResultTest : public QObject
{
    Q_OBJECT
private:
    // One key per test object, so the data functions and the test functions sign with the key
    // whose public half configure writes out.
    TestRsaKey m_key;
    QString m_keyFile;

    // QVERIFY in this void helper returns only from the helper, so a failed write ends the helper
    // and not the test row that called it.
    void configure(AppHarness &h)
    {
        m_keyFile = h.tempPath() + "/service-public.key";
        QFile f(m_keyFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(m_key.publicBase64());
        f.close();
        Settings::instance().set(KitSettings::PaymentServicePublicKeyFile, m_keyFile);
        Window::shared().makeKeyAndVisible();
    }

    // Counts the success notices a payment result posts.
    struct SuccessNotices
    {
        // ctx is the observer handed to the notification center, and heard goes up by one on each
        // post of the success notice.
        QObject ctx;
        int heard = 0;
        SuccessNotices()
        {
            NotificationCenter::defaultCenter().addObserver(&ctx, "PayResutSuccess",
                                                            [this](const QVariant &) { ++heard; });
        }
    };

private Q_SLOTS:
    // Qt runs init before every data row, so pending orders and other handler state from one row
    // never reach the next.
    void init() { AlipayHandler::shareInstance()->resetForTests(); }

    void outcomes_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("alert");
        QTest::addColumn<bool>("posted");
        // The signature covers kContent; tampered changes total_fee from 1.00 to 9.00 after
        // signing, so its signature no longer matches.
        const QString signedResult = kContent + "&sign_type=\"RSA\"&sign=\"" + m_key.sign(kContent) + "\"";
        QString tampered = signedResult;
        tampered.replace("1.00", "9.00");
        // Alert texts are title and message joined by "|"; an empty alert column means no alert at
        // all, and only the verified rows post a notice.
        QTest::newRow("verified") << jsonReturn("9000", "", signedResult) << "提示|支付宝支付成功" << true;
        QTest::newRow("content changed") << jsonReturn("9000", "", tampered) << QString() << false;
        QTest::newRow("no signature") << jsonReturn("9000", "", kContent) << QString() << false;
        // Status 6001, a cancel, shows no alert and posts nothing.
        QTest::newRow("cancelled") << jsonReturn("6001", "用户中途取消", "") << QString() << false;
        QTest::newRow("other status")
            << jsonReturn("4000", "订单支付失败", "") << "提示|状态代码：4000\n信息：订单支付失败" << false;
        // Only the host changes, to "SafePay", and that alone turns a verified success into a
        // failure alert.
        QTest::newRow("host letter case")
            << QString(jsonReturn("9000", "", signedResult)).replace("safepay", "SafePay")
            << "提示|支付宝支付失败" << false;
        // "%7B%7D" is the encoded "{}": JSON without a memo reads as status 0 with the
        // unknown-error message.
        QTest::newRow("json without memo") << "Korvel://safepay/?%7B%7D"
                                           << "提示|状态代码：0\n信息：未知错误。" << false;
        // Text that is neither JSON nor braced still gives an alert, with status 0 and an empty
        // message.
        QTest::newRow("neither form") << "Korvel://safepay/?hello"
                                      << "提示|状态代码：0\n信息：" << false;
        // The braced form puts sign before sign_type, the reverse of signedBy, and is still
        // verified.
        const QString braced = "resultStatus={9000};memo={};result={" + kContent + "&sign=\"" +
                               m_key.sign(kContent) + "\"&sign_type=\"RSA\"}";
        QTest::newRow("braced verified")
            << "Korvel://safepay/?" + QString::fromLatin1(QUrl::toPercentEncoding(braced))
            << "提示|支付宝支付成功" << true;
    }
    void outcomes()
    {
        QFETCH(QString, address);
        QFETCH(QString, alert);
        QFETCH(bool, posted);
        AppHarness h;
        configure(h);
        // The order is pending before the return arrives; the notice counter is made after it, so
        // it counts only the posts that parse makes.
        AlipayHandler::shareInstance()->orderSent(kOrder);
        SuccessNotices notices;
        AlipayHandler::shareInstance()->parse(address);
        QCOMPARE(h.alertTexts(), alert.isEmpty() ? QStringList() : QStringList{alert});
        QCOMPARE(notices.heard, posted ? 1 : 0);
    }

    // A verified signature proves who wrote the content, not that it reports a
    // success for our order: only the signed content decides, never the
    // unsigned 9000 around it.
    void signedContentDecides_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("expected"); // the order this app sent; null: none
        QTest::addColumn<bool>("accepted");
        // replace and remove change said in place, so each row streams the changed text and said
        // is set back to kContent before the next change.
        QString said = kContent;
        QTest::newRow("success for our order") << kContent << kOrder << true;
        QTest::newRow("says success false")
            << said.replace("success=\"true\"", "success=\"false\"") << kOrder << false;
        said = kContent;
        QTest::newRow("says nothing of success") << said.remove("&success=\"true\"") << kOrder << false;
        // The content says success twice, first "true" and then "false", and is refused.
        QTest::newRow("success written twice") << QString(kContent + "&success=\"false\"") << kOrder << false;
        // Only the quoted "true" counts as a success.
        QTest::newRow("success unquoted") << QString(kContent).replace("\"true\"", "true") << kOrder << false;
        QTest::newRow("another order") << kContent << "K20261213002" << false;
        // A null order handed to orderSent leaves no matching order, so even a verified success is
        // refused.
        QTest::newRow("no order sent") << kContent << QString() << false;
        said = kContent;
        QTest::newRow("order written twice")
            << said.append("&out_trade_no=\"K20261213002\"") << kOrder << false;
    }
    void signedContentDecides()
    {
        QFETCH(QString, content);
        QFETCH(QString, expected);
        QFETCH(bool, accepted);
        AppHarness h;
        configure(h);
        AlipayHandler::shareInstance()->orderSent(expected);
        SuccessNotices notices;
        // Every row is signed with m_key over its own content, so the signature always verifies
        // and the content alone decides.
        AlipayHandler::shareInstance()->parse(jsonReturn("9000", "", signedBy(content, m_key.sign(content))));
        QCOMPARE(h.alertTexts(), accepted ? QStringList{"提示|支付宝支付成功"} : QStringList());
        QCOMPARE(notices.heard, accepted ? 1 : 0);
    }

    // A success whose signature does not verify changes nothing and shows
    // nothing; the log says why in one line, never with the signature.
    void anUnverifiedSuccessLeavesOneLine_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("signature");
        // One signature over kContent: the changed rows reuse it over other text, and another
        // key's signature covers the same text.
        const QString signature = m_key.sign(kContent);
        QString changed = kContent;
        changed.replace("1.00", "9.00");
        const TestRsaKey other;
        const QString othersSignature = other.sign(kContent);
        QTest::newRow("content changed") << jsonReturn("9000", "", signedBy(changed, signature)) << signature;
        QTest::newRow("another key's signature")
            << jsonReturn("9000", "", signedBy(kContent, othersSignature)) << othersSignature;
        // The empty signature column makes the test skip its check that the log holds no
        // signature.
        QTest::newRow("no signature") << jsonReturn("9000", "", kContent) << QString();
        QTest::newRow("signature not base64")
            << jsonReturn("9000", "", signedBy(kContent, "%%not*base64%%")) << "%%not*base64%%";
        const QString braced = "resultStatus={9000};memo={};result={" + changed + "&sign=\"" + signature +
                               "\"&sign_type=\"RSA\"}";
        QTest::newRow("braced, content changed")
            << "Korvel://safepay/?" + QString::fromLatin1(QUrl::toPercentEncoding(braced)) << signature;
    }
    void anUnverifiedSuccessLeavesOneLine()
    {
        QFETCH(QString, address);
        QFETCH(QString, signature);
        AppHarness h;
        configure(h);
        AlipayHandler::shareInstance()->orderSent(kOrder);
        SuccessNotices notices;
        // The log is cleared after setup, so the single expected line comes from parse alone.
        h.clearLog();
        AlipayHandler::shareInstance()->parse(address);
        QCOMPARE(h.alertTexts(), QStringList());
        QCOMPARE(notices.heard, 0);
        // A refused result leaves its order pending, so a later verified result can still count
        // for it.
        QCOMPARE(AlipayHandler::shareInstance()->pendingOrders(), QStringList{kOrder});
        QCOMPARE(h.logLines(), QStringList{"payment result not accepted: its signature does not verify"});
        if (!signature.isEmpty())
            QVERIFY(!h.logLines().join('\n').contains(signature));
    }

    // Returns handed to the running app one after another, as many as anyone
    // sends: one alert at a time, telling the newest outcome.
    void returnsShowOneAlertAtATime_data()
    {
        QTest::addColumn<QStringList>("returns");
        QTest::addColumn<QString>("alert");
        const QString failed = jsonReturn("4000", "订单支付失败", "");
        const QString failedText = QStringLiteral("提示|状态代码：4000\n信息：订单支付失败");
        const QString network = jsonReturn("6002", "网络连接出错", "");
        const QString wrongHost = QString(failed).replace("safepay", "SafePay");
        const QString success = jsonReturn("9000", "", signedBy(kContent, m_key.sign(kContent)));
        // QStringList(200, failed) holds 200 copies of one failure; still only one alert is open
        // at the end.
        QTest::newRow("one return handed in 200 times") << QStringList(200, failed) << failedText;
        QTest::newRow("outcomes one after another")
            << QStringList{failed, network, wrongHost} << QStringLiteral("提示|支付宝支付失败");
        QTest::newRow("a success after failures")
            << QStringList{failed, network, success} << QStringLiteral("提示|支付宝支付成功");
        QTest::newRow("a failure after the success") << QStringList{success, failed} << failedText;
        // A cancel shows no alert, so the earlier failure alert stays as it was.
        QTest::newRow("a cancel tells nothing new")
            << QStringList{failed, jsonReturn("6001", "用户中途取消", "")} << failedText;
    }
    void returnsShowOneAlertAtATime()
    {
        QFETCH(QStringList, returns);
        QFETCH(QString, alert);
        ShortRuntimeFolder runtime;
        QVERIFY(runtime.isValid());
        AppHarness h;
        configure(h);
        AlipayHandler::shareInstance()->orderSent(kOrder);
        // The socket name carries the process id, so two test processes never get the same name.
        Settings::instance().set("openedAddressSocket",
                                 QStringLiteral("korvel-pay-%1").arg(QCoreApplication::applicationPid()));
        OpenedAddressChannel channel;
        // Every address the channel receives goes to AppDelegate::openURL, the way a return
        // reaches a running app.
        QVERIFY(channel.listen([](const QString &a) { AppDelegate::sharedInstance()->openURL(a); }));
        for (const QString &address : std::as_const(returns))
            QVERIFY(OpenedAddressChannel::sendToRunningInstance({address}));
        QCOMPARE(h.alertTexts(), QStringList{alert});

        // Once the member has closed it, the next return has an alert of its own.
        QVERIFY(h.tapAlertButton("确定"));
        h.processEvents();
        QVERIFY(OpenedAddressChannel::sendToRunningInstance({jsonReturn("6002", "网络连接出错", "")}));
        QCOMPARE(h.alertTexts(), QStringList{"提示|状态代码：6002\n信息：网络连接出错"});
    }

    // The same verified address parsed twice: the first parse takes the order off the pending
    // list, so the second finds nothing to count and the totals stay at one notice and one alert.
    void eachResultCountsOnce()
    {
        AppHarness h;
        configure(h);
        AlipayHandler::shareInstance()->orderSent(kOrder);
        SuccessNotices notices;
        const QString address = jsonReturn("9000", "", signedBy(kContent, m_key.sign(kContent)));
        AlipayHandler::shareInstance()->parse(address);
        AlipayHandler::shareInstance()->parse(address);
        QCOMPARE(notices.heard, 1);
        QCOMPARE(h.alertTexts(), QStringList{"提示|支付宝支付成功"});
        QVERIFY(AlipayHandler::shareInstance()->pendingOrders().isEmpty());
    }

    // Recharges started one after another wait side by side: each order's own
    // verified success counts, in whatever order the results come, and once.
    void ordersWaitSideBySide_data()
    {
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QStringList>("results"); // the order each result names
        QTest::addColumn<QList<bool>>("accepted");
        QTest::addColumn<QStringList>("waiting");
        const QString a = QStringLiteral("K20261213001");
        const QString b = QStringLiteral("K20261213002");
        const QString c = QStringLiteral("K20261213003");
        QTest::newRow("first, then second")
            << QStringList{a, b} << QStringList{a, b} << QList<bool>{true, true} << QStringList{};
        QTest::newRow("second, then first")
            << QStringList{a, b} << QStringList{b, a} << QList<bool>{true, true} << QStringList{};
        QTest::newRow("one result handed in again")
            << QStringList{a, b} << QStringList{a, a, b} << QList<bool>{true, false, true} << QStringList{};
        // Order c was never sent, so its result is refused and a stays waiting.
        QTest::newRow("an order never made")
            << QStringList{a, b} << QStringList{c, b} << QList<bool>{false, true} << QStringList{a};
        // Sending a twice leaves one pending order, so its second result is refused.
        QTest::newRow("an order handed over twice counts once")
            << QStringList{a, a} << QStringList{a, a} << QList<bool>{true, false} << QStringList{};
    }
    void ordersWaitSideBySide()
    {
        QFETCH(QStringList, sent);
        QFETCH(QStringList, results);
        QFETCH(QList<bool>, accepted);
        QFETCH(QStringList, waiting);
        AppHarness h;
        configure(h);
        for (const QString &order : std::as_const(sent))
            AlipayHandler::shareInstance()->orderSent(order);
        SuccessNotices notices;
        for (int i = 0; i < results.size(); ++i) {
            // Swaps the order number in kContent for the row's order and signs the new text, so
            // each result is verified and names its own order.
            const QString content = QString(kContent).replace(kOrder, results.at(i));
            h.clearLog();
            // The count is taken before each parse, so each result's notices are measured on their
            // own.
            const int before = notices.heard;
            AlipayHandler::shareInstance()->parse(
                jsonReturn("9000", "", signedBy(content, m_key.sign(content))));
            QCOMPARE(notices.heard - before, accepted.at(i) ? 1 : 0);
            QCOMPARE(h.alertTexts(), accepted.at(i) ? QStringList{"提示|支付宝支付成功"} : QStringList());
            // Refused in one line of the log, which says why.
            if (!accepted.at(i)) {
                QCOMPARE(h.logLines().size(), 1);
                QVERIFY(h.logLines().first().startsWith("payment result not accepted: "));
            }
            // Closes any alert so the next check sees only the next result's; on refused rows
            // there is no alert, and the return value is ignored.
            h.tapAlertButton("确定");
            h.processEvents();
        }
        QCOMPARE(AlipayHandler::shareInstance()->pendingOrders(), waiting);
    }

    // A status far outside an int must not wrap round onto 9000 or 6001.
    void statusOutsideAnInt_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("alert");
        // 4294976296 is 2^32 + 9000 and 4294973297 is 2^32 + 6001, so cutting them to 32 bits
        // would give 9000 or 6001; the alert expects the int maximum 2147483647 instead, and
        // -4294967296 (-2^32, which would cut to 0) expects -2147483648.
        QTest::newRow("2^32 + 9000") << "4294976296"
                                     << "提示|状态代码：2147483647\n信息：x";
        QTest::newRow("2^32 + 6001") << "4294973297"
                                     << "提示|状态代码：2147483647\n信息：x";
        QTest::newRow("below an int") << "-4294967296"
                                      << "提示|状态代码：-2147483648\n信息：x";
    }
    void statusOutsideAnInt()
    {
        QFETCH(QString, status);
        QFETCH(QString, alert);
        AppHarness h;
        configure(h);
        AlipayHandler::shareInstance()->orderSent(kOrder);
        // The same status goes through the JSON form and then through the braced form, and both
        // must show the same alert.
        AlipayHandler::shareInstance()->parse(
            jsonReturn(status, "x", signedBy(kContent, m_key.sign(kContent))));
        QCOMPARE(h.alertTexts(), QStringList{alert});
        const QString braced = "resultStatus={" + status + "};memo={x};result={}";
        // The first alert is closed before the braced parse, so alertTexts holds only the second
        // one.
        h.tapAlertButton("确定");
        AlipayHandler::shareInstance()->parse("Korvel://safepay/?" +
                                              QString::fromLatin1(QUrl::toPercentEncoding(braced)));
        QCOMPARE(h.alertTexts(), QStringList{alert});
    }

    // With an empty key file setting, even a correctly signed success shows no alert, and verify
    // refuses a key made of text that is no key.
    void noKeyMeansNothingVerifies()
    {
        AppHarness h;
        Window::shared().makeKeyAndVisible();
        Settings::instance().set(KitSettings::PaymentServicePublicKeyFile, QString());
        const QString signedResult = kContent + "&sign_type=\"RSA\"&sign=\"" + m_key.sign(kContent) + "\"";
        AlipayHandler::shareInstance()->parse(jsonReturn("9000", "", signedResult));
        QVERIFY(h.alerts().isEmpty());
        QVERIFY(!AlipayHandler::verify(kContent, m_key.sign(kContent), QByteArray("not a key")));
    }

    // The sign field is found in any letter case ("SIGN"); without sign_type the content stays
    // empty, and an empty sign_type keeps the content but leaves the signature empty.
    void signedResultSplitting()
    {
        AlipayHandler::Result r;
        AlipayHandler::splitSignedResult("a=1&sign_type=\"RSA\"&SIGN=\"abc\"", r);
        QCOMPARE(r.content, QStringLiteral("a=1"));
        QCOMPARE(r.signType, QStringLiteral("RSA"));
        QCOMPARE(r.signature, QStringLiteral("abc"));
        AlipayHandler::Result missing;
        AlipayHandler::splitSignedResult("a=1&sign=\"abc\"", missing);
        QVERIFY(missing.content.isEmpty());
        AlipayHandler::Result emptyType;
        AlipayHandler::splitSignedResult("a=1&sign_type=\"\"&sign=\"abc\"", emptyType);
        QCOMPARE(emptyType.content, QStringLiteral("a=1"));
        QVERIFY(emptyType.signature.isEmpty());
    }
};

KORVEL_TEST_MAIN(PaymentResultTest)
#include "tst_payment_result.moc"
