#include "account/AccountSteps.h"
#include "support/TestMain.h"

#include "account/InfefyPersonalViewController.h"
#include "account/MemberRecord.h"
#include "account/SGPopSelectView.h"
#include "account/SettingViewController.h"
#include "app/VersionPrompt.h"
#include "chat/ApplyViewController.h"
#include "commerce/BusinessDetailViewController.h"
#include "feed/PublishPelmoViewController.h"
#include "kits/LocalMessagingKit.h"
#include "platform/ActionSheet.h"
#include "platform/ImagePicker.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"

#include <QPlainTextEdit>

namespace {

const QString kCentre = QStringLiteral("/app/new/myCenter.html");
const QString kUpload = QStringLiteral("/app/member/upload.html");
const QString kPost = QStringLiteral("/app/new/member/addFromuMsg.html");
const QString kIncomplete = QStringLiteral("您还未完善资料，请先完善资料！");
const QString kDetail = QStringLiteral("/app/new/member/memberDetails.html");
const QString kEdit = QStringLiteral("/app/new/member/editMember.html");
const QString kInvisible = QStringLiteral("/app/member/changeInvisible.html");

// What the device keeps whoever is logged in: the city and position, the tab
// and list filter, the intro and automatic login, the push and install tokens,
// the version prompts, sound and vibration, and whose kept keys are stored
// while nobody is logged in.
const QStringList kDeviceKeys{
    "city",      "cityString",  "latitude",        "longitude",
    "index",     "type",        "showGuide",       "autoLogin",
    "token",     "deviceToken", "MaxAlertVersion", QString::fromLatin1(VersionPrompt::kCountersKey),
    "ONESWitch", "TWOSwitch",   "memberKeysOwner"};

// Member A is the fixture's logged-in member; B another member of the fixture
// world. B's login answer states no profile completion, so it writes no
// "wanshan" of its own.
const QVariantMap kMemberA{{"id", 10001}, {"name", "林小雨"}, {"phone", "13812345678"}, {"completion", 1}};
const QVariantMap kMemberB{{"id", 10002},
                           {"name", "陈阿明"},
                           {"phone", "13957912345"},
                           {"completion", 2},
                           {"complementTaskOver", QVariant()}};

// "发Pelmo" from the Pelmo tab, with its own request for the member's profile over.
PublishPelmoViewController *openPublishing(AccountApp &app)
{
    const int before = int(app.fb.requestsFor(kCentre).size());
    if (!app.h.tap("tabItem2"))
        return nullptr;
    app.settle();
    if (!app.h.waitForRequestsToEnd() || !app.h.waitUntil([&] {
            app.h.advance(0);
            return app.h.find("publishButton");
        }))
        return nullptr;
    app.settle();
    if (!app.h.tap("publishButton"))
        return nullptr;
    if (!app.waitForTop("PublishPelmoViewController"))
        return nullptr;
    if (!app.h.waitUntil([&] { return app.fb.requestsFor(kCentre).size() > before; }) ||
        !app.h.waitForRequestsToEnd())
        return nullptr;
    app.settle();
    return qobject_cast<PublishPelmoViewController *>(app.h.topScreen());
}

// Text and one picture from the album, then "正常发表"; true once the post
// went out or the screen refused it.
bool publish(AccountApp &app, PublishPelmoViewController *screen)
{
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    ImagePicker::setProvider([image](ImagePicker *picker) { picker->finishWithImage(image); });
    const int uploads = int(app.fb.requestsFor(kUpload).size());
    if (!app.h.tap("addImageButton") || ActionSheet::visibleSheets().size() != 1 || !app.h.tap("从相册选择"))
        return false;
    if (!app.h.waitUntil([&] { return app.fb.requestsFor(kUpload).size() > uploads; }) ||
        !app.h.waitForRequestsToEnd())
        return false;
    app.settle();
    app.h.type(screen->textView(), QStringLiteral("周末的婺江边"));
    if (!app.h.tap("normalButton"))
        return false;
    return app.h.waitUntil([&] {
        app.h.advance(0);
        return !app.h.alerts().isEmpty() || !app.fb.requestsFor(kPost).isEmpty();
    });
}

// A stored value as it reads on any run: the fake back end's address, which
// differs from run to run, written as the fixture writes it.
QVariant onAnyRun(const AccountApp &app, const QString &key)
{
    const QVariant value = app.prefs().objectForKey(key);
    if (value.typeId() != QMetaType::QString)
        return value;
    return value.toString().replace(app.fb.baseUrl(), QStringLiteral("{{BASE}}"));
}

// The roads a member takes through the screens that keep something of theirs.
enum class Road
{
    LoginAndCentre,
    Settings,
    ProfileEditor,
    Publishing,
    MerchantShare
};

template <typename T> T *pushOnTop(AccountApp &app, T *screen)
{
    auto *nav = qobject_cast<NavigationController *>(Window::shared().rootViewController());
    if (!nav)
        return nullptr;
    nav->pushViewController(screen, false);
    app.settle();
    return screen;
}

// Every switch of the settings on, invisibility confirmed by the back end.
bool throughTheSettings(AccountApp &app)
{
    if (!pushOnTop(app, new SettingViewController))
        return false;
    for (const QString &name : {"soundSwitch", "vibrationSwitch", "invisibleSwitch"})
        if (!app.h.tap(name))
            return false;
    return app.waitForRequest(kInvisible) && app.h.waitForRequestsToEnd();
}

// The editor with the member's record: a picture into the second slot, a
// birthday picked from the lists, and the profile saved.
bool throughTheProfileEditor(AccountApp &app)
{
    auto *editor = new InfefyPersonalViewController;
    editor->setPushImageArray(
        {app.fb.baseUrl() + "/pictures/avatar_10001.png", QString(""), QString(""), QString("")});
    editor->setSelectedHeadImg(QStringLiteral("1"));
    if (!pushOnTop(app, editor) || !app.waitForRequest(kDetail) || !app.h.waitForRequestsToEnd())
        return false;
    app.settle();

    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(QColor(200, 80, 40));
    ImagePicker::setProvider([image](ImagePicker *picker) { picker->finishWithImage(image); });
    const int uploads = int(app.fb.requestsFor(kUpload).size());
    if (!app.h.tap("addBtn34") || ActionSheet::visibleSheets().isEmpty() || !app.h.tap("从相册选择"))
        return false;
    if (!app.h.waitUntil([&] { return app.fb.requestsFor(kUpload).size() > uploads; }) ||
        !app.h.waitForRequestsToEnd())
        return false;
    app.settle();

    for (const QString &list : {"yearButton", "monthButton", "dayButton"}) {
        if (!app.h.tap(list) || !editor->popView() || !editor->popView()->visible())
            return false;
        editor->popView()->tapRow(2);
        app.settle();
    }
    if (!app.h.tap("submitButton"))
        return false;
    return app.waitForRequest(kEdit) && app.h.waitForRequestsToEnd();
}

// The page of a merchant opened for a share task, and its share button.
bool throughAMerchantShare(AccountApp &app)
{
    auto *page = new BusinessDetailViewController;
    page->setIdString(QStringLiteral("202"));
    page->setTaskType(QStringLiteral("98"));
    page->setTask(QStringLiteral("22"));
    if (!pushOnTop(app, page) || !app.h.waitForRequestsToEnd())
        return false;
    app.settle();
    return app.h.tap("shareButton") && !app.prefs().stringForKey("TASKID").isEmpty();
}

QStringList postedNicknames(const AccountApp &app)
{
    QStringList names;
    for (const FakeBackend::Request &r : app.fb.requestsFor(kPost))
        names.append(r.field("nickname"));
    return names;
}

} // namespace

// What one member leaves in the preferences never reaches the next member
// who logs in on the device.
class MemberKeysTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // What B's login leaves on a device no one else has used: the oracle
        // for B's login after A's.
        AccountApp app;
        app.boot();
        QVERIFY(logInAs(app, kMemberB));
        QVERIFY(app.h.waitForRequestsToEnd());
        for (const QString &key : MemberRecord::memberKeys())
            m_afterBAlone.insert(key, onAnyRun(app, key));
    }

    // Every member key, as the record lists it: A's value goes at log-out
    // (or stays for A, for the keys a log-out keeps), and after B's login the
    // key holds what B's login alone would leave there.
    void noMemberKeyCarriesOverToAnotherMember()
    {
        AccountApp app;
        app.boot();
        QVERIFY(logInAs(app, kMemberA));
        QVERIFY(openCentre(app));
        QHash<QString, QVariant> ofA;
        for (const QString &key : MemberRecord::memberKeys()) {
            // A value that can only be A's; the member id stays the one A logged in with.
            const QVariant value =
                key == "USERID" ? app.prefs().objectForKey(key) : QStringLiteral("A:%1").arg(key);
            app.prefs().setObject(value, key);
            ofA.insert(key, value);
        }
        QVERIFY(logOutThroughTheCentre(app));

        QStringList wrongAfterLogOut;
        for (const QString &key : MemberRecord::memberKeys()) {
            const bool kept = MemberRecord::keptAtLogOut().contains(key);
            const QVariant now = app.prefs().objectForKey(key);
            if (kept ? now != ofA.value(key) : now.isValid())
                wrongAfterLogOut.append(key);
        }
        QVERIFY2(wrongAfterLogOut.isEmpty(), qPrintable(wrongAfterLogOut.join(", ")));

        QVERIFY(logInAs(app, kMemberB));
        QVERIFY(app.h.waitForRequestsToEnd());
        QStringList carriedOver;
        for (const QString &key : MemberRecord::memberKeys())
            if (onAnyRun(app, key) != m_afterBAlone.value(key))
                carriedOver.append(QStringLiteral("%1=%2").arg(key, app.prefs().stringForKey(key)));
        QVERIFY2(carriedOver.isEmpty(), qPrintable(carriedOver.join(", ")));
    }

    // A friend request that came for A waits in memory, not in the
    // preferences; it goes with A's log-out all the same, so B's session
    // never reads it.
    void friendRequestsGoWithTheirMember()
    {
        AccountApp app;
        app.boot();
        QVERIFY(logInAs(app, kMemberA));
        auto *kit = dynamic_cast<LocalMessagingKit *>(&Kits::messaging());
        QVERIFY(kit);
        // The client's login is over (it reloads the list from the store).
        app.settle();
        kit->receiveBuddyRequest(QStringLiteral("korvel10003"), QStringLiteral("我是晓燕"));
        ApplyViewController *requests = ApplyViewController::shareController();
        QVERIFY(app.h.waitUntil([&] {
            app.h.advance(0);
            return !requests->dataSource().isEmpty();
        }));
        QVERIFY(logOutThroughTheCentre(app));
        QVERIFY(logInAs(app, kMemberB));
        QVERIFY(app.h.waitForRequestsToEnd());
        QStringList ofA;
        for (const QVariant &entry : requests->dataSource())
            ofA.append(entry.toMap().value("applicantUsername").toString() + " for " +
                       entry.toMap().value("receiverUsername").toString());
        QVERIFY2(ofA.isEmpty(), qPrintable(ofA.join(", ")));
    }

    // Whatever a member's road through the screens leaves in the preferences
    // is either one of the member's keys, which log-out and login take care
    // of, or one the device keeps for whoever logs in; a key that is neither
    // would follow the member to the next one unnoticed.
    void everyStoredKeyIsTheMembersOrTheDevices_data()
    {
        QTest::addColumn<int>("road");
        QTest::newRow("login and the personal centre") << int(Road::LoginAndCentre);
        QTest::newRow("settings") << int(Road::Settings);
        QTest::newRow("profile editor") << int(Road::ProfileEditor);
        QTest::newRow("publishing") << int(Road::Publishing);
        QTest::newRow("merchant share") << int(Road::MerchantShare);
    }
    void everyStoredKeyIsTheMembersOrTheDevices()
    {
        QFETCH(int, road);
        AccountApp app;
        app.boot();
        QVERIFY(logInAs(app, kMemberA));
        QVERIFY(openCentre(app));
        switch (Road(road)) {
        case Road::LoginAndCentre:
            break;
        case Road::Settings:
            QVERIFY(throughTheSettings(app));
            QCOMPARE(app.prefs().stringForKey("THREESwitch"), QStringLiteral("1"));
            break;
        case Road::ProfileEditor:
            QVERIFY(throughTheProfileEditor(app));
            QVERIFY(app.prefs().hasKey("image2"));
            QVERIFY(app.prefs().hasKey("yearcontent"));
            break;
        case Road::Publishing:
            QVERIFY(openPublishing(app));
            QCOMPARE(app.prefs().stringForKey("nickname"), QStringLiteral("林小雨"));
            break;
        case Road::MerchantShare:
            QVERIFY(throughAMerchantShare(app));
            break;
        }
        app.settle();
        const QStringList known = MemberRecord::memberKeys() + kDeviceKeys;
        QStringList unknown;
        for (const QString &key : app.prefs().allKeys())
            if (!known.contains(key))
                unknown.append(key);
        QVERIFY2(unknown.isEmpty(),
                 qPrintable("neither the member's nor the device's: " + unknown.join(", ")));
    }

    // The same member back after a log-out finds the keys a log-out keeps.
    void theSameMemberFindsTheKeptKeys()
    {
        AccountApp app;
        app.boot();
        QVERIFY(logInAs(app, kMemberA));
        for (const QString &key : MemberRecord::keptAtLogOut())
            app.prefs().setObject(QStringLiteral("A:%1").arg(key), key);
        QVERIFY(logOutThroughTheCentre(app));
        QVariantMap again = kMemberA;
        again.insert("completion", 2);
        again.insert("complementTaskOver", QVariant());
        QVERIFY(logInAs(app, again));
        QCOMPARE(app.prefs().stringForKey("wanshan"), QStringLiteral("A:wanshan"));
        QCOMPARE(app.prefs().stringForKey("THREESwitch"), QStringLiteral("A:THREESwitch"));
        // The login answer itself says whether the profile task is over.
        QVERIFY(!app.prefs().hasKey("complementTaskOver"));
    }

    // A opens 发Pelmo, which keeps A's nickname; A logs out and B logs in;
    // B's own profile request fails, and B publishes.
    void anotherMembersPostNeverCarriesTheFormerNickname()
    {
        AccountApp app;
        app.boot();
        QVERIFY(logInAs(app, kMemberA));
        QVERIFY(openPublishing(app));
        QCOMPARE(app.prefs().stringForKey("nickname"), QStringLiteral("林小雨"));
        app.h.tap("leftButton");
        app.settle();
        QVERIFY(logOutThroughTheCentre(app));

        app.fb.setFault(kCentre, FakeBackend::Fault::Html500);
        QVariantMap b = kMemberB;
        b.insert("completion", 1);
        QVERIFY(logInAs(app, b));
        PublishPelmoViewController *screen = openPublishing(app);
        QVERIFY(screen);
        QVERIFY(publish(app, screen));
        app.letRequestsArrive();
        QVERIFY2(!postedNicknames(app).contains(QStringLiteral("林小雨")),
                 qPrintable(postedNicknames(app).join(',')));
        // Without B's profile the screen asks for it instead of posting.
        QCOMPARE(app.warnings(), QStringList{kIncomplete});
        QCOMPARE(postedNicknames(app), QStringList{});
    }

private:
    QHash<QString, QVariant> m_afterBAlone;
};

KORVEL_TEST_MAIN(MemberKeysTest)
#include "tst_member_keys.moc"
