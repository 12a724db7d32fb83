/*
 * Drives the share panel from layout to reward. The four platform buttons and labels are placed
 * for the screen width, and a tap hides the panel and hands a share request to the sharing kit.
 * Only a successful share posts the task-over request, whose answer may update the stored balance
 * and show a reward toast. HeldSharingKit stands in for the kit, so each test decides how the
 * share ends by calling finish. start() must run first in every test: it boots the app against a
 * FakeBackend, sets the member and balance preferences and installs the held kit, and cleanup()
 * resets the kits, the harness and then the back end.
 */
#include "support/AppHarness.h"
#include "support/FakeBackend.h"
#include "support/TestMain.h"

#include "app/ShareView.h"
#include "kits/Kits.h"
#include "kits/LocalSharingKit.h"
#include "net/BVNetworkHandler.h"
#include "platform/Device.h"
#include "platform/Preferences.h"
#include "platform/ProgressHud.h"
#include "platform/Settings.h"
#include "platform/Window.h"

#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>

namespace {
// A sharing kit that keeps each share until the test says how it ended.
class HeldSharingKit : public SharingKit
{
public:
    // One recorded share; the handler is kept so the test can report the outcome later through
    // finish.
    struct Call
    {
        Platform platform;
        ShareContent content;
        std::optional<AuthOptions> auth;
        bool statusBarTips;
        ResultHandler handler;
    };
    QList<Call> calls;

    void registerApp(const QString &) override {}
    void connectPlatform(Platform, const PlatformKeys &) override {}
    // Stores the request instead of sharing, and no result is reported until finish is called.
    void share(Platform platform, const ShareContent &content, const std::optional<AuthOptions> &auth,
               bool statusBarTips, ResultHandler handler) override
    {
        calls.append({platform, content, auth, statusBarTips, std::move(handler)});
    }
    bool handleOpenUrl(const QUrl &, const QString &, const QVariant &) override { return false; }

    // Reports the outcome to the most recent share only, so it must not be called before a share
    // was recorded.
    void finish(int state, int code = 0, const QString &description = QString())
    {
        calls.last().handler(Result{state, code, description});
    }
};

// Path of the reward request that a successful share sends; tests give it answers or faults on the
// fake back end.
const QString kTaskPath = QStringLiteral("/app/member/taskOver.html");
} // namespace

class TestShareView : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<AppHarness> m_h;
    std::unique_ptr<FakeBackend> m_backend;
    // Non-owning pointer to the kit handed to Kits::setSharing. It is cleared in cleanup and
    // whenever the kit is replaced, so no test reaches a kit no longer installed.
    HeldSharingKit *m_kit = nullptr;

    void start(QSize screen = QSize(320, 568))
    {
        m_h = std::make_unique<AppHarness>(screen);
        m_backend = std::make_unique<FakeBackend>();
        QVERIFY(m_backend->start());
        // The back end must be running before its base address is stored, and this happens before
        // boot so the app talks to it from launch on.
        Settings::instance().set("baseUrl", m_backend->baseUrl());
        Settings::instance().set("timeoutMs", 300);
        m_h->boot();
        m_h->settleLaunch();
        // Requests made during launch are dropped so each test counts only the requests it caused.
        m_backend->clearRequests();
        // Member 123 and balance 1000 are the values the tests expect to find unchanged when no
        // reward applies.
        Preferences::standardUserDefaults().setObject(QStringLiteral("123"), QStringLiteral("USERID"));
        Preferences::standardUserDefaults().setObject(QStringLiteral("1000"), QStringLiteral("VEKCURRENCY"));
        auto kit = std::make_unique<HeldSharingKit>();
        m_kit = kit.get();
        Kits::setSharing(std::move(kit));
    }

    // Builds a full-screen panel in the root controller's view with task type 97, a title, the
    // content text and a head image address, then shows it and processes events so layout and
    // visibility can be checked.
    ShareView *makePanel()
    {
        auto *panel = new ShareView(QRect(QPoint(0, 0), Device::screenSize()),
                                    Window::shared().rootViewController()->view());
        panel->setTaskType(QStringLiteral("97"));
        panel->setShareTittle(QStringLiteral("李雷"));
        panel->setShareContent(QStringLiteral("来Korvel分享Pelmo，送出的爱心会变成Vek币。"));
        panel->setImage(QStringLiteral("http://example.com/head.png"));
        panel->showShareView();
        m_h->processEvents();
        return panel;
    }

    // Waits until the back end has answered every request and the answers were handled.
    bool settled(int requests)
    {
        // Both conditions are needed: the request count shows the request left, and an empty
        // networkItems list shows its answer was handled. The result is false if waitUntil gives
        // up first.
        return m_h->waitUntil([&] {
            return m_backend->requests().size() >= requests &&
                   BVNetworkHandler::sharedInstance().networkItems().isEmpty();
        });
    }

private Q_SLOTS:
    void cleanup()
    {
        Kits::reset();
        m_kit = nullptr;
        m_h.reset();
        m_backend.reset();
    }

    // Button x positions for two widths. The buttons keep a 20-point margin and spread evenly: on
    // 320 the step is (320 - 40 - 50) / 3 ≈ 76.7, giving 20, 97, 173, 250; on 375 it is 95. The
    // labels below stay at fixed positions whatever the width.
    void layout_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QList<int>>("buttonX");
        QTest::newRow("320") << QSize(320, 568) << QList<int>{20, 97, 173, 250};
        QTest::newRow("375") << QSize(375, 667) << QList<int>{20, 115, 210, 305};
    }

    void layout()
    {
        QFETCH(QSize, screen);
        QFETCH(QList<int>, buttonX);
        start(screen);
        ShareView *panel = makePanel();
        QVERIFY(panel->isVisible());
        // The sheet is 155 high and ends 64 above the screen's bottom: on a 568-high screen it
        // spans y 349 to 504.
        QCOMPARE(panel->sheet()->geometry(), QRect(0, screen.height() - 155 - 64, screen.width(), 155));
        const QStringList names{"微信", "新浪微博", "腾讯微博", "QQ空间"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(panel->buttons()[i]->geometry(), QRect(buttonX[i], 55, 50, 50));
            QCOMPARE(panel->buttons()[i]->property("tag").toInt(), 310 + i);
            QCOMPARE(panel->buttons()[i]->accessibleName(), names[i]);
            QCOMPARE(panel->labels()[i]->geometry(), QRect(8 + 78 * i, 115, 70, 20));
            QCOMPARE(panel->labels()[i]->text(), names[i]);
        }
    }

    // For each button, the platform value the kit must receive and what the content carries. Sina
    // gets a bundled image path instead of the head address and an empty description, and WeChat
    // gets the title as its description. Only the Tencent and QQ-space rows carry authorisation
    // options.
    void shareReachesKit_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("platform");
        QTest::addColumn<QString>("imageUrl");
        QTest::addColumn<QString>("imagePath");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("authorise");
        const QString head = QStringLiteral("http://example.com/head.png");
        const QString content = QStringLiteral("来Korvel分享Pelmo，送出的爱心会变成Vek币。");
        QTest::newRow("wechat") << "shareWeixinButton" << 22 << head << QString() << "李雷" << false;
        QTest::newRow("sina") << "shareSinaButton" << 1 << QString() << ":/shareImage.jpg"
                              << "" << false;
        QTest::newRow("tencent") << "shareTencentButton" << 2 << head << QString() << content << true;
        QTest::newRow("qzone") << "shareQQSpaceButton" << 6 << head << QString() << content << true;
    }

    void shareReachesKit()
    {
        QFETCH(QString, button);
        QFETCH(int, platform);
        QFETCH(QString, imageUrl);
        QFETCH(QString, imagePath);
        QFETCH(QString, description);
        QFETCH(bool, authorise);
        start();
        ShareView *panel = makePanel();
        // The tap itself hides the panel before any share result exists.
        QVERIFY(m_h->tap(button));
        QVERIFY(!panel->isVisible());
        QCOMPARE(m_kit->calls.size(), 1);
        const HeldSharingKit::Call &call = m_kit->calls.first();
        QCOMPARE(int(call.platform), platform);
        QCOMPARE(call.content.text, panel->shareContent());
        QCOMPARE(call.content.defaultText, panel->shareContent());
        QCOMPARE(call.content.title, QStringLiteral("李雷"));
        // The share link is built from the configured base address, so it points at the fake back
        // end; the panel exposes the same string through urlStr.
        QCOMPARE(call.content.url, m_backend->baseUrl() + "/app/html/extend.html");
        QCOMPARE(panel->urlStr(), call.content.url);
        QCOMPARE(call.content.imageUrl, imageUrl);
        QCOMPARE(call.content.imagePath, imagePath);
        QCOMPARE(call.content.description, description);
        QCOMPARE(call.content.mediaType, 2);
        QVERIFY(call.statusBarTips);
        QCOMPARE(call.auth.has_value(), authorise);
        if (authorise) {
            QVERIFY(call.auth->autoAuthorize);
            QVERIFY(call.auth->allowCallback);
            QCOMPARE(call.auth->viewStyle, 2);
        }
        // The Sina image path must name a resource that loads as an image.
        if (!imagePath.isEmpty())
            QVERIFY(!QImage(imagePath).isNull());
    }

    // With the invite flag set, the link goes to the registration page with type 1 and the stored
    // member id 123.
    void inviteLinkCarriesMember()
    {
        start();
        ShareView *panel = makePanel();
        panel->setIsInvite(true);
        QVERIFY(m_h->tap("shareWeixinButton"));
        QCOMPARE(m_kit->calls.first().content.url,
                 m_backend->baseUrl() + "/app/toRegiest.html?type=1&userId=123");
    }

    // Answers to the reward request, with the balance and toast each must leave. The balance
    // changes only when status is 1, as number or text, and data is an object whose balance field
    // is a number or numeric text. The toast appears only in the two granted rows, built from the
    // bonus. Every other data shape, status 0, an HTML 500 or a time-out keeps 1000 and shows
    // nothing.
    void reward_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("toast");
        const int none = int(FakeBackend::Fault::None);
        QTest::newRow("granted") << QByteArray(
                                        R"({"status":1,"data":{"bonus":100,"vekCurrency":5200},"msg":"ok"})")
                                 << none << "5200"
                                 << "恭喜你获得了\n100Vek币";
        QTest::newRow("granted as texts")
            << QByteArray(R"({"status":"1","data":{"bonus":"100","vekCurrency":"5200"}})") << none << "5200"
            << "恭喜你获得了\n100Vek币";
        QTest::newRow("already done today")
            << QByteArray(R"({"status":1,"data":"今日已完成该任务","msg":"今日已完成"})") << none << "1000"
            << QString();
        QTest::newRow("done today, list")
            << QByteArray(R"({"status":1,"data":[]})") << none << "1000" << QString();
        QTest::newRow("data null") << QByteArray(R"({"status":1,"data":null})") << none << "1000"
                                   << QString();
        QTest::newRow("no balance") << QByteArray(R"({"status":1,"data":{"bonus":5}})") << none << "1000"
                                    << QString();
        QTest::newRow("balance not a value")
            << QByteArray(R"({"status":1,"data":{"bonus":5,"vekCurrency":{"a":1}}})") << none << "1000"
            << QString();
        // Only a number is a balance: a blank or a word keeps the one we know.
        QTest::newRow("balance empty") << QByteArray(R"({"status":1,"data":{"bonus":5,"vekCurrency":""}})")
                                       << none << "1000" << QString();
        QTest::newRow("balance null") << QByteArray(R"({"status":1,"data":{"bonus":5,"vekCurrency":null}})")
                                      << none << "1000" << QString();
        QTest::newRow("balance a word")
            << QByteArray(R"({"status":1,"data":{"bonus":5,"vekCurrency":"abc"}})") << none << "1000"
            << QString();
        QTest::newRow("refused") << QByteArray(R"({"status":0,"data":{"bonus":100,"vekCurrency":5200}})")
                                 << none << "1000" << QString();
        QTest::newRow("html error") << QByteArray() << int(FakeBackend::Fault::Html500) << "1000"
                                    << QString();
        QTest::newRow("time-out") << QByteArray() << int(FakeBackend::Fault::Timeout) << "1000" << QString();
    }

    void reward()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, fault);
        QFETCH(QString, balance);
        QFETCH(QString, toast);
        start();
        // An empty answer means the row relies on its fault alone; setFault runs for every row,
        // with None for the ordinary answers.
        if (!answer.isEmpty())
            m_backend->setAnswer(kTaskPath, answer);
        m_backend->setFault(kTaskPath, FakeBackend::Fault(fault));
        makePanel();
        QVERIFY(m_h->tap("shareWeixinButton"));
        // Reporting success is what triggers the reward request; nothing is sent before it.
        m_kit->finish(SharingKit::Success);
        QVERIFY(settled(1));
        const FakeBackend::Request r = m_backend->lastRequest();
        QCOMPARE(r.path, kTaskPath);
        // Exactly these two form fields, in this order: taskType then memberId.
        QCOMPARE(r.fieldNames(), (QStringList{"taskType", "memberId"}));
        QCOMPARE(r.field("taskType"), QStringLiteral("97"));
        QCOMPARE(r.field("memberId"), QStringLiteral("123"));
        QCOMPARE(Preferences::standardUserDefaults().stringForKey("VEKCURRENCY"), balance);
        const QStringList shown = m_h->toasts();
        QCOMPARE(shown.contains(toast), !toast.isEmpty());
        // The toast's style is checked only in rows that expect one.
        if (!toast.isEmpty()) {
            auto *hud = m_h->find<ProgressHud>("shareRewardToast");
            QVERIFY(hud);
            QCOMPARE(hud->mode(), ProgressHud::Mode::Text);
            QCOMPARE(hud->margin(), 20.0);
            QCOMPARE(hud->labelFont().pixelSize(), 17);
            // On the 568-high screen that start() uses by default, this offset is 568 / 2 - 70 =
            // 214.
            QCOMPARE(hud->yOffset(), 568 / 2.0 - 70);
            QVERIFY(!hud->isUserInteractionEnabled());
            // The toast is still shown at 1900 ms and gone by 2900 ms, so it lasts somewhere
            // between the two.
            m_h->advance(1900);
            QVERIFY(m_h->toasts().contains(toast));
            m_h->advance(1000);
            QVERIFY(!m_h->toasts().contains(toast));
        }
        // The client's loading indicator is gone whatever the answer.
        QVERIFY(m_h->toasts().filter("loading").isEmpty());
    }

    // With an empty task type the request carries only memberId: the taskType field is left out
    // rather than sent empty.
    void unsetTaskLeavesKeyOut()
    {
        start();
        ShareView *panel = makePanel();
        panel->setTaskType(QString());
        QVERIFY(m_h->tap("shareTencentButton"));
        m_kit->finish(SharingKit::Success);
        QVERIFY(settled(1));
        QCOMPARE(m_backend->lastRequest().fieldNames(), QStringList{"memberId"});
    }

    // Failure, cancel and began all send nothing. Only failure writes a log line, built from the
    // code 7 and the description passed to finish.
    void unsuccessfulShareSendsNothing_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("log");
        QTest::newRow("failure") << int(SharingKit::Failure) << "分享失败,错误码:7,错误描述:网络不通";
        QTest::newRow("cancelled") << int(SharingKit::Cancelled) << QString();
        QTest::newRow("began") << int(SharingKit::Began) << QString();
    }

    void unsuccessfulShareSendsNothing()
    {
        QFETCH(int, state);
        QFETCH(QString, log);
        start();
        makePanel();
        QVERIFY(m_h->tap("shareQQSpaceButton"));
        m_kit->finish(state, 7, QStringLiteral("网络不通"));
        // Advancing 1000 ms gives any delayed request or toast time to appear before the test
        // asserts there is none.
        m_h->advance(1000);
        QVERIFY(m_backend->requests().isEmpty());
        QVERIFY(m_h->toasts().isEmpty());
        if (!log.isEmpty())
            QVERIFY(m_h->logLines().contains(log));
        QCOMPARE(Preferences::standardUserDefaults().stringForKey("VEKCURRENCY"), QStringLiteral("1000"));
    }

    // The member id changes to 456 between the tap and the success report. WeChat's request still
    // carries 123, the member fixed when the share began, while QQ-space's carries 456, the value
    // at the time of success.
    void memberReadWhenTheShareSucceeds_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("member");
        QTest::newRow("wechat keeps the panel's member") << "shareWeixinButton"
                                                         << "123";
        QTest::newRow("qzone reads the member again") << "shareQQSpaceButton"
                                                      << "456";
    }

    void memberReadWhenTheShareSucceeds()
    {
        QFETCH(QString, button);
        QFETCH(QString, member);
        start();
        makePanel();
        QVERIFY(m_h->tap(button));
        Preferences::standardUserDefaults().setObject(QStringLiteral("456"), QStringLiteral("USERID"));
        m_kit->finish(SharingKit::Success);
        QVERIFY(settled(1));
        QCOMPARE(m_backend->lastRequest().field("memberId"), member);
    }

    void rewardStillArrivesWhenThePanelIsGone()
    {
        start();
        ShareView *panel = makePanel();
        QVERIFY(m_h->tap("shareSinaButton"));
        // The panel is deleted before the share succeeds, so the reward request and its handling
        // must not depend on it. With no answer set for the path, the balance expected afterwards
        // is 128800.
        delete panel;
        m_kit->finish(SharingKit::Success);
        QVERIFY(settled(1));
        QCOMPARE(Preferences::standardUserDefaults().stringForKey("VEKCURRENCY"), QStringLiteral("128800"));
    }

    // Three places that are not buttons: the backdrop, an empty part of the sheet and a label.
    // Each must hide the panel without starting a share.
    void tapBesideTheButtonsHides_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("backdrop") << "shareView";
        QTest::newRow("empty sheet") << "shareSheet";
        QTest::newRow("label") << "shareLabel1";
    }

    void tapBesideTheButtonsHides()
    {
        QFETCH(QString, where);
        start();
        ShareView *panel = makePanel();
        QWidget *target = m_h->find(where);
        QVERIFY(target);
        // A label is tapped at its centre so the point surely lands on it; the other targets are
        // tapped at 5,5, a corner away from the buttons.
        m_h->tapAt(target, where == "shareLabel1" ? target->rect().center() : QPoint(5, 5));
        QVERIFY(!panel->isVisible());
        QVERIFY(m_kit->calls.isEmpty());
        // The panel can be shown again after being hidden this way.
        panel->showShareView();
        QVERIFY(panel->isVisible());
    }

    void localKitShareEarnsTheReward()
    {
        start();
        // Passing nullptr replaces the held kit with the one Kits::sharing() then returns, which
        // is registered and connected for WeChat here. Its share completes on its own, so no
        // finish call is needed, and m_kit is cleared because the held kit is gone.
        Kits::setSharing(nullptr);
        m_kit = nullptr;
        Kits::sharing().registerApp(QStringLiteral("key"));
        Kits::sharing().connectPlatform(SharingKit::WeChatSession, {});
        makePanel();
        QVERIFY(m_h->tap("shareWeixinButton"));
        QVERIFY(settled(1));
        QCOMPARE(Preferences::standardUserDefaults().stringForKey("VEKCURRENCY"), QStringLiteral("128800"));
        QVERIFY(m_h->toasts().contains(QStringLiteral("恭喜你获得了\n200Vek币")));
    }
};

// Defines the entry point through the support macro; the .moc include is needed for the Q_OBJECT
// class declared in this file.
KORVEL_TEST_MAIN(TestShareView)
#include "tst_share_view.moc"
