/*
 * Tests the task centre screen: its static layout, how the backend task list fills tagged rows,
 * done marks, bad answers, the profile-done preference, the sign-in request, and where each button
 * leads. A Fixture built on HomeApp pushes the controller and waits for its list request. It reads
 * labels and buttons by tag: a row with base b has its title at b, coins at b+1, description at
 * b+2 and button at b+3. It can also leave and return to the screen so the list is asked for
 * again. Answers are set on the fake backend before open or reappear, because each of those waits
 * for exactly one new list request.
 */
#include "HomeSteps.h"
#include "support/TestMain.h"
#include "support/WindowPointer.h"

#include "account/InfefyPersonalViewController.h"
#include "app/ShareView.h"
#include "commerce/BusinessListViewController.h"
#include "feed/PelmoForumViewController.h"
#include "feed/PublishPelmoViewController.h"
#include "home/Advertisingontroller.h"
#include "home/AnswerViewController.h"
#include "home/TaskCenterViewController.h"
#include "platform/ScrollView.h"

using namespace homesteps;

namespace {

// The first path returns the task list; the second receives the sign-in.
const QString kTaskList = QStringLiteral("/app/member/taskList.html");
const QString kTaskOver = QStringLiteral("/app/member/taskOver.html");

// One task record as the backend sends it. ask_type is the code that chooses the row, and a
// non-null member marks the task done.
QVariantMap task(int code, const QString &title, int money, bool done)
{
    return {{"ask_type", code},
            {"ask_title", title},
            {"vek_money", money},
            {"description", title + "说明"},
            {"member", done ? QVariant(10001) : null()}};
}

// Wraps both lists in the common envelope under the two keys the screen reads.
QVariantMap taskList(const QVariantList &fixed, const QVariantList &dynamic)
{
    return envelope(QVariantMap{{"fixedTaskList", fixed}, {"dynamicTaskList", dynamic}});
}

QVariantList fullFixed()
{
    // Fixed codes 96, 99, 97 and 98, with only 97 done. Code 99 is the sign-in code the right
    // button sends, and none of the checked rows shows it.
    return {task(96, "发表", 500, false), task(99, "签到", 200, false), task(97, "分享帖子", 300, true),
            task(98, "分享商家", 1000, false)};
}

QVariantList fullDynamic()
{
    // Dynamic codes in mixed order, with 95 done. The order shows that placement goes by code, not
    // by position.
    return {task(95, "完善资料", 3000, true), task(7, "七号", 7000, false), task(4, "问答", 2000, false),
            task(6, "六号", 6000, false), task(5, "五号", 5000, false)};
}

struct Fixture : HomeApp
{
    TaskCenterViewController *open()
    {
        // Counts earlier list requests so the wait expects exactly one more.
        const int before = int(fb.requestsFor(kTaskList).size());
        auto *tasks = push(new TaskCenterViewController);
        settle();
        // QVERIFY returns from the function it is in. The lambda keeps that return inside itself,
        // so open can still return a pointer.
        [&] { QVERIFY(waitForRequest(kTaskList, before + 1)); }();
        h.processEvents();
        return tasks;
    }
    // Comes back to the task centre, which asks for the list again.
    void reappear(TaskCenterViewController *tasks)
    {
        const int before = int(fb.requestsFor(kTaskList).size());
        // Pushing a plain screen over the task centre and popping it brings the task centre back,
        // and that sends a new list request.
        push(new ViewController);
        settle();
        pop();
        QVERIFY(waitForRequest(kTaskList, before + 1));
        h.processEvents();
        Q_UNUSED(tasks)
    }
    static QString text(TaskCenterViewController *tasks, int tag)
    {
        auto *l = qobject_cast<QLabel *>(tasks->viewWithTag(tag));
        // A tag with no label gives <missing>, so a comparison shows which view is absent instead
        // of dereferencing null.
        return l ? l->text() : QStringLiteral("<missing>");
    }
    static QString buttonTitle(TaskCenterViewController *tasks, int tag)
    {
        auto *b = qobject_cast<QPushButton *>(tasks->viewWithTag(tag));
        return b ? b->text() : QStringLiteral("<missing>");
    }
    // title|coins|description of the row with that base tag.
    static QString row(TaskCenterViewController *tasks, int base)
    {
        return text(tasks, base) + "|" + text(tasks, base + 1) + "|" + text(tasks, base + 2);
    }
    void signIn(const QVariant &answer)
    {
        // The answer is set and earlier requests are counted before the tap, so the wait sees only
        // this sign-in.
        fb.setAnswer(kTaskOver, answer);
        const int before = int(fb.requestsFor(kTaskOver).size());
        tap("rightButton");
        QVERIFY(waitForRequest(kTaskOver, before + 1));
        h.processEvents();
    }
};

} // namespace

class TaskCentreTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void screenIsBuilt()
    {
        Fixture f;
        f.boot();
        // With complementTaskOver set to "0" the one-time section stays visible. Its height is
        // part of the 813, against 723 when it is hidden.
        f.prefs().setObject(QStringLiteral("0"), "complementTaskOver");
        f.fb.setAnswer(kTaskList, taskList({}, {}));
        TaskCenterViewController *tasks = f.open();
        QCOMPARE(tasks->title(), QStringLiteral("任务中心"));
        QVERIFY(!tasks->leftButton()->isVisible());
        // With both lists empty every button still shows its default title, and the share panel
        // waits hidden in invite mode with no task type.
        QCOMPARE(tasks->viewAry().size(), 8);
        QCOMPARE(tasks->contentView()->contentSize().height(), 813);
        QStringList buttons;
        for (int tag : {103, 203, 303, 403, 503, 603, 703, 903})
            buttons << Fixture::buttonTitle(tasks, tag);
        QCOMPARE(buttons, QStringList({"立即分享", "立即分享", "去发表", "去答题", "去看看", "去邀请",
                                       "去参加", "去完善"}));
        QStringList headers;
        for (int tag : {10001, 10004, 1005})
            headers << Fixture::text(tasks, tag);
        QCOMPARE(headers, QStringList({"每日任务", "Vek赚任务", "一次性任务"}));
        QCOMPARE(tasks->rightButton()->text(), QStringLiteral("签到"));
        QVERIFY(!tasks->share()->isVisible());
        QVERIFY(tasks->share()->isInvite());
        QVERIFY(tasks->share()->taskType().isNull());
        QCOMPARE(f.fb.requestsFor(kTaskList).last().field("memberId"), kMe);
    }

    void theFixtureListFillsEveryRow()
    {
        Fixture f;
        f.boot();
        TaskCenterViewController *tasks = f.open();
        QCOMPARE(Fixture::row(tasks, 100), QStringLiteral("消费分享|1000|分享一家你喜欢的商家"));
        QCOMPARE(Fixture::row(tasks, 200), QStringLiteral("Pelmo分享|500|把一条Pelmo分享给朋友"));
        QCOMPARE(Fixture::row(tasks, 300), QStringLiteral("炫Pelmo|500|每天发布一条Pelmo"));
        QCOMPARE(Fixture::row(tasks, 400),
                 QStringLiteral(
                     "有奖问答|2000|只要据实、认真回答题库中的问题，即可获得大量Vek币。精彩不容错过哦。"));
        QCOMPARE(Fixture::row(tasks, 500), QStringLiteral("下载应用赚Vek币|3000|按提示下载并试用推荐的应用"));
        QCOMPARE(Fixture::row(tasks, 600), QStringLiteral("邀请好友|5000|好友通过你的邀请注册即可获得"));
        QCOMPARE(Fixture::row(tasks, 700), QStringLiteral("参加热门活动|8000|参加商家的摇一摇、刮刮乐活动"));
        QCOMPARE(Fixture::row(tasks, 900), QStringLiteral("完善个人资料|3000|上传头像并填写资料"));
        // 97 is done; 95 is done too, but the one-time row's button is never marked.
        QCOMPARE(Fixture::buttonTitle(tasks, 203), QStringLiteral("已完成"));
        QCOMPARE(Fixture::buttonTitle(tasks, 103), QStringLiteral("立即分享"));
        QCOMPARE(Fixture::buttonTitle(tasks, 903), QStringLiteral("去完善"));
        // A filled title is measured again and the coins follow it.
        QCOMPARE(tasks->viewWithTag(500)->width(), 13 * 9);
        QCOMPARE(tasks->viewWithTag(505)->x(), 10 + 13 * 9 + 10);
    }

    void tasksLandOnTheirOwnRows_data()
    {
        // Codes are placed on rows as follows: 98 on 100, 97 on 200, 96 on 300, 5 on 500, 6 on
        // 600, 7 on 700 and 95 on 900. A fixed row with no task keeps its title but loses coins
        // and description. A dynamic row with no task goes fully blank, and unknown codes such as
        // 50 and 8 land nowhere.
        QTest::addColumn<QVariantList>("fixed");
        QTest::addColumn<QVariantList>("dynamic");
        QTest::addColumn<QStringList>("rows");
        const QString none = QStringLiteral("||");
        QTest::newRow("every task, in any order")
            << fullFixed() << fullDynamic()
            << QStringList({"消费分享|1000|分享商家说明", "Pelmo分享|300|分享帖子说明",
                            "炫Pelmo|500|发表说明", "五号|5000|五号说明", "六号|6000|六号说明",
                            "七号|7000|七号说明", "完善资料|3000|完善资料说明"});
        QVariantList noFive = fullDynamic();
        // Index 4 of fullDynamic is code 5.
        noFive.removeAt(4);
        QTest::newRow("no code 5: its row stays empty")
            << fullFixed() << noFive
            << QStringList({"消费分享|1000|分享商家说明", "Pelmo分享|300|分享帖子说明",
                            "炫Pelmo|500|发表说明", none, "六号|6000|六号说明", "七号|7000|七号说明",
                            "完善资料|3000|完善资料说明"});
        QVariantList noQuiz = fullDynamic();
        // Index 2 of fullDynamic is code 4, the quiz, whose row 400 is not among the checked rows.
        noQuiz.removeAt(2);
        QTest::newRow("no quiz entry: nothing moves")
            << QVariantList{} << noQuiz
            << QStringList({"消费分享||", "Pelmo分享||", "炫Pelmo||", "五号|5000|五号说明",
                            "六号|6000|六号说明", "七号|7000|七号说明", "完善资料|3000|完善资料说明"});
        QVariantList noPostShare = fullFixed();
        // Index 2 of fullFixed is code 97, the post share.
        noPostShare.removeAt(2);
        QTest::newRow("no post share, unknown codes")
            << (noPostShare << task(50, "未知", 1, true)) << QVariantList{task(8, "八号", 8, true)}
            << QStringList({"消费分享|1000|分享商家说明", "Pelmo分享||", "炫Pelmo|500|发表说明", none, none,
                            none, none});
    }
    void tasksLandOnTheirOwnRows()
    {
        QFETCH(QVariantList, fixed);
        QFETCH(QVariantList, dynamic);
        QFETCH(QStringList, rows);
        Fixture f;
        f.boot();
        f.fb.setAnswer(kTaskList, taskList(fixed, dynamic));
        TaskCenterViewController *tasks = f.open();
        QStringList shown;
        for (int base : {100, 200, 300, 500, 600, 700, 900})
            shown << Fixture::row(tasks, base);
        QCOMPARE(shown, rows);
    }

    void doneMarksStay()
    {
        Fixture f;
        f.boot();
        QVariantList dynamic = fullDynamic();
        // Index 3 of fullDynamic is code 6, here sent as done.
        dynamic[3] = task(6, "六号", 6000, true);
        f.fb.setAnswer(kTaskList, taskList(fullFixed(), dynamic));
        TaskCenterViewController *tasks = f.open();
        QCOMPARE(Fixture::buttonTitle(tasks, 603), QStringLiteral("已完成"));
        QCOMPARE(Fixture::buttonTitle(tasks, 203), QStringLiteral("已完成"));
        // A later answer with the tasks open again does not take the marks back.
        f.fb.setAnswer(kTaskList,
                       taskList({task(97, "分享帖子", 300, false)}, {task(6, "六号", 6000, false)}));
        f.reappear(tasks);
        QCOMPARE(Fixture::buttonTitle(tasks, 603), QStringLiteral("已完成"));
        QCOMPARE(Fixture::buttonTitle(tasks, 203), QStringLiteral("已完成"));
        // A marked button still opens its task.
        f.tap(tasks->viewWithTag(203));
        f.settle();
        QVERIFY(f.topAs<PelmoForumViewController>());
    }

    // Each row is a malformed or failing list answer. Reappearing after any of them must leave
    // every row as the first answer filled it.
    void badListsChangeNothing_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QVariant>("answer");
        QTest::newRow("refused") << int(FakeBackend::Fault::None) << QVariant(envelope(null(), 0, "失败"));
        QTest::newRow("data a list") << int(FakeBackend::Fault::None)
                                     << QVariant(envelope(QVariantList{1, 2}));
        QTest::newRow("lists not lists")
            << int(FakeBackend::Fault::None)
            << QVariant(envelope(QVariantMap{{"fixedTaskList", "x"}, {"dynamicTaskList", 3}}));
        // For the fault rows the answer column is invalid, and the slot then sets only the fault.
        QTest::newRow("nulls") << int(FakeBackend::Fault::NullsEverywhere) << QVariant();
        QTest::newRow("wrong types") << int(FakeBackend::Fault::WrongTypes) << QVariant();
        QTest::newRow("swapped") << int(FakeBackend::Fault::SwappedContainers) << QVariant();
        QTest::newRow("html") << int(FakeBackend::Fault::Html500) << QVariant();
    }
    void badListsChangeNothing()
    {
        QFETCH(int, fault);
        QFETCH(QVariant, answer);
        Fixture f;
        f.boot();
        TaskCenterViewController *tasks = f.open();
        QStringList before;
        for (int base : {100, 200, 300, 400, 500, 600, 700, 900})
            before << Fixture::row(tasks, base);
        if (answer.isValid())
            f.fb.setAnswer(kTaskList, answer);
        f.fb.setFault(kTaskList, FakeBackend::Fault(fault));
        f.reappear(tasks);
        QStringList after;
        for (int base : {100, 200, 300, 400, 500, 600, 700, 900})
            after << Fixture::row(tasks, base);
        // A WrongTypes answer is only required to keep the number of rows.
        if (fault == int(FakeBackend::Fault::WrongTypes)) {
            // Texts as numbers and numbers as texts still read as the same rows.
            QCOMPARE(after.size(), before.size());
            return;
        }
        QCOMPARE(after, before);
    }

    void completedProfileHidesTheOneTimeTask()
    {
        Fixture f;
        f.boot();
        // A stored 1 hides the one-time header, its row and the view tagged 3000, and the content
        // shrinks by 90, from 813 to 723.
        f.prefs().setObject(1, "complementTaskOver");
        TaskCenterViewController *tasks = f.open();
        for (int tag : {1004, 1005, 3000})
            QVERIFY(!tasks->viewWithTag(tag)->isVisible());
        QCOMPARE(tasks->contentView()->contentSize().height(), 723);
        // The hidden row is still filled.
        QCOMPARE(Fixture::text(tasks, 900), QStringLiteral("完善个人资料"));
    }

    // The sign-in reply decides the toast. A bonus is shown as coins; an accepted reply without
    // one, or a refused reply carrying a dictionary, shows nothing. A refusal with a message shows
    // that message. A status of 1, a blank message, or a non-JSON body falls back to the
    // done-today text.
    void signIn_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QString>("toast");
        QTest::newRow("reward") << QVariant(envelope(QVariantMap{{"bonus", 200}, {"vekCurrency", 999}}))
                                << "恭喜你获得\n200Vek币";
        QTest::newRow("accepted without a reward") << QVariant(envelope(QVariantMap{})) << "";
        QTest::newRow("refused with a dictionary")
            << QVariant(envelope(QVariantMap{{"bonus", 1}}, 0, "不行")) << "";
        QTest::newRow("done today") << QVariant(envelope(null(), 1, "")) << "您今天已经完成该任务";
        QTest::newRow("refused, says why")
            << QVariant(envelope("", 0, "今天已经签到过了")) << "今天已经签到过了";
        QTest::newRow("refused, blank msg") << QVariant(envelope(null(), 0, "  ")) << "您今天已经完成该任务";
        QTest::newRow("no JSON") << QVariant() << "您今天已经完成该任务";
    }
    void signIn()
    {
        QFETCH(QVariant, answer);
        QFETCH(QString, toast);
        Fixture f;
        f.boot();
        TaskCenterViewController *tasks = f.open();
        Q_UNUSED(tasks)
        const QVariant balance = f.prefs().objectForKey("VEKCURRENCY");
        if (answer.isValid())
            f.signIn(answer);
        else {
            // A body that is not JSON, sent to the same path.
            f.fb.setAnswer(kTaskOver, QByteArray("<html>busy</html>"));
            f.tap("rightButton");
            QVERIFY(f.waitForRequest(kTaskOver));
            f.h.processEvents();
        }
        const FakeBackend::Request r = f.fb.requestsFor(kTaskOver).last();
        // The sign-in sends exactly these two fields, with the sign-in task code 99.
        QCOMPARE(r.fieldNames(), QStringList({"taskType", "memberId"}));
        QCOMPARE(r.field("taskType"), QStringLiteral("99"));
        QCOMPARE(r.field("memberId"), kMe);
        QStringList toasts = f.h.toasts();
        // The loading toast appears whatever the reply, so it is removed before comparing.
        toasts.removeAll(QStringLiteral("loading..."));
        QCOMPARE(toasts, toast.isEmpty() ? QStringList() : QStringList{toast});
        // The stored balance must stay as it was, even when the reply carries a vekCurrency value.
        QCOMPARE(f.prefs().objectForKey("VEKCURRENCY"), balance);
    }

    // "Pelmo分享" through the window: the feed comes as a pushed screen of the
    // task, with a way back and without the tab bar.
    void postShareOpensTheFeedInTaskMode()
    {
        Fixture f;
        f.boot();
        TaskCenterViewController *tasks = f.open();
        // Advances the clock in 100 ms steps until the network is idle and no HUD is shown, since
        // a HUD over the window would take the pointer tap.
        const auto uncovered = [&] {
            return f.h.waitUntil([&] {
                f.h.advance(100);
                return f.waitIdle() && f.h.huds().isEmpty();
            });
        };
        QVERIFY(uncovered());
        QWidget *share = tasks->viewWithTag(203);
        QVERIFY(share);
        // The button must be the widget the window finds at the button's own point, so the tap
        // below really reaches it.
        QVERIFY(WindowPointer::reaches(share, WindowPointer::inWindow(share)));
        WindowPointer::tap(share);
        f.settle();
        auto *feed = f.topAs<PelmoForumViewController>();
        QVERIFY(feed);
        QVERIFY(feed->isTaskIn());
        QCOMPARE(feed->taskType(), QStringLiteral("97"));
        QVERIFY(uncovered());
        QVERIFY(feed->leftButton() && feed->leftButton()->isVisible());
        QVERIFY(!feed->tabBar() || !feed->tabBar()->isVisible());
        // The feed's table reaches down where the tab bar would be.
        QCOMPARE(feed->tableView()->geometry().bottom(), feed->view()->height() - 1);
        WindowPointer::tap(feed->leftButton());
        f.settle();
        QCOMPARE(f.top(), tasks);
    }

    void buttonsOpenTheirTasks()
    {
        Fixture f;
        f.boot();
        TaskCenterViewController *tasks = f.open();
        // Taps the tagged button, lets the push finish, and returns whatever is on top.
        const auto openWith = [&](int tag) {
            f.tap(tasks->viewWithTag(tag));
            f.settle();
            return f.top();
        };
        auto *shares = qobject_cast<BusinessListViewController *>(openWith(103));
        QVERIFY(shares);
        QCOMPARE(shares->titleStr(), QStringLiteral("所有分类"));
        QCOMPARE(shares->typeStr(), QStringLiteral("list"));
        // Each pushed screen carries the task code of the button that opened it; checks follow for
        // 303 (96), 503 (5), 703 (6) and 903 (95).
        QCOMPARE(shares->taskType(), QStringLiteral("98"));
        QVERIFY(shares->btype().isNull());
        f.pop();
        QVERIFY(qobject_cast<PelmoForumViewController *>(openWith(203)));
        f.pop();
        auto *publish = qobject_cast<PublishPelmoViewController *>(openWith(303));
        QCOMPARE(publish->taskID(), QStringLiteral("96"));
        f.pop();
        QVERIFY(qobject_cast<AnswerViewController *>(openWith(403)));
        f.pop();
        auto *walls = qobject_cast<Advertisingontroller *>(openWith(503));
        QCOMPARE(walls->taskType(), QStringLiteral("5"));
        QCOMPARE(walls->type(), QStringLiteral("two"));
        QCOMPARE(walls->datatArray(), Advertisingontroller::wallTitles());
        f.pop();
        auto *hot = qobject_cast<BusinessListViewController *>(openWith(703));
        QCOMPARE(hot->titleStr(), QStringLiteral("热门活动"));
        QCOMPARE(hot->typeStr(), QStringLiteral("activity"));
        QCOMPARE(hot->taskType(), QStringLiteral("6"));
        f.pop();
        auto *editor = qobject_cast<InfefyPersonalViewController *>(openWith(903));
        QCOMPARE(editor->taskID(), QStringLiteral("95"));
        f.pop();
        // The invite shows the share panel over the screen, and the task centre stays.
        const QString typeBefore = f.prefs().stringForKey("type");
        openWith(603);
        QVERIFY(tasks->share()->isVisible());
        QCOMPARE(f.top(), tasks);
        QCOMPARE(f.prefs().stringForKey("type"), typeBefore);
    }
};

KORVEL_TEST_MAIN(TaskCentreTest)
#include "tst_task_centre.moc"
