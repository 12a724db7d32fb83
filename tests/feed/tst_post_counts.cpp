#include "FeedSteps.h"
#include "support/TestMain.h"
#include "support/WindowPointer.h"

#include "feed/HeartBtn.h"
#include "feed/PQHeadView.h"
#include "feed/PQTextViewController.h"

#include <QLabel>
#include <QtTest>

using namespace feed;

namespace {

// Post 501 by 王晓燕 (10003): 5 hearts and 1 brick, opened from its feed row.
struct CountsApp : FeedApp
{
    PQTextViewController *open()
    {
        const PQModel item = PQModel::pqModel(listedRow(501));
        auto *detail = new PQTextViewController;
        detail->setPqItem(item);
        detail->setPqId(item.pqId());
        nav()->pushViewController(detail, false);
        settle();
        waitForRequests(kDetailPath, 1);
        settle();
        return detail;
    }
};

} // namespace

// The heart and brick counters of a post after an accepted answer.
class PostCountsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // An accepted heart or brick whose answer states no count leaves the count
    // shown as it was (the heart's reload comes late here, the brick has none).
    void anAnswerWithoutACountKeepsTheShownOne_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("answer");
        const QList<QPair<const char *, QByteArray>> shapes{
            {"no data", R"({"status":1,"msg":"谢谢"})"},
            {"no count", R"({"status":1,"msg":"谢谢","data":{}})"},
            {"null count", R"({"status":1,"msg":"谢谢","data":{"loveNum":null,"treadNum":null}})"},
            {"wordy count", R"({"status":1,"msg":"谢谢","data":{"loveNum":"many","treadNum":"many"}})"}};
        for (const char *action : {"heart", "brick"})
            for (const auto &[name, answer] : shapes)
                QTest::addRow("%s, %s", action, name) << QString::fromLatin1(action) << answer;
    }
    void anAnswerWithoutACountKeepsTheShownOne()
    {
        QFETCH(QString, action);
        QFETCH(QByteArray, answer);
        const bool heart = action == "heart";
        CountsApp f;
        f.fb.setAnswer(heart ? kLovePath : kTreadPath, answer);
        PQTextViewController *detail = f.open();
        QLabel *count = heart ? detail->headView()->loveCountLabel() : detail->headView()->thredCountLabel();
        const QString shown = count->text();
        QCOMPARE(shown, heart ? QStringLiteral("5") : QStringLiteral("1"));
        const auto uncovered = [&] {
            return f.h.waitUntil([&] {
                f.h.advance(kSettle);
                return f.h.huds().isEmpty();
            });
        };
        QVERIFY(uncovered());
        QWidget *button = f.find(heart ? "giveLoveBtn" : "giveTheadBtn");
        QVERIFY(button);
        WindowPointer::tap(button);
        f.h.advance(kSettle);
        const auto alerts = PresentAlert::visibleAlerts();
        QCOMPARE(alerts.size(), 1);
        f.fb.setDelay(kDetailPath, 400);
        // The confirm takes no tap before it has come to rest.
        f.h.waitForTransitions();
        WindowPointer::tap(alerts.first()->sureBtn());
        f.h.advance(kSettle);
        QVERIFY(f.waitForToast(QStringLiteral("谢谢")));
        QCOMPARE(count->text(), shown);
        QCOMPARE(detail->headView()->heartBtn()->x(), 68);
    }
};

KORVEL_TEST_MAIN(PostCountsTest)
#include "tst_post_counts.moc"
