#include "account/AccountSteps.h"
#include "support/DiskFaults.h"
#include "support/SecretService.h"
#include "support/TestMain.h"

#include "account/IndefyPassWordViewController.h"
#include "account/MemberRecord.h"
#include "app/PreferenceSaving.h"
#include "platform/CredentialStore.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"

#include <QTemporaryDir>
#include <memory>

// A member's sessions do not all have a keyring: a desktop's has one, a
// console's or a remote session's often none. Whichever store takes the
// password, the login form of any later session never offers one the member
// has since replaced.
namespace {

const QString kChangePath = QStringLiteral("/app/new/member/changePassword.html");

// One run of the app over the member's data folder, with or without the keyring.
struct Session : AccountApp
{
    Session(const QString &dataDir, bool keyring) : AccountApp(dataDir)
    {
        CredentialStore::letKeyringIn(keyring);
    }

    // The password change screen of a logged-in member, through its form.
    bool changePassword(const QString &from, const QString &to)
    {
        prefs().setObject("1", "login");
        prefs().setObject("1", "wanshan");
        prefs().setObject("10001", "USERID");
        boot();
        auto *nav = qobject_cast<NavigationController *>(Window::shared().rootViewController());
        if (!nav)
            return false;
        nav->pushViewController(new IndefyPassWordViewController, false);
        settle();
        type("oldPasswordField", from);
        type("newPasswordField", to);
        type("repeatPasswordField", to);
        tap("rightButotn");
        return waitForToast(QStringLiteral("密码修改成功")) && h.alerts().isEmpty();
    }

    // The same change made where the password cannot be remembered: made at
    // the back end, and the member told it is not remembered.
    bool changePasswordToldNotKept(const QString &from, const QString &to)
    {
        prefs().setObject("1", "login");
        prefs().setObject("1", "wanshan");
        prefs().setObject("10001", "USERID");
        boot();
        // What the full disk refused at launch, told first.
        dismissAlerts();
        auto *nav = qobject_cast<NavigationController *>(Window::shared().rootViewController());
        if (!nav)
            return false;
        nav->pushViewController(new IndefyPassWordViewController, false);
        settle();
        type("oldPasswordField", from);
        type("newPasswordField", to);
        type("repeatPasswordField", to);
        tap("rightButotn");
        return waitForToast(QStringLiteral("密码修改成功")) &&
               warnings().join('\n').contains(PreferenceSaving::credentialsNotKept());
    }

    // What the login form of a launch with nobody logged in offers.
    QString offeredPassword()
    {
        prefs().removeObjectForKey("login");
        prefs().removeObjectForKey("USERID");
        boot();
        QLineEdit *password = field("passwordField");
        return password ? password->text() : QStringLiteral("(no login form)");
    }
};

} // namespace

class PasswordStoresTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_keyringFolder;
    std::unique_ptr<SecretService> m_keyring;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_keyringFolder.isValid());
        m_keyring = std::make_unique<SecretService>(m_keyringFolder.path());
        QVERIFY2(m_keyring->isRunning(), qPrintable(m_keyring->problem()));
    }

    void cleanupTestCase() { m_keyring.reset(); }

    // The stores themselves, with no read between the writes (the screens
    // read the remembered password before they write a new one).
    void eachValueLivesInOneStore_data()
    {
        QTest::addColumn<bool>("keyringFirst");
        QTest::newRow("the keyring takes it from the file") << false;
        QTest::newRow("the keyring takes what the file kept later") << true;
    }
    void eachValueLivesInOneStore()
    {
        QFETCH(bool, keyringFirst);
        QTemporaryDir data;
        QVERIFY(data.isValid());
        AppHarness h(QSize(320, 568), data.path());
        CredentialStore &store = CredentialStore::shared();
        const auto use = [&](bool keyring) {
            CredentialStore::setStorageDirectory(data.path() + "/credentials");
            CredentialStore::letKeyringIn(keyring);
        };
        use(true);
        store.remove(QStringLiteral("passWord"));
        use(keyringFirst);
        QVERIFY(store.setValue(QStringLiteral("passWord"), QStringLiteral("first11")));
        use(!keyringFirst);
        QVERIFY(store.setValue(QStringLiteral("passWord"), QStringLiteral("second22")));
        // The keyring's session reads the latest; the file keeps no copy of either.
        use(true);
        QCOMPARE(store.value(QStringLiteral("passWord")), QStringLiteral("second22"));
        use(false);
        QCOMPARE(store.value(QStringLiteral("passWord")), QString());
    }

    // The keyring took the new value but the file would not give up the old
    // one: a later session without the keyring would offer it, so the write
    // is told as not kept, as a refused write is.
    void anOldCopyTheFileKeepsIsToldAsNotKept()
    {
        QTemporaryDir data;
        QVERIFY(data.isValid());
        AppHarness h(QSize(320, 568), data.path());
        CredentialStore &store = CredentialStore::shared();
        QVERIFY(store.setValue(QStringLiteral("passWord"), QStringLiteral("first11")));
        CredentialStore::letKeyringIn(true);
        {
            DiskFaults::FileSizeLimit full(0);
            QVERIFY(full.isSet());
            QVERIFY(!store.setValue(QStringLiteral("passWord"), QStringLiteral("second22")));
        }
        QCOMPARE(int(store.writeProblem()), int(DiskProblem::Full));
    }

    // After that write, no read brings the old copy back over the new value
    // (it moved over as the member's latest before), yet a value the file
    // keeps later is the latest again, the same text as the old one too.
    void aValueToldNotKeptNeverBringsBackTheOneItReplaced_data()
    {
        QTest::addColumn<QString>("then"); // what happens after the write told not kept
        QTest::addColumn<QString>("read"); // what the keyring's session reads
        QTest::newRow("read while the file still refuses") << "refusing"
                                                           << "second22";
        QTest::newRow("read once the file lets go") << ""
                                                    << "second22";
        QTest::newRow("a session without the keyring keeps another") << "third33"
                                                                     << "third33";
        QTest::newRow("a session without the keyring keeps the old one again") << "first11"
                                                                               << "first11";
    }
    void aValueToldNotKeptNeverBringsBackTheOneItReplaced()
    {
        QFETCH(QString, then);
        QFETCH(QString, read);
        QTemporaryDir data;
        QVERIFY(data.isValid());
        AppHarness h(QSize(320, 568), data.path());
        CredentialStore &store = CredentialStore::shared();
        const QString key = QStringLiteral("passWord");
        CredentialStore::letKeyringIn(true);
        store.remove(key);
        CredentialStore::letKeyringIn(false);
        QVERIFY(store.setValue(key, QStringLiteral("first11")));
        CredentialStore::letKeyringIn(true);
        {
            DiskFaults::FileSizeLimit full(0);
            QVERIFY(full.isSet());
            QVERIFY(!store.setValue(key, QStringLiteral("second22")));
            if (then == QLatin1String("refusing")) {
                QCOMPARE(store.value(key), read);
                QCOMPARE(store.value(key), read);
                return;
            }
        }
        if (!then.isEmpty()) {
            CredentialStore::letKeyringIn(false);
            QVERIFY(store.setValue(key, then));
            CredentialStore::letKeyringIn(true);
        }
        QCOMPARE(store.value(key), read);
        QCOMPARE(store.value(key), read);
        // Read once the file lets go, the value lives in the keyring alone.
        CredentialStore::letKeyringIn(false);
        QCOMPARE(store.value(key), QString());
    }

    // The same on the screens: a whole session on a full disk, in which the
    // keyring takes the changed password but the file keeps the old one; the
    // change is told not kept, and the next session's login form offers the
    // changed password, never the old one.
    void aChangeToldNotKeptNeverBringsTheOldPasswordBack()
    {
        QTemporaryDir data;
        QVERIFY(data.isValid());
        {
            Session clean(data.path(), true);
            CredentialStore::shared().remove(QStringLiteral("passWord"));
        }
        {
            Session first(data.path(), false);
            QVERIFY(first.changePassword("abc123", "first11"));
        }
        {
            DiskFaults::FileSizeLimit full(0);
            QVERIFY(full.isSet());
            Session second(data.path(), true);
            QVERIFY(second.changePasswordToldNotKept("first11", "second22"));
        }
        Session third(data.path(), true);
        QCOMPARE(third.offeredPassword(), QStringLiteral("second22"));
    }

    void aReplacedPasswordIsNeverOffered_data()
    {
        QTest::addColumn<bool>("keyringFirst");
        QTest::newRow("kept without a keyring, changed with one") << false;
        QTest::newRow("kept in the keyring, changed without it") << true;
    }
    void aReplacedPasswordIsNeverOffered()
    {
        QFETCH(bool, keyringFirst);
        QTemporaryDir data;
        QVERIFY(data.isValid());
        {
            // Nothing of an earlier row stays in the keyring.
            Session clean(data.path(), true);
            QCOMPARE(CredentialStore::shared().backendName(), QStringLiteral("keyring"));
            CredentialStore::shared().remove(QStringLiteral("passWord"));
        }
        {
            Session first(data.path(), keyringFirst);
            QVERIFY(first.changePassword("abc123", "first11"));
            QCOMPARE(MemberRecord::rememberedPassword(), QStringLiteral("first11"));
        }
        {
            Session second(data.path(), !keyringFirst);
            QVERIFY(second.changePassword("first11", "second22"));
        }
        // Where the password changed last, and a session of the other kind.
        {
            Session same(data.path(), !keyringFirst);
            QCOMPARE(same.offeredPassword(), QStringLiteral("second22"));
        }
        {
            Session other(data.path(), keyringFirst);
            const QString offered = other.offeredPassword();
            QVERIFY2(offered != QStringLiteral("first11"), "the replaced password was offered");
            // A session with the keyring reaches the latest password wherever it was kept.
            if (keyringFirst)
                QCOMPARE(offered, QStringLiteral("second22"));
        }
    }
};

KORVEL_TEST_MAIN(PasswordStoresTest)
#include "tst_password_stores.moc"
