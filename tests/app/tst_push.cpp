/*
 * Checks push registration and badge handling, and the file that keeps one sharing account per
 * platform; each test starts with no such file.
 */
#include "support/AppHarness.h"
#include "support/TestMain.h"

#include "platform/Application.h"
#include "platform/Preferences.h"
#include "shell/APNSHandler.h"
#include "shell/SharingAccounts.h"

#include <QFile>

class PushTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test, so accounts written by one test do not show in the next.
    void init() { QFile::remove(SharingAccounts::filePath()); }

    void deviceTokenIsLowerCaseHex()
    {
        AppHarness h;
        QByteArray token(32, '\0');
        for (int i = 0; i < token.size(); ++i)
            token[i] = char(0xA0 + i);
        const QString text = APNSHandler::registerDeviceToken(token);
        QCOMPARE(text.size(), 64);
        QCOMPARE(text, text.toLower());
        QVERIFY(text.startsWith("a0a1a2"));
        QCOMPARE(Preferences::standardUserDefaults().stringForKey("deviceToken"), text);
    }

    void arrivingPushClearsTheBadge()
    {
        AppHarness h;
        Application::setApplicationIconBadgeNumber(4);
        APNSHandler::shareInstance()->handleWithRemoteNotification(
            {{"aps", QVariantMap{{"alert", "你有新消息"}, {"badge", 4}}}});
        QCOMPARE(Application::applicationIconBadgeNumber(), 0);
        Application::setApplicationIconBadgeNumber(2);
        // The badge is cleared even when "aps" is not a map.
        APNSHandler::shareInstance()->handleWithRemoteNotification({{"aps", "not a dictionary"}});
        QCOMPARE(Application::applicationIconBadgeNumber(), 0);
    }

    void sharingAccountsKeepOneEntryPerPlatform()
    {
        AppHarness h;
        QVERIFY(SharingAccounts::update(1, "小雨"));
        QVERIFY(SharingAccounts::update(6, "雨天"));
        // A second update for platform 1 replaces its name in place, so three entries remain in
        // first-seen order. Platform 9 has no known title and gets the fallback one.
        QVERIFY(SharingAccounts::update(1, "小雨2"));
        QVERIFY(SharingAccounts::update(9, "某人"));
        const QVariantList entries = SharingAccounts::read();
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries[0].toMap(),
                 (QVariantMap{{"title", "新浪微博"}, {"type", qint64(1)}, {"username", "小雨2"}}));
        QCOMPARE(entries[1].toMap().value("title").toString(), QStringLiteral("QQ空间"));
        QCOMPARE(entries[2].toMap().value("title").toString(), QStringLiteral("未知"));
    }

    void damagedSharingFileStartsAgainEmpty()
    {
        AppHarness h;
        QFile f(SharingAccounts::filePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A plist cut off mid-entry reads as empty, and the next update writes a new file from
        // nothing.
        f.write("<plist><array><dict><key>type</key>");
        f.close();
        QVERIFY(SharingAccounts::read().isEmpty());
        QVERIFY(SharingAccounts::update(2, "阿明"));
        QCOMPARE(SharingAccounts::read().size(), 1);
    }
};

KORVEL_TEST_MAIN(PushTest)
#include "tst_push.moc"
