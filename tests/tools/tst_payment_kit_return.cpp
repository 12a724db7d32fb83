// A recharge told from outside: the member pays through the recharge centre,
// and the payment service (played by the driver's "pay") answers the way it
// would, through the kit, not by the driver opening the return address itself.

#include "support/TestMain.h"
#include "support/TestRsaKey.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <openssl/evp.h>
#include <openssl/x509.h>

namespace {

// One korvel-driver process, one JSON line each way.
class DriverSession
{
public:
    DriverSession()
    {
        m_process.setProgram(QStringLiteral(KORVEL_DRIVER_PATH));
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
    }
    ~DriverSession()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // Waits up to 60 s for the driver to start; tests check this before the first send so a driver
    // that cannot launch stops the test at once.
    bool started() { return m_process.waitForStarted(60000); }

    // The command is taken by value so "cmd" can be inserted without touching the caller's object;
    // name replaces any "cmd" already there. Compact JSON keeps the whole command on one line,
    // which the driver's one-line-per-command reading needs.
    QJsonObject send(QJsonObject command, const char *name)
    {
        command.insert("cmd", QString::fromLatin1(name));
        m_process.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
        m_process.waitForBytesWritten(5000);
        // After 60 s with no full line an empty object is returned and m_lastLine still holds the
        // previous answer.
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(60000))
                return {};
        m_lastLine = m_process.readLine().trimmed();
        return QJsonDocument::fromJson(m_lastLine).object();
    }
    // Closing stdin gives the driver end of input. The result is -1 if it does not exit within 30
    // s or does not exit normally, otherwise its exit code; tests expect 0.
    int finish()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(30000) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }
    const char *lastLine() const { return m_lastLine.constData(); }

private:
    QProcess m_process;
    QByteArray m_lastLine;
};

// Fails the test when the answer lacks a true "ok", showing the raw answer line. QVERIFY2 returns
// from the enclosing function, so this is only used in functions returning void.
#define SENT_OK(session, answer) QVERIFY2((answer).value("ok").toBool(), (session).lastLine())

// The fixture back end's order number for every recharge.
const QString kOrder = QStringLiteral("KV202612130018");

// Reads one string field from each object, with "" where it is missing, keeping the order, so a
// QCOMPARE against a list checks both the count and the order.
QStringList texts(const QJsonArray &items, const char *key)
{
    QStringList out;
    for (const QJsonValue &item : items)
        out.append(item.toObject().value(QLatin1String(key)).toString());
    return out;
}

} // namespace

class PaymentKitReturnTest : public QObject
{
    Q_OBJECT
    TestRsaKey m_merchant;
    // m_merchant's PKCS#8 key goes to the app as its signing key; m_service signs the results
    // handed to "pay", and its public half is written to a file the app reads.
    TestRsaKey m_service;
    // The directory lives as long as the test object, so the key file stays for every test; each
    // openRecharge rewrites it.
    QTemporaryDir m_dir;

    // A started app with both keys, at the recharge centre with an amount typed.
    void openRecharge(DriverSession &d)
    {
        const QString serviceKey = m_dir.filePath("service-public.key");
        QFile f(serviceKey);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(m_service.publicBase64());
        f.close();
        // The merchant key is passed inline, the service key by file path, both in the settings of
        // "start".
        const QJsonObject settings{{"kits.payment.signingKey", QString::fromLatin1(m_merchant.pkcs8Base64())},
                                   {"kits.payment.servicePublicKeyFile", serviceKey}};
        SENT_OK(d, d.send({{"login", true}, {"settle", true}, {"settings", settings}}, "start"));
        SENT_OK(d, d.send({{"ms", 15000}, {"until", "idle"}}, "wait"));
        // Opens the recharge centre with the given balance, then advances the virtual clock 1 s
        // before typing.
        SENT_OK(d, d.send({{"open", "recharge"}, {"balance", "128600"}}, "commerce"));
        SENT_OK(d, d.send({{"ms", 1000}}, "advance"));
        // The typed "12.5" must match total_fee in signedResult.
        SENT_OK(d, d.send({{"target", "amountField"}, {"text", "12.5"}}, "type"));
    }
    // Confirms the amount; the order waits at the payment service.
    void confirm(DriverSession &d)
    {
        SENT_OK(d, d.send({{"target", "comfybutton"}}, "tap"));
        SENT_OK(d, d.send({{"ms", 15000}, {"until", "idle"}}, "wait"));
        // Exactly one payment must wait at the payment kit, and the kit's last call must carry the
        // fixture back end's order number, which proves the order came from the back end.
        const QJsonObject kits = d.send({{"kit", "payment"}}, "kits");
        QCOMPARE(kits.value("waiting").toObject().value("payments").toInt(), 1);
        const QJsonArray calls = kits.value("calls").toArray();
        QVERIFY2(!calls.isEmpty(), d.lastLine());
        QCOMPARE(calls.last().toObject().value("args").toObject().value("out_trade_no").toString(), kOrder);
    }
    // The service's signed result for an order: the content, then its type and signature.
    QString signedResult(const QString &order) const
    {
        // Only out_trade_no changes between rows; the amount matches what openRecharge typed.
        const QString content =
            QStringLiteral("partner=\"0000000000000000\"&seller_id=\"seller@example.com\"&"
                           "out_trade_no=\"%1\"&subject=\"Vek币充值\"&body=\"Vek币充值\"&"
                           "total_fee=\"12.5\"&success=\"true\"")
                .arg(order);
        // The signature covers the content alone; sign_type and sign are appended after it.
        return content + QStringLiteral("&sign_type=\"RSA\"&sign=\"") + m_service.sign(content) +
               QStringLiteral("\"");
    }

private Q_SLOTS:
    void aRefusedPaymentIsToldWithItsStatus()
    {
        DriverSession d;
        QVERIFY(d.started());
        openRecharge(d);
        confirm(d);
        // The answer is discarded; only the list read after "pay" is checked.
        d.send({}, "notifications");
        // Status 4000 with a memo: the app must show both in one alert, status line first, then
        // memo.
        SENT_OK(d, d.send({{"status", 4000}, {"memo", "订单支付失败"}}, "pay"));
        SENT_OK(d, d.send({{"ms", 5000}, {"until", "alert"}}, "wait"));
        const QJsonArray alerts = d.send({}, "alerts").value("alerts").toArray();
        QCOMPARE(texts(alerts, "title"), QStringList{"提示"});
        QCOMPARE(texts(alerts, "message"), QStringList{"状态代码：4000\n信息：订单支付失败"});
        // The success notification must not be posted for this answer.
        QVERIFY(!texts(d.send({}, "notifications").value("notifications").toArray(), "name")
                     .contains("PayResutSuccess"));
        QCOMPARE(d.finish(), 0);
    }

    void aSignedSuccessForTheOrderCountsOnce_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("paid");
        // Only the order that confirm saw counts; a validly signed result for any other order
        // gives no alert and no notification.
        QTest::newRow("the order sent") << kOrder << true;
        QTest::newRow("another order") << QStringLiteral("KV202612130019") << false;
    }
    void aSignedSuccessForTheOrderCountsOnce()
    {
        QFETCH(QString, order);
        QFETCH(bool, paid);
        DriverSession d;
        QVERIFY(d.started());
        openRecharge(d);
        confirm(d);
        d.send({}, "notifications");
        // The kit's return has run by the time "pay" answers.
        SENT_OK(d, d.send({{"status", 9000}, {"result", signedResult(order)}}, "pay"));
        const QJsonArray alerts = d.send({}, "alerts").value("alerts").toArray();
        QCOMPARE(texts(alerts, "message"), paid ? QStringList{"支付宝支付成功"} : QStringList());
        const QStringList posted =
            texts(d.send({}, "notifications").value("notifications").toArray(), "name");
        // Counting rather than contains checks that one result is counted exactly once.
        QCOMPARE(posted.count("PayResutSuccess"), paid ? 1 : 0);
        QCOMPARE(d.finish(), 0);
    }
};

KORVEL_TEST_MAIN(PaymentKitReturnTest)
#include "tst_payment_kit_return.moc"
