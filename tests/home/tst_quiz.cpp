/*
 * Drives the quiz screen and the question list against FakeBackend. The tests cover fetching
 * questions, single and multiple choice, sending answers, the award toast, the stored balance, and
 * leaving when no questions remain. Fixture::open pushes AnswerViewController and can wait for the
 * question-list request. choose taps option buttons by letter, selected reads the four state
 * buttons back as letters, and submit taps submit and waits for the answer request. Tests stage
 * custom replies with f.answer before the request is made, and move the toast and leave timers
 * forward with h.advance.
 */
#include "HomeSteps.h"
#include "support/TestMain.h"

#include "home/AnswerViewController.h"
#include "home/unopened/AnswerListController.h"
#include "platform/StateButton.h"
#include "platform/TableViewCell.h"

#include <QGuiApplication>
#include <QStyleHints>

using namespace homesteps;

namespace {

// Paths the fake backend serves; tests wait on requests to them and read their fields.
const QString kAskList = QStringLiteral("/app/member/taskAskList.html");
const QString kAnswer = QStringLiteral("/app/memner/answer.html");

// Builds one question record with title "问题<id>". Tests pass a null optionC to check that a
// missing option shows an empty label.
QVariantMap question(int id, const QVariant &type, const QVariant &optionC = QStringLiteral("丙"))
{
    return {{"id", id},         {"ask_title", QStringLiteral("问题%1").arg(id)},
            {"ask_type", type}, {"option_a", "甲"},
            {"option_b", "乙"}, {"option_c", optionC},
            {"option_d", "丁"}};
}

struct Fixture : HomeApp
{
    AnswerViewController *open(bool waitForList = true)
    {
        auto *quiz = push(new AnswerViewController);
        if (waitForList) {
            // QVERIFY returns from the function it is in, which cannot compile in a function that
            // returns a value. The lambda gives it a void scope, so a failure skips only the wait.
            [&] { QVERIFY(waitForRequest(kAskList)); }();
            h.processEvents();
        }
        return quiz;
    }
    QString selected(AnswerViewController *quiz) const
    {
        QString out;
        // Button i stands for the letter 'a' + i; for example, the first and third selected give
        // "ac".
        for (int i = 0; i < 4; ++i)
            if (quiz->stateArray().at(i)->isSelected())
                out += QChar('a' + i);
        return out;
    }
    void choose(const QString &letters)
    {
        for (QChar c : letters)
            tap(QStringLiteral("option") + c);
    }
    void submit(int expectedAnswers)
    {
        tap("submitButton");
        // The count is the running total of answer requests. That is why successive submits in one
        // test pass 1, 2, 3.
        QVERIFY(waitForRequest(kAnswer, expectedAnswers));
        h.processEvents();
    }
    QString question(AnswerViewController *quiz) const
    {
        return quiz->topViews()->findChild<QLabel *>("quesLb")->text();
    }
};

} // namespace

class QuizTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answersTheFixtureQuiz()
    {
        Fixture f;
        f.boot();
        AnswerViewController *quiz = f.open();
        QCOMPARE(f.fb.requestsFor(kAskList).last().field("memberId"), kMe);
        QCOMPARE(quiz->title(), QStringLiteral("有奖问答"));
        QCOMPARE(f.question(quiz), QStringLiteral("金华最有名的传统小吃是哪一样？"));
        QCOMPARE(f.find<QLabel>("optionLabela")->text(), QStringLiteral("金华酥饼"));
        // Single choice: the last tapped option is the only one.
        f.choose("ba");
        QCOMPARE(f.selected(quiz), QStringLiteral("a"));
        f.tap("optiona");
        QCOMPARE(f.selected(quiz), QStringLiteral("a"));
        f.submit(1);
        const FakeBackend::Request r = f.fb.requestsFor(kAnswer).last();
        // Exactly these three fields, in this order.
        QCOMPARE(r.fieldNames(), QStringList({"memberId", "taskId", "correct"}));
        QCOMPARE(r.field("memberId"), kMe);
        QCOMPARE(r.field("taskId"), QStringLiteral("601"));
        QCOMPARE(r.field("correct"), QStringLiteral("a"));
        QVERIFY(f.waitForToast(QStringLiteral("恭喜你获得\n200Vek币")));
        QCOMPARE(f.prefs().stringForKey("VEKCURRENCY"), QStringLiteral("128800"));
        // After the toast the next question, with nothing chosen.
        f.h.advance(1000);
        QCOMPARE(f.question(quiz), QStringLiteral("义乌以什么闻名全国？"));
        QCOMPARE(f.selected(quiz), QString());
        f.choose("a");
        f.submit(2);
        f.h.advance(1000);
        // The third question takes several letters.
        QCOMPARE(f.question(quiz), QStringLiteral("下面哪些城市属于浙江省？（多选）"));
        // Under multiple choice, the second tap on c deselects it. The answer is sent as the
        // chosen letters in order, joined by commas: "a,b,d".
        f.choose("abdc");
        f.tap("optionc");
        QCOMPARE(f.selected(quiz), QStringLiteral("abd"));
        f.submit(3);
        QCOMPARE(f.fb.requestsFor(kAnswer).last().field("correct"), QStringLiteral("a,b,d"));
        QCOMPARE(f.fb.requestsFor(kAnswer).last().field("taskId"), QStringLiteral("603"));
        // No question is left: the screen says so and goes.
        f.h.advance(1000);
        QVERIFY(f.waitForToast(QStringLiteral("今天没有答题任务")));
        QVERIFY(!quiz->topViews()->isVisible());
        f.h.advance(1000);
        f.settle();
        QCOMPARE(f.h.screenStack(), QStringList{"ZYMenuController"});
    }

    void choiceMode_data()
    {
        QTest::addColumn<QVariant>("type");
        QTest::addColumn<QString>("taps");
        QTest::addColumn<QString>("selected");
        // A kind of 1 or "1" is single choice and "2" is multiple. An empty kind keeps several
        // letters. With a null kind, tapping b twice leaves nothing selected.
        QTest::newRow("single, number") << QVariant(1) << "cad"
                                        << "d";
        QTest::newRow("single, text") << QVariant("1") << "ab"
                                      << "b";
        QTest::newRow("multiple") << QVariant("2") << "cad"
                                  << "acd";
        QTest::newRow("empty kind") << QVariant("") << "ab"
                                    << "ab";
        QTest::newRow("null kind") << null() << "bb"
                                   << "";
    }
    void choiceMode()
    {
        QFETCH(QVariant, type);
        QFETCH(QString, taps);
        QFETCH(QString, selected);
        Fixture f;
        f.boot();
        // A single question whose option c is null, so its label must be empty.
        f.answer(kAskList, envelope(QVariantMap{{"taskAskList", QVariantList{question(7, type, null())}}}));
        AnswerViewController *quiz = f.open();
        QCOMPARE(f.find<QLabel>("optionLabelc")->text(), QString());
        f.choose(taps);
        QCOMPARE(f.selected(quiz), selected);
    }

    void nothingChosenIsRefusedOnTheSpot()
    {
        Fixture f;
        f.boot();
        f.open();
        f.tap("submitButton");
        f.letRequestsArrive();
        // Submitting with nothing chosen gives an alert with an OK button, and no answer is sent.
        QCOMPARE(f.alertTexts(), QStringList{"温馨提示|请选择答案"});
        QCOMPARE(f.h.alerts().first()->buttonTitles(), QStringList{"OK"});
        QVERIFY(f.fb.requestsFor(kAnswer).isEmpty());
    }

    void nothingIsSentBeforeAQuestionShows()
    {
        Fixture f;
        f.boot();
        // The question list arrives a second late. Taps before any question shows send nothing and
        // raise no alert.
        f.fb.setDelay(kAskList, 1000);
        AnswerViewController *quiz = f.open(false);
        f.choose("a");
        f.tap("submitButton");
        f.letRequestsArrive();
        QVERIFY(f.fb.requestsFor(kAnswer).isEmpty());
        QVERIFY(f.alertTexts().isEmpty());
        QVERIFY(f.waitForRequest(kAskList));
        f.h.processEvents();
        QCOMPARE(f.question(quiz), QStringLiteral("金华最有名的传统小吃是哪一样？"));
    }

    void aRefusedAnswerMayBeChanged()
    {
        Fixture f;
        f.boot();
        AnswerViewController *quiz = f.open();
        const QVariant balance = f.prefs().objectForKey("VEKCURRENCY");
        // A reply with status 0 and a message counts as refused: a toast shows, the choice stays
        // and the balance is unchanged.
        f.answer(kAnswer, envelope(null(), 0, "回答错误"));
        f.choose("b");
        f.submit(1);
        QVERIFY(f.waitForToast(QStringLiteral("答题失败")));
        QCOMPARE(f.selected(quiz), QStringLiteral("b"));
        QCOMPARE(f.prefs().objectForKey("VEKCURRENCY"), balance);
        // The member takes a moment to choose again: not the second tap of a double tap.
        f.h.advance(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        f.choose("a");
        f.submit(2);
        QCOMPARE(f.fb.requestsFor(kAnswer).last().field("taskId"), QStringLiteral("601"));
        QCOMPARE(f.fb.requestsFor(kAnswer).last().field("correct"), QStringLiteral("a"));
    }

    void theBalanceIsOnlyTakenWhenSent_data()
    {
        QTest::addColumn<QVariant>("data");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("toast");
        // A numeric bonus replaces the stored balance, and money fills the toast. Anything else
        // keeps the seeded 128600. Data that is not a map leaves the amount in the toast empty.
        QTest::newRow("bonus and money differ")
            << QVariant(QVariantMap{{"bonus", 130000}, {"money", 300}}) << "130000"
            << "恭喜你获得\n300Vek币";
        QTest::newRow("no bonus") << QVariant(QVariantMap{{"money", 300}}) << "128600"
                                  << "恭喜你获得\n300Vek币";
        QTest::newRow("null bonus") << QVariant(QVariantMap{{"bonus", null()}, {"money", 300}}) << "128600"
                                    << "恭喜你获得\n300Vek币";
        // Only a number is a balance: a blank, a word or a list keeps the one we know.
        QTest::newRow("empty bonus") << QVariant(QVariantMap{{"bonus", ""}, {"money", 300}}) << "128600"
                                     << "恭喜你获得\n300Vek币";
        QTest::newRow("bonus a word") << QVariant(QVariantMap{{"bonus", "abc"}, {"money", 300}}) << "128600"
                                      << "恭喜你获得\n300Vek币";
        QTest::newRow("bonus a list")
            << QVariant(QVariantMap{{"bonus", QVariantList{1}}, {"money", 300}}) << "128600"
            << "恭喜你获得\n300Vek币";
        QTest::newRow("data not a dictionary") << QVariant("ok") << "128600"
                                               << "恭喜你获得\nVek币";
    }
    void theBalanceIsOnlyTakenWhenSent()
    {
        QFETCH(QVariant, data);
        QFETCH(QString, balance);
        QFETCH(QString, toast);
        Fixture f;
        f.boot();
        // Seeded so that rows which keep the balance can show it unchanged.
        f.prefs().setObject(QStringLiteral("128600"), "VEKCURRENCY");
        AnswerViewController *quiz = f.open();
        f.answer(kAnswer, envelope(data));
        f.choose("a");
        f.submit(1);
        QVERIFY(f.waitForToast(toast));
        QCOMPARE(f.prefs().stringForKey("VEKCURRENCY"), balance);
        // While the award shows, the answered question is not sent again, even
        // for a tap that is not the second of a double tap.
        f.h.advance(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        QVERIFY(f.h.toasts().contains(toast));
        f.tap("submitButton");
        f.letRequestsArrive();
        QCOMPARE(f.fb.requestsFor(kAnswer).size(), 1);
        Q_UNUSED(quiz)
    }

    void noQuestionsToday_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("leaves");
        // An empty list, a missing list or data that is not a map all toast and leave. A refused
        // reply shows no toast and stays.
        QTest::newRow("empty list") << QVariant(envelope(QVariantMap{{"taskAskList", QVariantList{}}}))
                                    << true;
        QTest::newRow("no list") << QVariant(envelope(QVariantMap{})) << true;
        QTest::newRow("data not a dictionary") << QVariant(envelope("none")) << true;
        QTest::newRow("refused") << QVariant(envelope(null(), 0, "出错")) << false;
    }
    void noQuestionsToday()
    {
        QFETCH(QVariant, answer);
        QFETCH(bool, leaves);
        Fixture f;
        f.boot();
        f.answer(kAskList, answer);
        AnswerViewController *quiz = f.open();
        QVERIFY(!quiz->topViews()->isVisible());
        if (leaves)
            QVERIFY(f.waitForToast(QStringLiteral("今天没有答题任务")));
        else
            QVERIFY(!f.h.toasts().contains(QStringLiteral("今天没有答题任务")));
        f.h.advance(1000);
        f.settle();
        QCOMPARE(f.h.screenStack().last(),
                 leaves ? QStringLiteral("ZYMenuController") : QStringLiteral("AnswerViewController"));
    }

    void aFailedListHidesThePanel()
    {
        Fixture f;
        f.boot();
        // A dropped connection hides the question panel but keeps the screen open.
        f.fb.setFault(kAskList, FakeBackend::Fault::CloseConnection);
        AnswerViewController *quiz = f.open();
        QVERIFY(!quiz->topViews()->isVisible());
        QCOMPARE(f.top(), quiz);
    }

    void theQuestionListOpensTheQuiz()
    {
        Fixture f;
        f.boot();
        // The list fetches the same questions for the member and shows one row per question.
        // Selecting a row opens the quiz.
        auto *list = f.push(new AnswerListController);
        f.settle();
        QVERIFY(f.waitForRequest(kAskList));
        f.h.processEvents();
        QCOMPARE(f.fb.requestsFor(kAskList).last().field("memberId"), kMe);
        QCOMPARE(list->title(), QStringLiteral("答题任务列表"));
        QCOMPARE(list->tableView()->numberOfRowsInSection(0), 3);
        QCOMPARE(list->tableView()->cellForRowAtIndexPath({0, 1})->textLabel()->text(),
                 QStringLiteral("义乌以什么闻名全国？"));
        list->tableView()->selectRowAtIndexPath({0, 2});
        f.settle();
        QVERIFY(f.topAs<AnswerViewController>());
    }
};

KORVEL_TEST_MAIN(QuizTest)
#include "tst_quiz.moc"
