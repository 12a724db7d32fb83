/*
 * Checks that QT_LOGGING_RULES quiets log categories one at a time, in two ways. In-process, each
 * category writes one line through Log::line into a captured sink while the row's filter rules are
 * set, and the result is compared with the lines that should survive. Out of process, the built
 * program runs against a fake back end with the rules added to its environment. Once the version
 * request arrives, the test sends SIGTERM and checks which line starts the console holds. cleanup
 * runs after every row, so no rules or sink carry over to the next row.
 */
#include "ProgramRun.h"
#include "support/FakeBackend.h"
#include "support/TestMain.h"

#include "account/AccountLog.h"
#include "app/AppLog.h"
#include "chat/ChatLog.h"
#include "commerce/CommerceLog.h"
#include "feed/FeedLog.h"
#include "home/HomeLog.h"
#include "kits/KitsLog.h"
#include "location/LocationLog.h"
#include "net/NetLog.h"
#include "platform/PlatformLog.h"
#include "shell/ShellLog.h"

#include <QTemporaryDir>
#include <csignal>

namespace {

// One category under test: its name as a rule spells it, the accessor Log::line is given, and the
// line it writes.
struct Category
{
    const char *name;
    const QLoggingCategory &(*category)();
    QString text; // what a line of it says: plain, Chinese, spaces at the ends, empty
};

const QList<Category> &categories()
{
    // Built once. The order matters, because the expected list is built in this order and compared
    // with QCOMPARE.
    static const QList<Category> all{
        {"korvel.platform", lcPlatform, QStringLiteral("object store: disk full")},
        {"korvel.kits", lcKits, QStringLiteral("messaging: didBecomeActive")},
        {"korvel.net", lcNet, QStringLiteral("request failed: http://127.0.0.1:9/korvel/x.html (refused)")},
        {"korvel.net.requests", lcNetRequests,
         QStringLiteral(".....url == http://127.0.0.1:9/korvel/x.html")},
        {"korvel.app", lcApp, QStringLiteral("versionUrl = ")},
        {"korvel.app.labels", lcAppLabels, QStringLiteral("自定义label被释放了 ")},
        {"korvel.location", lcLocation, QStringLiteral("  indented, twice  ")},
        {"korvel.account", lcAccount, QStringLiteral("星座的日期：03-21")},
        {"korvel.feed", lcFeed, QStringLiteral("分享成功")},
        {"korvel.home", lcHome, QString()},
        {"korvel.commerce", lcCommerce, QStringLiteral("payment result not accepted: 100%")},
        {"korvel.chat", lcChat, QStringLiteral("开始接收离线消息")},
        {"korvel.chat.downloads", lcChatDownloads, QStringLiteral("download m1: 0.5")},
        {"korvel.shell", lcShell, QStringLiteral("leaving on a termination signal")},
    };
    return all;
}

// Builds the quiet lists for rows that turn off many categories at once.
QStringList namesOf(const QList<Category> &list)
{
    QStringList names;
    for (const Category &c : list)
        names.append(QString::fromLatin1(c.name));
    return names;
}

// The lines of the program's console that start with the text.
QStringList linesStartingWith(const QString &output, const QString &start)
{
    // Splitting on '\n' leaves an empty last element after a final newline. Only an empty start
    // matches it.
    QStringList found;
    for (const QString &line : output.split(QLatin1Char('\n')))
        if (line.startsWith(start))
            found.append(line);
    return found;
}

} // namespace

// The console lines can be quieted a part at a time, the way a person running
// the app does it: QT_LOGGING_RULES names the categories to turn off.
class LogRulesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        // Drops the rules the row set. The sink is also cleared, because it captured a local list
        // by reference that no longer exists once the test function returns.
        QLoggingCategory::setFilterRules(QString());
        Log::setSink({});
    }

    void aRuleQuietsExactlyItsCategory_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QStringList>("quiet"); // categories whose lines go missing
        QTest::newRow("no rules") << QString() << QStringList();
        for (const Category &c : categories())
            QTest::newRow(c.name) << QStringLiteral("%1=false").arg(c.name) << QStringList{c.name};
        // The wildcard covers the layer's own category and every finer one below it.
        QTest::newRow("a layer and its finer categories")
            << "korvel.net*=false" << QStringList{"korvel.net", "korvel.net.requests"};
        // This row expects Log::line to write at info level, so turning off info alone is enough
        // to quiet the category.
        QTest::newRow("the info level alone")
            << "korvel.chat.downloads.info=false" << QStringList{"korvel.chat.downloads"};
        QTest::newRow("all of the app") << "korvel.*=false" << namesOf(categories());
        // Often set machine-wide; the app's lines are not debug output.
        QTest::newRow("debug off everywhere") << "*.debug=false" << QStringList();
        QStringList allButTheShell = namesOf(categories());
        allButTheShell.removeOne("korvel.shell");
        // A later rule overrides an earlier one for the same category, so the shell comes back on
        // while the rest stay off.
        QTest::newRow("all off, then one on again") << "korvel.*=false\nkorvel.shell=true" << allButTheShell;
    }
    void aRuleQuietsExactlyItsCategory()
    {
        QFETCH(QString, rules);
        QFETCH(QStringList, quiet);
        QStringList written;
        // Lines go to this list rather than to the console, so the test sees exactly what would be
        // written.
        Log::setSink([&written](const QString &line) { written.append(line); });
        QLoggingCategory::setFilterRules(rules);

        QStringList expected;
        for (const Category &c : categories()) {
            // The empty and space-padded texts must arrive unchanged, with nothing put before
            // them, or the comparison fails.
            Log::line(c.category(), c.text);
            if (!quiet.contains(QString::fromLatin1(c.name)))
                expected.append(c.text);
        }
        // List equality checks the order as well as the exact text.
        QCOMPARE(written, expected);
    }

    // The program's own console: without a rule it says what it always said,
    // line for line with nothing put before it; a rule drops its category's
    // lines and no others.
    void theConsoleFollowsTheRules_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QStringList>("absent"); // starts of lines that must not be written
        QTest::newRow("no rules") << QString() << QStringList();
        QTest::newRow("request addresses off")
            << "korvel.net.requests=false" << QStringList{".....url", ",,,,,,,,,"};
        QTest::newRow("the shell off")
            << "korvel.shell=false" << QStringList{"versionhome = ", "leaving on a termination signal"};
        QTest::newRow("the kits off") << "korvel.kits=false" << QStringList{"sharing: ", "messaging: "};
        QTest::newRow("debug off everywhere") << "*.debug=false" << QStringList();
    }
    void theConsoleFollowsTheRules()
    {
        QFETCH(QString, rules);
        QFETCH(QStringList, absent);
        FakeBackend fb;
        QVERIFY(fb.start());
        QTemporaryDir home;
        // The settings point the program at the fake back end. The file is passed through
        // KORVEL_CONFIG after ProgramRun::environment removed any inherited value.
        QFile settings(home.filePath("korvel.json"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(QStringLiteral(R"({"baseUrl": "%1"})").arg(fb.baseUrl()).toUtf8());
        settings.close();
        QProcessEnvironment env = ProgramRun::environment(home.path());
        env.insert("KORVEL_NO_WEBENGINE", "1");
        env.insert("KORVEL_CONFIG", settings.fileName());
        // Rules already set for the machine are kept, and the row's rules go after the ';' so they
        // win where both name a category. For example, "a=true" plus "korvel.shell=false" gives
        // "a=true;korvel.shell=false".
        const QString common = env.value("QT_LOGGING_RULES");
        env.insert("QT_LOGGING_RULES", common.isEmpty() ? rules : common + ';' + rules);

        ProgramRun app(env, {});
        const QString version = QStringLiteral("/app/version/getNewVersion.html.html");
        // Once the version request has reached the fake back end, the lines written before it are
        // on the console.
        QVERIFY2(ProgramRun::waitUntil([&] { return !fb.requestsFor(version).isEmpty() || !app.running(); }),
                 qPrintable(app.output()));
        // SIGTERM must end the run with exit code 0. The run also writes its leaving line as it
        // ends.
        QVERIFY2(app.signalAndWait(SIGTERM), qPrintable(app.exitDescription() + '\n' + app.output()));
        // waitForCleanExit has already read the rest of the output, so this holds everything the
        // run wrote.
        const QString output = app.output();

        // Lines of three layers, each written before the version request went out or as the app left.
        const QStringList written{".....url == " + fb.baseUrl() + version,
                                  ",,,,,,,,," + fb.baseUrl() + version,
                                  "versionhome = ", "sharing: register ", "leaving on a termination signal"};
        for (const QString &line : written) {
            // A line counts as dropped when it begins with one of the row's absent starts. Only
            // the lines that remain are required to appear.
            const bool dropped = std::any_of(absent.cbegin(), absent.cend(),
                                             [&](const QString &start) { return line.startsWith(start); });
            if (!dropped)
                QVERIFY2(!linesStartingWith(output, line).isEmpty(), qPrintable(line + "\n\n" + output));
        }
        // Each absent start must match no console line at all, which also catches repeated lines.
        for (const QString &start : absent)
            QVERIFY2(linesStartingWith(output, start).isEmpty(), qPrintable(start + "\n\n" + output));
    }
};

KORVEL_TEST_MAIN(LogRulesTest)
#include "tst_log_rules.moc"
