/*
 * Checks that the app's stores and folders end up user-only: every folder 0700 and every file
 * 0600. leaveWide plants a file and its folder with wider modes, as if left by an earlier run, and
 * wideEntries walks a tree and lists each entry whose mode is off. The tests cover each store
 * writing a new file or one found wide, a launch narrowing the app folders while leaving a linked
 * target outside them alone, and makeFolder making new parents private without touching one that
 * already existed.
 */
#include "support/AppHarness.h"
#include "support/FakeBackend.h"
#include "support/FileModes.h"
#include "support/TestMain.h"

#include "platform/CredentialStore.h"
#include "platform/ObjectStore.h"
#include "platform/Preferences.h"
#include "platform/PrivateFiles.h"
#include "platform/Settings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A file (and its folder) as an older run or another program may have left it.
void leaveWide(const QString &path, int fileMode = 0644, int folderMode = 0755)
{
    // mkpath makes any missing parents too, so a file can be planted deep in a fresh temporary
    // tree.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("{}");
    f.close();
    // The modes are set with chmod after writing, so they are exact whatever the umask is; by
    // default that is 0644 for the file and 0755 for its folder.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(fileMode)) == 0);
    // Only the file's own folder is widened, not the folders above it.
    QVERIFY(::chmod(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), mode_t(folderMode)) == 0);
}

// Every folder 0700 and every file 0600 below root; the offenders otherwise.
QStringList wideEntries(const QString &root)
{
    QStringList wide;
    // The root is judged as well, and each offender is listed with its mode in octal, such as
    // "/tmp/x 755".
    if (fileMode(root) != 0700)
        wide << QStringLiteral("%1 %2").arg(root).arg(fileMode(root), 0, 8);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // Links are skipped: their targets may lie outside root and are not expected to be
        // narrowed.
        if (info.isSymLink())
            continue;
        const int want = info.isDir() ? 0700 : 0600;
        if (fileMode(info.filePath()) != want)
            wide << QStringLiteral("%1 %2").arg(info.filePath()).arg(fileMode(info.filePath()), 0, 8);
    }
    return wide;
}

} // namespace

class PrivateFilesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each store of the member's data leaves its file 0600 and its folder 0700,
    // whether it makes them or finds them with wider modes.
    void storesWriteUserOnly_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<bool>("existing");
        // Three stores, each with a new row and a left-wide row, make six rows.
        for (const char *store : {"preferences", "object store", "credentials"}) {
            QTest::addRow("%s, new", store) << store << false;
            QTest::addRow("%s, left wide", store) << store << true;
        }
    }
    void storesWriteUserOnly()
    {
        QFETCH(QString, store);
        QFETCH(bool, existing);
        AppHarness h;
        // In the new rows this folder does not exist yet, so the store itself must make it.
        const QString folder = h.tempPath() + "/wide/korvel";
        QString file;
        if (store == "preferences") {
            file = folder + "/preferences.json";
            if (existing)
                leaveWide(file);
            Preferences::setStoragePath(file);
            Preferences::standardUserDefaults().setObject(QStringLiteral("1"), "login");
        } else if (store == "object store") {
            file = folder + "/RUDadi.sqlite";
            if (existing) {
                leaveWide(file);
                // The planted "{}" is cut to zero bytes, so only the wide modes are left from
                // leaveWide.
                QFile::resize(file, 0);
            }
            ObjectStore::setDirectory(folder);
            QVERIFY(ObjectStore::setUp("RUDadi"));
            QVERIFY(ObjectStore::insert("ApplyEntity", {{"username", "korvel10002"}}) > 0);
            ObjectStore::close();
        } else {
            file = folder + "/credentials.bin";
            if (existing)
                leaveWide(file);
            // Chooses the file store, so the credential is written to a file under folder.
            Settings::instance().set("credentialStore", "file");
            CredentialStore::setStorageDirectory(folder);
            QVERIFY(CredentialStore::shared().setValue("UserName", "13812345678"));
        }
        // The whole folder is checked, so any other file the store leaves beside its own must be
        // 0600 too.
        QCOMPARE(wideEntries(folder), QStringList());
        QCOMPARE(fileMode(file), 0600);
    }

    void appFoldersAreNarrowedAtLaunch()
    {
        AppHarness h;
        FakeBackend fb;
        QVERIFY(fb.start());
        Settings::instance().set("baseUrl", fb.baseUrl());
        const QStringList folders = PrivateFiles::appFolders();
        QCOMPARE(folders.size(), 3);
        // What an older run left: a wide file, a wide folder with a file in it,
        // and a link that leads outside (its target is not ours to change).
        QTemporaryDir outside;
        const QString target = outside.filePath("elsewhere.txt");
        // The target sits 0644 in a 0755 folder; both modes must be the same after launch.
        leaveWide(target, 0644, 0755);
        for (const QString &folder : folders) {
            leaveWide(folder + "/old.json");
            // A nested folder (0775) with a file in it (0664) checks that narrowing goes below the
            // top level.
            leaveWide(folder + "/pictures/cached.bin", 0664, 0775);
            // QFile::link fails when the name already exists, so any earlier link is removed
            // first.
            QFile::remove(folder + "/link");
            QVERIFY(QFile::link(target, folder + "/link"));
        }
        h.boot();
        h.settleLaunch();
        for (const QString &folder : folders) {
            QCOMPARE(wideEntries(folder), QStringList());
            QFile::remove(folder + "/link");
            QFile::remove(folder + "/old.json");
        }
        QCOMPARE(fileMode(target), 0644);
        QCOMPARE(fileMode(outside.path()), 0755);
    }

    void newFolderAndItsNewParentsArePrivate()
    {
        QTemporaryDir dir;
        // QTemporaryDir makes its folder 0700, so it is widened here to show that makeFolder
        // leaves an existing parent as it finds it.
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        QVERIFY(PrivateFiles::makeFolder(dir.filePath("a/b/c")));
        QCOMPARE(fileMode(dir.filePath("a")), 0700);
        QCOMPARE(fileMode(dir.filePath("a/b")), 0700);
        QCOMPARE(fileMode(dir.filePath("a/b/c")), 0700);
        // A parent that was there already is not ours to change.
        QCOMPARE(fileMode(dir.path()), 0755);
    }
};

KORVEL_TEST_MAIN(PrivateFilesTest)
#include "tst_private_files.moc"
