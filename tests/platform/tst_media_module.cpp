// The capture and playback module: found in the build tree and answering,
// or, missing or broken, one log line and no engine. (What the screens then
// show is tested with them: the scanners, the chat's voice and video.)

#include "support/AppHarness.h"
#include "support/TestMain.h"

#include "platform/MediaEngine.h"
#include "platform/MediaModule.h"

#include <QFile>
#include <QTemporaryDir>

class MediaModuleTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        qunsetenv("KORVEL_PLUGIN_PATH");
        MediaModule::resetForTests();
    }

    void theModuleLoadsOnFirstUseOrTheLogSaysWhy_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QByteArray>("moduleBytes");
        QTest::addColumn<QString>("logged");
        QTest::newRow("built module") << "build tree" << QByteArray() << "";
        QTest::newRow("no module") << "empty" << QByteArray() << "media: no capture and playback module";
        QTest::newRow("broken module") << "empty" << QByteArray("not a library")
                                       << "media: the capture and playback module does not load";
    }
    void theModuleLoadsOnFirstUseOrTheLogSaysWhy()
    {
        QFETCH(QString, folder);
        QFETCH(QByteArray, moduleBytes);
        QFETCH(QString, logged);
        QTemporaryDir plugins;
        if (folder == "empty")
            qputenv("KORVEL_PLUGIN_PATH", plugins.path().toLocal8Bit());
        if (!moduleBytes.isEmpty()) {
            QFile module(plugins.filePath("korvel_media.so"));
            QVERIFY(module.open(QIODevice::WriteOnly));
            module.write(moduleBytes);
        }
        MediaModule::resetForTests();
        AppHarness h;
        h.boot();
        h.settleLaunch();
        // Nothing of a start looks for it.
        QVERIFY(!MediaModule::attempted());
        MediaEngine *media = MediaModule::engine();
        QVERIFY(MediaModule::attempted());
        const QStringList mediaLines = h.logLines().filter("media:");
        if (logged.isEmpty()) {
            QVERIFY(media);
            QVERIFY(mediaLines.isEmpty());
            // It answers for the machine's devices (none here, most likely) without failing.
            media->hasCamera();
            media->hasMicrophone();
            media->hasSpeakers();
        } else {
            QVERIFY(!media);
            QCOMPARE(mediaLines.size(), 1);
            QVERIFY2(mediaLines.first().startsWith(logged), qPrintable(mediaLines.first()));
        }
        // Asked again, it neither looks again nor logs again.
        QCOMPARE(MediaModule::engine(), media);
        QCOMPARE(h.logLines().filter("media:").size(), mediaLines.size());
    }
};

KORVEL_TEST_MAIN(MediaModuleTest)
#include "tst_media_module.moc"
