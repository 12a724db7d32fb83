/*
 * Drives VersionPrompt with hand-built server answers and checks four things: the alert it raises,
 * the address it opens, what it keeps in Preferences and what it writes to the log. Every test
 * creates its own AppHarness. The prompt tests also make the shared window key and visible before
 * constructing the prompt. The answer helper builds the nested map the prompt reads, and the
 * bad-answer rows break that shape at different levels. InstallToken is tested apart from the
 * prompt, for its format, its spread and its absence from the log.
 */
#include "support/AppHarness.h"
#include "support/TestMain.h"

#include "app/VersionPrompt.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/Preferences.h"
#include "platform/Window.h"
#include "shell/InstallToken.h"

#include <QRegularExpression>

namespace {
// The outer status is always 1, and the status argument sets only the inner version status, so
// passing 0 gives a well-formed answer that reports no newer version.
QVariantMap answer(const QString &content, const QString &url = "https://korvel.example/app", int status = 1)
{
    return {{"status", 1},
            {"data", QVariantMap{{"version", QVariantMap{{"status", status},
                                                         {"versionUrl", url},
                                                         {"versionTitle", "发现新版本 1.2"},
                                                         {"versionContent", content}}}}}};
}
} // namespace

class VersionPromptTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void eachTextIsOfferedFiveTimes()
    {
        AppHarness h;
        Window::shared().makeKeyAndVisible();
        VersionPrompt prompt;
        int offers = 0;
        // Six launches carry the same text: the first five each show the alert, and the sixth
        // finds the text's count already at five and shows nothing, so offers ends at 5.
        for (int launch = 0; launch < 6; ++launch) {
            prompt.handleAnswer(answer("修复了若干问题"));
            if (!h.alerts().isEmpty()) {
                ++offers;
                QCOMPARE(h.alertTexts().value(0), QStringLiteral("温馨提示|发现新版本 1.2\n修复了若干问题"));
                QCOMPARE(h.alerts().value(0)->buttonTitles(), QStringList({"暂不更新", "更新"}));
                QVERIFY(h.tapAlertButton("暂不更新"));
            }
        }
        QCOMPARE(offers, 5);
        // The count is kept per text, while MaxAlertVersion holds the text itself.
        QCOMPARE(VersionPrompt::offerCount("修复了若干问题"), 5);
        QCOMPARE(Preferences::standardUserDefaults().stringForKey("MaxAlertVersion"),
                 QStringLiteral("修复了若干问题"));
        QVERIFY(Application::openedURLs().isEmpty());
        // Each answer is logged whole, and an offer that has run out still takes the new address.
        QVERIFY(h.logLines().filter(QRegularExpression("^versionnnn = .*修复了若干问题")).size() == 6);
        // The same text once its count has run out gives no alert.
        prompt.handleAnswer(answer("修复了若干问题", "https://korvel.example/newer"));
        QVERIFY(h.alerts().isEmpty());
        QCOMPARE(prompt.versionUrl(), QStringLiteral("https://korvel.example/newer"));

        // A different text starts a count of its own, so the alert returns at once.
        prompt.handleAnswer(answer("全新的 Pelmo"));
        QCOMPARE(h.alerts().size(), 1);
        QVERIFY(h.tapAlertButton("暂不更新"));
    }

    void updateTextCannotOverwriteOtherPreferences()
    {
        AppHarness h;
        Window::shared().makeKeyAndVisible();
        auto &prefs = Preferences::standardUserDefaults();
        prefs.setObject("1", "login");
        VersionPrompt prompt;
        // The text matches an existing preference key, yet that key keeps its value and the text's
        // count reads 1, so the count is not stored under the bare text as a key.
        prompt.handleAnswer(answer("login"));
        QVERIFY(h.tapAlertButton("暂不更新"));
        QCOMPARE(prefs.stringForKey("login"), QStringLiteral("1"));
        QCOMPARE(VersionPrompt::offerCount("login"), 1);
    }

    void updateOpensThePrefixedAddress_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("opened");
        QTest::newRow("no scheme") << "korvel.example/app"
                                   << "http://korvel.example/app";
        QTest::newRow("http") << "http://korvel.example/a"
                              << "http://korvel.example/a";
        QTest::newRow("https") << "https://korvel.example/a"
                               << "https://korvel.example/a";
    }
    void updateOpensThePrefixedAddress()
    {
        QFETCH(QString, given);
        QFETCH(QString, opened);
        AppHarness h;
        Window::shared().makeKeyAndVisible();
        VersionPrompt prompt;
        prompt.handleAnswer(answer("新版本", given));
        QVERIFY(h.tapAlertButton("更新"));
        QCOMPARE(Application::openedURLs(), QList<QUrl>{QUrl(opened)});
    }

    void onlyWebAddressesAreOpened()
    {
        AppHarness h;
        Window::shared().makeKeyAndVisible();
        VersionPrompt prompt;
        // The scheme starts with the letters http but is neither http nor https, so tapping update
        // opens nothing.
        prompt.handleAnswer(answer("新版本", "httpx-evil:run"));
        QVERIFY(h.tapAlertButton("更新"));
        QVERIFY(Application::openedURLs().isEmpty());
    }

    void noOfferForBadAnswers_data()
    {
        QTest::addColumn<QVariant>("body");
        // The rows fail at different depths: no body, a list instead of a map, outer status 0,
        // inner status 0, and data that is text rather than a map.
        QTest::newRow("nothing") << QVariant();
        QTest::newRow("list") << QVariant(QVariantList{1, 2});
        QTest::newRow("status 0") << QVariant(QVariantMap{{"status", 0}});
        QTest::newRow("no newer version") << QVariant(answer("x", "y", 0));
        QTest::newRow("data is text") << QVariant(QVariantMap{{"status", 1}, {"data", "version"}});
    }
    void noOfferForBadAnswers()
    {
        QFETCH(QVariant, body);
        AppHarness h;
        Window::shared().makeKeyAndVisible();
        VersionPrompt prompt;
        prompt.handleAnswer(body);
        QVERIFY(h.alerts().isEmpty());
    }

    void installTokenShape()
    {
        AppHarness h;
        QSet<QString> seen;
        // The random groups sit at positions 0 to 4 and 9 to 13, which is where the log check
        // below reads them with left(5) and mid(9, 5).
        const QRegularExpression shape("^[0-8]{5}2046[0-8]{5}7$");
        for (int i = 0; i < 200; ++i) {
            const QString token = InstallToken::make();
            QVERIFY2(shape.match(token).hasMatch(), qPrintable(token));
            seen.insert(token);
            // Nothing of the token reaches the log, not even one random group.
            for (const QString &line : h.logLines())
                QVERIFY2(!line.contains(token.left(5)) && !line.contains(token.mid(9, 5)), qPrintable(line));
        }
        // Over 190 distinct tokens out of 200 allows a few repeats but fails a generator with
        // little variety.
        QVERIFY(seen.size() > 190);
    }
};

KORVEL_TEST_MAIN(VersionPromptTest)
#include "tst_version_prompt.moc"
