// Every built screen's requests under every misbehaviour of the back end. For
// each screen and fault it reports: no crash (the run goes on), no hang (the
// requests end and the app answers), the refusal path (no message without
// words, the loading indicator gone, the screen still there, no order handed to
// the payment service) and nothing stored wrong (the member record as it was,
// or changed only as the screen may).
//
// A screen joins the sweep with one row of kScreens below: how to open it, the
// steps a person takes that send its other requests, and the preference keys it
// may write on an answer that still says "status" 1. Run one screen with
// tests/sweep_tst_fault_sweep 'screenUnderFault:settings / Html500' (or the
// whole label: ctest -L sweep).

#include "support/AppHarness.h"
#include "support/FakeBackend.h"
#include "support/FixtureLogin.h"
#include "support/RowReach.h"
#include "support/TestMain.h"
#include "support/TestPictures.h"

#include "account/AboutVekMoneyViewController.h"
#include "account/BlackListViewController.h"
#include "account/ForgetPasswordViewController.h"
#include "account/IdeaViewController.h"
#include "account/IndefyPassWordViewController.h"
#include "account/IndifyFileViewController.h"
#include "account/InfefyPersonalViewController.h"
#include "account/LookFileViewController.h"
#include "account/MemberRecord.h"
#include "account/PersonalViewController.h"
#include "account/RegisterViewController.h"
#include "account/SettingViewController.h"
#include "account/UserInfoController.h"
#include "app/PresentAlert.h"
#include "app/VekCurrency.h"
#include "commerce/CardCenterViewController.h"
#include "commerce/ConfirmPayViewController.h"
#include "commerce/ScanPaymentViewController.h"
#include "commerce/TransferPaymentViewController.h"
#include "feed/GiftsDetailViewController.h"
#include "feed/PQModel.h"
#include "feed/PQTextViewController.h"
#include "feed/PelmoForumViewController.h"
#include "home/AnswerViewController.h"
#include "home/HomeViewController.h"
#include "home/MoreRankingViewController.h"
#include "home/TaskCenterViewController.h"
#include "home/unopened/AdversirtViewController.h"
#include "home/unopened/AnswerListController.h"
#include "kits/KitJournal.h"
#include "kits/KitSettings.h"
#include "net/BVNetworkHandler.h"
#include "platform/ActionSheet.h"
#include "platform/AlertView.h"
#include "platform/ImagePicker.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"
#include "platform/ProgressHud.h"
#include "platform/PullToRefresh.h"
#include "platform/Settings.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/Window.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPlainTextEdit>
#include <functional>
#include <openssl/evp.h>
#include <openssl/x509.h>

namespace {

class Sweep;

struct SweepScreen
{
    const char *name;
    // Logged in as the fixture member, or at the login screen with nobody.
    bool loggedIn;
    // Makes the screen the sweep pushes; none: the root screen itself.
    std::function<ViewController *(Sweep &)> open;
    // The person's steps that send the screen's other requests.
    std::function<void(Sweep &)> act;
    // Keys the screen may write on an answer that keeps "status" 1 (the
    // faults that damage only what lies below it).
    QStringList mayChange;
    // Keys such an answer may take away: what an earlier member left, which a
    // new member's registration forgets.
    QStringList mayForget = {};
};

extern const QList<SweepScreen> kScreens;

// One screen under one fault, with what it showed and what it stored.
class Sweep
{
public:
    AppHarness h;
    FakeBackend fb;
    QStringList problems;
    QStringList paths; // the requests the screen sent

    explicit Sweep(const SweepScreen &screen) : m_screen(screen)
    {
        fb.start();
        fb.setOversizedBytes(256 * 1024);
        Settings::instance().set("baseUrl", fb.baseUrl());
        // Long enough that a request sent while the machine is starved still
        // reaches the back end (the fake shares the app's event loop) before
        // the client gives up; short enough for the time-out rows.
        Settings::instance().set("timeoutMs", 1000);
        Settings::instance().set("maxAnswerBytes", 64 * 1024);
        Preferences &prefs = Preferences::standardUserDefaults();
        prefs.setBool(true, "showGuide");
        prefs.setObject(QStringLiteral("5000"), "VEKCURRENCY");
        if (screen.loggedIn) {
            const QString refused = FixtureLogin::store(FixtureLogin::answer(&fb, fb.baseUrl()));
            if (!refused.isEmpty())
                problems << refused;
            prefs.setObject(QStringLiteral("5000"), "VEKCURRENCY");
        }
        // The password screens check the typed password against the remembered one.
        MemberRecord::rememberPassword(QStringLiteral("abc123"));
        h.boot();
        h.settleLaunch();
        fb.clearRequests();
        m_before = snapshot();
    }

    void run(FakeBackend::Fault fault)
    {
        m_fault = fault;
        fb.setFault(QStringLiteral("*"), fault);
        if (m_screen.open) {
            auto *nav = qobject_cast<NavigationController *>(Window::shared().rootViewController());
            if (!nav) {
                problems << QStringLiteral("no navigation to push on");
                return;
            }
            ViewController *screen = m_screen.open(*this);
            m_openedClass = QString::fromLatin1(screen->metaObject()->className());
            nav->pushViewController(screen, false);
        }
        settle();
        if (m_screen.act)
            m_screen.act(*this);
        settle();
        check();
    }

    // Steps run against the clean fixture world (a code to confirm, a form to
    // fill): what follows is judged against the state they leave.
    void clean(const std::function<void()> &steps)
    {
        fb.clearFault(QStringLiteral("*"));
        steps();
        settle();
        fb.setFault(QStringLiteral("*"), m_fault);
        m_before = snapshot();
    }
    // The editor as the personal centre opens it, with the member's pictures.
    ViewController *profileEditor()
    {
        auto *editor = new InfefyPersonalViewController;
        editor->setPushImageArray({fb.baseUrl() + "/pictures/avatar_10001.png",
                                   fb.baseUrl() + "/pictures/post_02.png", QString("")});
        editor->setSelectedHeadImg(QStringLiteral("1"));
        return editor;
    }
    // The post as the feed opens it.
    static ViewController *postDetail()
    {
        auto *detail = new PQTextViewController;
        const PQModel post = PQModel::pqModel(QVariantMap{{"id", 501}});
        detail->setPqItem(post);
        detail->setPqId(post.pqId());
        return detail;
    }
    // Says yes to the confirmation a step asked for, if it asked.
    void confirm()
    {
        h.advance(300);
        const QList<PresentAlert *> alerts = PresentAlert::visibleAlerts();
        if (!alerts.isEmpty() && alerts.last()->sureBtn())
            h.tap(alerts.last()->sureBtn());
        h.advance(300);
        collect();
    }
    void push(ViewController *screen)
    {
        if (auto *nav = qobject_cast<NavigationController *>(Window::shared().rootViewController())) {
            nav->pushViewController(screen, false);
            m_openedClass = QString::fromLatin1(screen->metaObject()->className());
        }
    }

    // Best-effort person steps: a control that a fault left out is skipped.
    void type(const QString &name, const QString &text)
    {
        QWidget *w = h.find(name);
        if (auto *line = qobject_cast<QLineEdit *>(w)) {
            line->clear();
            h.type(line, text);
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
            plain->clear();
            h.type(plain, text);
        }
    }
    void tap(const QString &name)
    {
        if (QWidget *w = h.find(name); w && w->isEnabled())
            h.tap(w);
        collect();
    }
    void tapRow(const QString &table, int section, int row)
    {
        if (auto *t = h.find<TableView>(table))
            if (TableViewCell *cell = RowReach::cell(h, t, {section, row}))
                h.tap(cell);
        collect();
    }
    void pull(const QString &table, bool down)
    {
        if (auto *t = h.find<TableView>(table)) {
            if (down)
                PullToRefresh::of(t)->headerBeginRefreshing();
            else
                PullToRefresh::of(t)->footerBeginRefreshing();
        }
        collect();
    }
    // Picks a picture of our own through the control that offers the choice
    // (straight to the picker, or through the album entry of a sheet).
    void pickPicture(const QString &name)
    {
        pickFromOwnAlbum();
        tap(name);
        const QList<ActionSheet *> sheets = ActionSheet::visibleSheets();
        if (!sheets.isEmpty()) {
            ActionSheet *sheet = sheets.last();
            sheet->dismissWithClickedButtonIndex(
                int(sheet->buttonTitles().indexOf(QStringLiteral("从相册选择"))));
        }
        h.processEvents();
        ImagePicker::setProvider({});
    }
    // Lets the requests end (or time out), then the toasts and timers run out.
    void settle()
    {
        if (!h.waitUntil(
                [&] {
                    collect();
                    return BVNetworkHandler::sharedInstance().networkItems().isEmpty();
                },
                20000))
            problems << QStringLiteral("hang: requests still open after 20 s");
        for (int i = 0; i < 15; ++i) {
            h.advance(200);
            collect();
        }
    }

private:
    // Every message on screen must say something.
    void collect()
    {
        for (ProgressHud *hud : h.huds())
            if (hud->mode() == ProgressHud::Mode::Text && hud->labelText().trimmed().isEmpty() &&
                hud->detailsLabelText().trimmed().isEmpty())
                note(QStringLiteral("a toast without words"));
        for (AlertView *alert : h.alerts())
            if (alert->message().trimmed().isEmpty())
                note(QStringLiteral("an alert without a message (%1)").arg(alert->title()));
    }
    void note(const QString &problem)
    {
        if (!problems.contains(problem))
            problems << problem;
    }

    QVariantMap snapshot() const
    {
        QVariantMap values;
        const Preferences &prefs = Preferences::standardUserDefaults();
        for (const QString &key : prefs.allKeys())
            values.insert(key, prefs.objectForKey(key));
        return values;
    }

    void check()
    {
        // SWEEP_DEBUG=1 shows what each case left on screen (for a new row's steps).
        if (qEnvironmentVariableIsSet("SWEEP_DEBUG"))
            qInfo() << h.alertTexts() << h.toasts() << h.screenStack();
        for (const FakeBackend::Request &r : fb.requests())
            if (!paths.contains(r.path))
                paths << r.path;
        if (paths.isEmpty())
            note(QStringLiteral("no request reached the back end"));
        for (ProgressHud *hud : h.huds())
            if (hud->mode() != ProgressHud::Mode::Text)
                note(QStringLiteral("the loading indicator stayed"));
        // An answer that still says "status" 1 may take the screen's road of
        // success (leave the screen, store what the screen stores); no other may.
        const bool successPossible = keepsStatus(m_fault);
        if (!successPossible && !m_openedClass.isEmpty() && !h.screenStack().contains(m_openedClass))
            note(QStringLiteral("the screen went away"));

        // Nor may an order go to the payment service on anything but "status" 1.
        if (!successPossible)
            for (const KitJournal::Entry &e : KitJournal::entriesOf(QStringLiteral("payment")))
                if (e.call == QLatin1String("pay"))
                    note(QStringLiteral("an order went to the payment kit"));

        const QVariantMap after = snapshot();
        QStringList keys = m_before.keys() + after.keys();
        keys.removeDuplicates();
        for (const QString &key : std::as_const(keys)) {
            const QVariant was = m_before.value(key);
            const QVariant now = after.value(key);
            if (was == now && was.typeId() == now.typeId())
                continue;
            if (successPossible && !now.isValid() && m_screen.mayForget.contains(key))
                continue;
            if (!successPossible || !m_screen.mayChange.contains(key)) {
                note(QStringLiteral("stored \"%1\": %2 -> %3").arg(key, describe(was), describe(now)));
                continue;
            }
            if (key == QLatin1String("VEKCURRENCY") && VekCurrency::balanceText(now).isNull())
                note(QStringLiteral("balance stored as %1").arg(describe(now)));
        }
    }
    static bool keepsStatus(FakeBackend::Fault fault)
    {
        return fault == FakeBackend::Fault::NullsEverywhere || fault == FakeBackend::Fault::WrongTypes ||
               fault == FakeBackend::Fault::SwappedContainers;
    }
    static QString describe(const QVariant &v)
    {
        return v.isValid() ? QStringLiteral("\"%1\"").arg(v.toString()) : QStringLiteral("(none)");
    }

    const SweepScreen &m_screen;
    QVariantMap m_before;
    // By name: a screen that went away may be gone from memory too.
    QString m_openedClass;
    FakeBackend::Fault m_fault = FakeBackend::Fault::None;
};

const QString kOther = QStringLiteral("10002");

// A merchant signing key of the run's own (PKCS #8, base64), so that an
// accepted order would really reach the payment kit.
QString merchantKey()
{
    static const QString key = [] {
        EVP_PKEY *pkey = EVP_RSA_gen(1024);
        PKCS8_PRIV_KEY_INFO *info = EVP_PKEY2PKCS8(pkey);
        unsigned char *der = nullptr;
        const int len = i2d_PKCS8_PRIV_KEY_INFO(info, &der);
        const QString out = QString::fromLatin1(QByteArray(reinterpret_cast<char *>(der), len).toBase64());
        OPENSSL_free(der);
        PKCS8_PRIV_KEY_INFO_free(info);
        EVP_PKEY_free(pkey);
        return out;
    }();
    return key;
}

const QList<SweepScreen> kScreens{
    {"login",
     false,
     nullptr,
     [](Sweep &s) {
         s.type("phoneField", "13812345678");
         s.type("passwordField", "abc123");
         s.tap("loginButton");
     },
     {"VEKNUMBER", "complementTaskOver", "wanshan", "VEKCURRENCY", "USERID", "IMAGEHEAD", "USERNAME",
      "USERPHONE", "login"}},
    {"registration",
     false,
     [](Sweep &) { return new RegisterViewController; },
     [](Sweep &s) {
         s.type("phoneField", "13812345678");
         s.tap("identifyingButton");
         s.settle();
         // A code from a clean answer, so the registration itself goes out under the fault.
         s.clean([&] { s.tap("identifyingButton"); });
         s.type("codeField", "246813");
         s.type("passwordField", "abc123");
         s.type("repeatPasswordField", "abc123");
         s.tap("rightBarbutton");
     },
     {"USERID", "wanshan"},
     // The sweep starts with a balance nobody logged in holds.
     {"VEKCURRENCY"}},
    {"password reset",
     false,
     [](Sweep &) { return new ForgetPasswordViewController; },
     [](Sweep &s) {
         s.type("phoneField", "13812345678");
         s.tap("identifyingButton");
         s.settle();
         // The code button counts down a minute before it sends again.
         s.h.advance(61000);
         s.clean([&] { s.tap("identifyingButton"); });
         s.type("codeField", "135790");
         s.type("passwordField", "abc123");
         s.type("repeatPasswordField", "abc123");
         s.tap("rightBarbutton");
     },
     {}},
    {"password change",
     true,
     [](Sweep &) { return new IndefyPassWordViewController; },
     [](Sweep &s) {
         s.type("oldPasswordField", "abc123");
         s.type("newPasswordField", "abc456");
         s.type("repeatPasswordField", "abc456");
         s.tap("rightButotn");
     },
     {}},
    {"profile completion",
     false,
     [](Sweep &) {
         auto *screen = new IndifyFileViewController;
         screen->setUserid(QStringLiteral("10001"));
         return screen;
     },
     [](Sweep &s) {
         s.pickPicture("addheadbutton");
         s.settle();
         s.clean([&] { s.pickPicture("addheadbutton"); });
         s.type("textFile", "小雨");
         s.tap("womanbutton");
         s.tap("interest700");
         s.tap("completeButton");
     },
     {"wanshan"}},
    {"profile editor",
     true,
     [](Sweep &s) { return s.profileEditor(); },
     [](Sweep &s) {
         // A form filled from a clean answer, sent under the fault.
         s.clean([&] { s.push(s.profileEditor()); });
         s.tap("submitButton");
     },
     {"Array", "complementTaskOver"}},
    {"personal centre",
     true,
     [](Sweep &) { return new PersonalViewController; },
     nullptr,
     {"VEKCURRENCY", "complementTaskOver"}},
    {"settings",
     true,
     [](Sweep &) { return new SettingViewController; },
     [](Sweep &s) { s.tap("invisibleSwitch"); },
     {"THREESwitch"}},
    {"about",
     true,
     [](Sweep &) { return new AboutVekMoneyViewController; },
     [](Sweep &s) { s.tapRow("aboutTable", 0, 3); },
     {}},
    {"feedback",
     true,
     [](Sweep &) { return new IdeaViewController; },
     [](Sweep &s) {
         s.type("ideaTextView", "这个应用很好用但是希望更快一点");
         s.pickPicture("addImageButotn");
         s.settle();
         s.clean([&] { s.pickPicture("addImageButotn"); });
         s.tap("rigjtButtom");
     },
     {}},
    {"black list", true, [](Sweep &) { return new BlackListViewController; }, nullptr, {}},
    {"member page (feed)",
     true,
     [](Sweep &) {
         auto *page = new UserInfoController;
         page->setTitleStr(QStringLiteral("苏晴"));
         page->setUserID(kOther);
         return page;
     },
     [](Sweep &s) { s.tap("followButton"); },
     {}},
    {"member page (home)",
     true,
     [](Sweep &) {
         auto *page = new LookFileViewController;
         page->setIdStr(kOther);
         page->setUserType(QStringLiteral("usertype"));
         page->setBuddyName("korvel" + kOther);
         return page;
     },
     [](Sweep &s) {
         s.tap("bottomButton0");
         s.settle();
         s.tap("bottomButton2");
     },
     {}},
    {"Pelmo feed",
     true,
     [](Sweep &) { return new PelmoForumViewController; },
     [](Sweep &s) {
         // The next page, and the first again.
         s.pull("tableView", false);
         s.settle();
         s.pull("tableView", true);
         s.settle();
         // Each list of the segment bar sends its own request.
         for (const char *segment : {"segmentItem12", "segmentItem13", "segmentItem14", "segmentItem15"}) {
             s.tap(segment);
             s.settle();
         }
     },
     {}},
    {"post detail",
     true,
     [](Sweep &) { return Sweep::postDetail(); },
     [](Sweep &s) {
         // A post shown from a clean answer; what the member does with it goes out under the fault.
         s.clean([&] { s.push(Sweep::postDetail()); });
         s.tap("giveLoveBtn");
         s.confirm();
         s.settle();
         s.tap("giveTheadBtn");
         s.confirm();
         s.settle();
         s.tap("giftButton");
         s.tap("giftItem2");
         s.tap("giveButton");
         s.confirm();
         s.settle();
         s.tap("reportButton");
         s.tap("reportReason1");
         s.tap("reportSubmit");
         s.settle();
         s.tap("commentButton");
         s.type("commentText", "写得真好");
         s.tap("sendComment");
     },
     {}},
    {"post gifts",
     true,
     [](Sweep &) {
         auto *givers = new GiftsDetailViewController;
         givers->setShowid(QStringLiteral("501"));
         givers->setType(QStringLiteral("liwu"));
         return givers;
     },
     nullptr,
     {}},
    {"post hearts",
     true,
     [](Sweep &) {
         auto *givers = new GiftsDetailViewController;
         givers->setShowid(QStringLiteral("501"));
         givers->setType(QStringLiteral("aixin"));
         return givers;
     },
     nullptr,
     {}},
    {"task centre",
     true,
     [](Sweep &) { return new TaskCenterViewController; },
     [](Sweep &s) { s.tap("rightButton"); },
     {}},
    {"quiz",
     true,
     [](Sweep &) { return new AnswerViewController; },
     [](Sweep &s) {
         // A question from a clean answer, the member's answer sent under the fault.
         s.clean([&] { s.push(new AnswerViewController); });
         s.tap("optiona");
         s.tap("submitButton");
     },
     {"VEKCURRENCY"}},
    {"quiz list", true, [](Sweep &) { return new AnswerListController; }, nullptr, {}},
    {"guess the ad",
     true,
     [](Sweep &) {
         auto *guess = new AdversirtViewController;
         guess->setTaskID(QStringLiteral("22"));
         return guess;
     },
     nullptr,
     {}},
    {"home", true, [](Sweep &) { return new HomeViewController; }, nullptr, {}},
    {"more rankings",
     true,
     [](Sweep &) {
         auto *more = new MoreRankingViewController;
         more->setTitleStr(QStringLiteral("爱心周榜"));
         more->setType(QStringLiteral("0"));
         return more;
     },
     [](Sweep &s) {
         // The list asks only when pulled: down for the first page, up for the next.
         s.pull("rankingTable", true);
         s.settle();
         s.pull("rankingTable", false);
     },
     {}},
    // The payment screens: only an answer that says "status" 1 may lower the balance.
    {"coin transfer",
     true,
     [](Sweep &) {
         auto *transfer = new TransferPaymentViewController;
         transfer->setBusinessName(QStringLiteral("小城咖啡"));
         transfer->setBusinessId(202);
         return transfer;
     },
     [](Sweep &s) {
         s.type("textFiled", "1200");
         s.tap("immediateBtnClick");
     },
     {"VEKCURRENCY"}},
    {"scan-to-pay",
     true,
     [](Sweep &) {
         auto *pay = new ScanPaymentViewController;
         pay->setCodeStr(QStringLiteral("#ORDER:20261213001,3001,金华老街小吃,x,1200"));
         return pay;
     },
     [](Sweep &s) {
         s.type("amountField", "1200");
         s.tap("payAction");
     },
     {"VEKCURRENCY"}},
    {"package purchase",
     true,
     [](Sweep &) {
         auto *confirm = new ConfirmPayViewController;
         confirm->setBusinessName(QStringLiteral("小城咖啡"));
         confirm->setDic({{"name", "双人下午茶"}, {"price", "68"}, {"business", "202"}});
         return confirm;
     },
     [](Sweep &s) { s.tap("immediateClick"); },
     {"VEKCURRENCY"}},
    {"recharge",
     true,
     [](Sweep &) {
         Settings::instance().set(KitSettings::PaymentSigningKey, merchantKey());
         auto *recharge = new CardCenterViewController;
         recharge->setVekMoney(QStringLiteral("5000"));
         return recharge;
     },
     [](Sweep &s) {
         s.type("amountField", "12.5");
         s.tap("comfybutton");
     },
     {}},
};

QList<FakeBackend::Fault> allFaults()
{
    QList<FakeBackend::Fault> faults;
    const QMetaEnum e = QMetaEnum::fromType<FakeBackend::Fault>();
    for (int i = 0; i < e.keyCount(); ++i)
        if (FakeBackend::Fault(e.value(i)) != FakeBackend::Fault::None)
            faults << FakeBackend::Fault(e.value(i));
    return faults;
}

QString faultName(FakeBackend::Fault fault)
{
    return QString::fromLatin1(QMetaEnum::fromType<FakeBackend::Fault>().valueToKey(int(fault)));
}

} // namespace

class FaultSweepTest : public QObject
{
    Q_OBJECT
    // Screen -> the faults it came through, and what went wrong under the others.
    QMap<QString, QStringList> m_passed;
    QMap<QString, QStringList> m_failed;
    QMap<QString, QStringList> m_paths;

private Q_SLOTS:
    void screenUnderFault_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("fault");
        for (int i = 0; i < kScreens.size(); ++i)
            for (FakeBackend::Fault fault : allFaults())
                QTest::addRow("%s / %s", kScreens.at(i).name, qPrintable(faultName(fault)))
                    << i << int(fault);
    }
    void screenUnderFault()
    {
        QFETCH(int, screen);
        QFETCH(int, fault);
        const SweepScreen &row = kScreens.at(screen);
        QStringList problems;
        const QString name = QString::fromLatin1(row.name);
        {
            Sweep sweep(row);
            sweep.run(FakeBackend::Fault(fault));
            problems = sweep.problems;
            for (const QString &path : std::as_const(sweep.paths))
                if (!m_paths[name].contains(path))
                    m_paths[name] << path;
        }
        const QString f = faultName(FakeBackend::Fault(fault));
        if (problems.isEmpty())
            m_passed[name] << f;
        else
            m_failed[name] << QStringLiteral("%1: %2").arg(f, problems.join("; "));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
    }

    void cleanupTestCase()
    {
        // The per-screen report.
        for (const SweepScreen &row : kScreens) {
            const QString name = QString::fromLatin1(row.name);
            const int ok = int(m_passed.value(name).size());
            const int ran = ok + int(m_failed.value(name).size());
            if (ran == 0)
                continue;
            qInfo().noquote() << QStringLiteral(
                                     "%1 %2/%3 faults: no crash, no hang, refusal path, nothing stored wrong")
                                     .arg(name, -20)
                                     .arg(ok)
                                     .arg(ran);
            qInfo().noquote() << "     requests:" << m_paths.value(name).join(", ");
            for (const QString &failure : m_failed.value(name))
                qInfo().noquote() << "    " << failure;
        }
    }
};

KORVEL_TEST_MAIN(FaultSweepTest)
#include "tst_fault_sweep.moc"
