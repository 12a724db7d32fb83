/*
 * Drives the personal centre of member 10001 against a fake backend. Centre stores the member id
 * and boots the app. open() sets the backend's answer for the centre request and pushes a new
 * PersonalViewController; openAsIs() pushes one over whatever answer or fault is already set. Each
 * test then reads labels, hearts, header geometry and the saved preferences, or taps rows and
 * buttons and checks which screen comes on top. The QR check decodes the overlay's picture with
 * zbar instead of trusting its source string, and the log-out check confirms which preference keys
 * go and which stay.
 */
#include "AccountSteps.h"
#include "support/TestMain.h"

#include "account/AboutVekMoneyViewController.h"
#include "account/BlackListViewController.h"
#include "account/ExplianViews.h"
#include "account/HelpCenterViewController.h"
#include "account/InfefyPersonalViewController.h"
#include "account/LoginViewController.h"
#include "account/MemberRecord.h"
#include "account/PersonalViewController.h"
#include "account/SettingViewController.h"
#include "account/UserInfoController.h"
#include "commerce/CardCenterViewController.h"
#include "commerce/MyMoneydeileViewController.h"
#include "commerce/MyShiwuViewController.h"
#include "commerce/ZbarVIew.h"
#include "feed/MyPQViewController.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/Window.h"

#include <QLabel>
#include <QPushButton>
#include <zbar.h>

namespace {

const QString kCentrePath = QStringLiteral("/app/new/myCenter.html");
const QString kMe = QStringLiteral("10001");

// The member part of a successful answer. Only img1 and img4 carry addresses (img3 is empty, img2
// absent), and the tests expect array() and the profile editor to hold just those two, in that
// order.
QVariantMap baseMember()
{
    return QVariantMap{{"id", 10001},
                       {"name", "林小满"},
                       {"vek_number", 8810001},
                       {"headImg", ""},
                       {"vek_currency", 1234567},
                       {"gender", 1},
                       {"loveNum", 3},
                       {"complementTaskOver", "0"},
                       {"imgisnum", 2},
                       {"img1", "http://127.0.0.1:1/a.png"},
                       {"img3", ""},
                       {"img4", "http://127.0.0.1:1/d.png"}};
}

// Reads the QR picture back, the way a scanner would.
QString decodeQr(const QImage &picture)
{
    // Scaling by 4 gives each QR module several pixels for the scanner, and Grayscale8 makes each
    // pixel one byte, which is the layout zbar's Y800 format reads.
    const QImage grey = picture.scaled(picture.size() * 4).convertToFormat(QImage::Format_Grayscale8);
    QByteArray pixels;
    // Rows are copied one at a time because a QImage scan line can be padded past width() bytes;
    // copying width() bytes per row gives the tightly packed buffer that zbar_image_set_size
    // describes.
    for (int y = 0; y < grey.height(); ++y)
        pixels.append(reinterpret_cast<const char *>(grey.constScanLine(y)), grey.width());
    zbar::zbar_image_scanner_t *scanner = zbar::zbar_image_scanner_create();
    // ZBAR_NONE as the symbol type applies the enable flag to every symbology, so the scanner does
    // not depend on zbar's defaults to find a QR code.
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::zbar_image_t *image = zbar::zbar_image_create();
    zbar::zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(image, grey.width(), grey.height());
    // The null cleanup handler leaves the bytes owned by pixels, which stays alive until after the
    // image is destroyed below.
    zbar::zbar_image_set_data(image, pixels.constData(), pixels.size(), nullptr);
    QString out;
    // zbar_scan_image returns the number of symbols found; only the first is read, and zero or an
    // error (negative) leaves out empty, so a failed scan fails the comparison against the friend
    // code.
    if (zbar::zbar_scan_image(scanner, image) > 0)
        out = QString::fromUtf8(zbar::zbar_symbol_get_data(zbar::zbar_image_first_symbol(image)));
    zbar::zbar_image_destroy(image);
    zbar::zbar_image_scanner_destroy(scanner);
    return out;
}

// The personal centre pushed over the login screen, for member 10001.
struct Centre : AccountApp
{
    // Only USERID is set, with no "login" key, so boot() leaves the login screen at the root and
    // the centre is pushed over it.
    Centre()
    {
        prefs().setObject(kMe, "USERID");
        boot();
    }

    PersonalViewController *open(const QVariantMap &member = baseMember())
    {
        // The answer has status 1 with the member under data.member; open() with no argument uses
        // baseMember().
        fb.setAnswer(
            kCentrePath,
            QVariantMap{{"status", 1}, {"msg", "查询成功"}, {"data", QVariantMap{{"member", member}}}});
        return openAsIs();
    }
    // Uses whatever answer or fault the test already set on the fake backend, so the failure tests
    // can push the centre over a refused or broken answer.
    PersonalViewController *openAsIs()
    {
        auto *centre = new PersonalViewController;
        nav()->pushViewController(centre, false);
        h.processEvents();
        // The centre shows a HUD while its request is pending, so both conditions are needed: a
        // request was made and no HUD is left, meaning the answer was handled.
        h.waitUntil([&] { return !fb.requestsFor(kCentrePath).isEmpty() && h.huds().isEmpty(); });
        settle();
        // Flushing after settle() lets the table's replaced rows be deleted before the test looks
        // up named widgets, so a lookup cannot reach a row that is waiting for deletion.
        flush();
        return centre;
    }
    // Rows given back by a reload go at the next turn of the loop; let them go now.
    void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    NavigationController *nav() const
    {
        return qobject_cast<NavigationController *>(Window::shared().rootViewController());
    }
    // A missing label gives "<missing>" rather than an empty string, so a check for empty text
    // cannot pass when the label is absent.
    QString text(const QString &name) const
    {
        auto *l = h.find<QLabel>(name);
        return l ? l->text() : QStringLiteral("<missing>");
    }
    // Counts heart0 to heart4 whose "filled" property is true; absent hearts are skipped, so the
    // result is between 0 and 5.
    int filledHearts() const
    {
        int n = 0;
        for (int k = 0; k < 5; ++k)
            if (auto *heart = h.find(QStringLiteral("heart%1").arg(k)))
                n += heart->property("filled").toBool() ? 1 : 0;
        return n;
    }
    // Returns null when the top screen is of another type, which lets a test check extras only for
    // the rows that open that screen.
    template <typename T> T *top() const { return qobject_cast<T *>(h.topScreen()); }
};

} // namespace

class PersonalCentreTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the answer's loveNum, balance and completion flag and the expected result.
    // Seven hearts fill only five, though starCount() still reports 7. A numeric 1234567 shows as
    // "1,234,567", and the string "999" shows unchanged. Flag "1" gives an 85-high header with
    // grayViewButton hidden; "0" and "" give 100.
    void answerFillsTheCentre_data()
    {
        QTest::addColumn<QVariant>("loveNum");
        QTest::addColumn<QVariant>("currency");
        QTest::addColumn<QVariant>("complete");
        QTest::addColumn<int>("hearts");
        QTest::addColumn<QString>("money");
        QTest::addColumn<int>("headerHeight");
        QTest::newRow("three hearts, seven digits")
            << QVariant(3) << QVariant(1234567) << QVariant("0") << 3 << "1,234,567" << 100;
        QTest::newRow("seven hearts fill five")
            << QVariant(7) << QVariant("999") << QVariant("1") << 5 << "999" << 85;
        QTest::newRow("no hearts, empty flag")
            << QVariant(0) << QVariant(1000) << QVariant("") << 0 << "1,000" << 100;
    }
    void answerFillsTheCentre()
    {
        QFETCH(QVariant, loveNum);
        QFETCH(QVariant, currency);
        QFETCH(QVariant, complete);
        QFETCH(int, hearts);
        QFETCH(QString, money);
        QFETCH(int, headerHeight);
        Centre c;
        QVariantMap member = baseMember();
        member["loveNum"] = loveNum;
        member["vek_currency"] = currency;
        member["complementTaskOver"] = complete;
        PersonalViewController *centre = c.open(member);

        const auto requests = c.fb.requestsFor(kCentrePath);
        QCOMPARE(requests.size(), 1);
        // Exactly one centre request is made, and its only field is memberId with the stored
        // USERID.
        QCOMPARE(requests.first().fields, (QList<QPair<QString, QString>>{{"memberId", kMe}}));
        QCOMPARE(c.text("nameLabel"), QStringLiteral("林小满"));
        QCOMPARE(c.text("numberLabel"), QStringLiteral("8810001"));
        QCOMPARE(centre->money(), money);
        QCOMPARE(c.text("moneyLabel"), money);
        QCOMPARE(c.filledHearts(), hearts);
        QCOMPARE(centre->starCount(), loveNum.toInt());
        QCOMPARE(centre->headerView()->height(), headerHeight);
        QCOMPARE(centre->headerView()->findChild<QWidget *>("grayViewButton")->isHidden(),
                 headerHeight == 85);
        // The first cell starts 15 below the header, so 115 for a 100-high header and 100 for an
        // 85-high one.
        QCOMPARE(centre->tableView()->cellForRowAtIndexPath({0, 0})->geometry().top(), headerHeight + 15);
        // The sex icon follows the nickname's right edge.
        QCOMPARE(c.h.find("sexIcon")->x(), c.h.find("nameLabel")->geometry().right() + 1 + 5);
        QVERIFY(!c.h.find<QLabel>("sexIcon")->pixmap().isNull());
        QCOMPARE(centre->array(), (QStringList{"http://127.0.0.1:1/a.png", "http://127.0.0.1:1/d.png"}));
        QCOMPARE(centre->selectHeadImg(), QStringLiteral("2"));
        // The balance is saved as the answer gave it, unformatted, so 1234567 is stored as
        // "1234567" while the label shows "1,234,567".
        QCOMPARE(AccountApp::prefs().stringForKey("VEKCURRENCY"), currency.toString());
        QCOMPARE(AccountApp::prefs().objectForKey("complementTaskOver"), QVariant(complete.toString()));
    }

    // One row refuses with status 0 and a valid body; the others have the fake backend break the
    // reply instead, so they set no answer.
    void refusedOrFailedAnswerLeavesTheCentreEmpty_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QVariant>("answer");
        QTest::newRow("refused") << int(FakeBackend::Fault::None)
                                 << QVariant(QVariantMap{{"status", 0}, {"msg", "x"}});
        QTest::newRow("html 500") << int(FakeBackend::Fault::Html500) << QVariant();
        QTest::newRow("nulls") << int(FakeBackend::Fault::NullsEverywhere) << QVariant();
        QTest::newRow("swapped") << int(FakeBackend::Fault::SwappedContainers) << QVariant();
    }
    void refusedOrFailedAnswerLeavesTheCentreEmpty()
    {
        QFETCH(int, fault);
        QFETCH(QVariant, answer);
        Centre c;
        // A known balance is stored first so the test can check that a failed answer leaves it
        // untouched.
        AccountApp::prefs().setObject(QStringLiteral("5000"), "VEKCURRENCY");
        if (answer.isValid())
            c.fb.setAnswer(kCentrePath, answer);
        c.fb.setFault(kCentrePath, FakeBackend::Fault(fault));
        PersonalViewController *centre = c.openAsIs();
        c.letRequestsArrive();
        QVERIFY(c.h.huds().isEmpty());
        QVERIFY(centre->money().isEmpty());
        QCOMPARE(c.text("moneyLabel"), QString());
        QCOMPARE(c.filledHearts(), 0);
        QCOMPARE(AccountApp::prefs().objectForKey("VEKCURRENCY"), QVariant("5000"));

        // Before any answer the recharge centre gets an empty balance.
        centre->tableView()->selectRowAtIndexPath({0, 1});
        QVERIFY(c.waitForTop("CardCenterViewController"));
        auto *card = c.top<CardCenterViewController>();
        QVERIFY(card->vekMoney().isEmpty());
        // The balance handed over is an empty but non-null string; a null QString would fail this
        // line.
        QVERIFY(!card->vekMoney().isNull());
    }

    // Only a balance the answer states as a number replaces the one we know.
    void balanceOnlyFromANumber_data()
    {
        // Numbers and digit strings replace the stored "5000" with "7200"; null, empty,
        // non-numeric text, a list or an absent field keep "5000".
        QTest::addColumn<QVariant>("currency"); // invalid: the member has no balance field
        QTest::addColumn<QString>("stored");
        QTest::newRow("number") << QVariant(7200) << "7200";
        QTest::newRow("digits") << QVariant("7200") << "7200";
        QTest::newRow("null") << QVariant::fromValue(nullptr) << "5000";
        QTest::newRow("empty") << QVariant("") << "5000";
        QTest::newRow("a word") << QVariant("abc") << "5000";
        QTest::newRow("a list") << QVariant(QVariantList{1}) << "5000";
        QTest::newRow("missing") << QVariant() << "5000";
    }
    void balanceOnlyFromANumber()
    {
        QFETCH(QVariant, currency);
        QFETCH(QString, stored);
        Centre c;
        AccountApp::prefs().setObject(QStringLiteral("5000"), "VEKCURRENCY");
        QVariantMap member = baseMember();
        // The field is removed first so that the "missing" row sends a member with no balance key
        // at all, not one holding an invalid value.
        member.remove("vek_currency");
        if (currency.isValid())
            member.insert("vek_currency", currency);
        c.open(member);
        QCOMPARE(AccountApp::prefs().objectForKey("VEKCURRENCY"), QVariant(stored));
    }

    // Each row maps a table position to the class name and title of the screen it pushes. The
    // posts screen is titled with the member's name from the answer.
    void rowsOpenTheirScreens_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title");
        QTest::newRow("coins") << 0 << 1 << "CardCenterViewController"
                               << "充值中心";
        QTest::newRow("goods") << 0 << 2 << "MyShiwuViewController"
                               << "我的实物";
        QTest::newRow("posts") << 0 << 3 << "MyPQViewController"
                               << "林小满";
        QTest::newRow("ledger") << 0 << 4 << "MyMoneydeileViewController"
                                << "Vek币明细";
        QTest::newRow("settings") << 1 << 0 << "SettingViewController"
                                  << "系统设置";
        QTest::newRow("black list") << 1 << 1 << "BlackListViewController"
                                    << "黑名单";
        QTest::newRow("help") << 1 << 2 << "HelpCenterViewController"
                              << "帮助中心";
        QTest::newRow("about") << 1 << 3 << "AboutVekMoneyViewController"
                               << "关于Korvel";
    }
    void rowsOpenTheirScreens()
    {
        QFETCH(int, section);
        QFETCH(int, row);
        QFETCH(QString, screen);
        QFETCH(QString, title);
        Centre c;
        PersonalViewController *centre = c.open();
        // The hearts panel is open; any row closes it.
        QVERIFY(c.h.tap(QStringLiteral("loveButton")));
        QVERIFY(centre->explianView()->isVisible());
        // The tap goes to the cell itself, so this checks the real touch path rather than a direct
        // call to the selection method.
        QVERIFY(c.h.tap(centre->tableView()->cellForRowAtIndexPath({section, row})));
        QVERIFY(centre->explianView()->isHidden());
        QVERIFY(c.waitForTop(screen));
        QCOMPARE(c.h.topScreen()->title(), title);
        if (auto *card = c.top<CardCenterViewController>()) {
            // The recharge centre gets the formatted balance, the same text the centre shows.
            QCOMPARE(card->vekMoney(), QStringLiteral("1,234,567"));
            QCOMPARE(c.text("vekMoneyLabel"), QStringLiteral("1,234,567"));
        }
        if (auto *posts = c.top<MyPQViewController>())
            QCOMPARE(posts->userID(), kMe);
    }

    void headerButtonsOpenTheProfile()
    {
        Centre c;
        c.open();
        c.tap("fileButton");
        QVERIFY(c.waitForTop("UserInfoController"));
        auto *info = c.top<UserInfoController>();
        QCOMPARE(info->titleStr(), QStringLiteral("林小满"));
        QCOMPARE(info->userID(), kMe);
        // Popping and settling brings the centre back on top before the second header button is
        // tapped.
        c.nav()->popViewControllerAnimated(false);
        c.settle();

        c.tap("grayViewButton");
        QVERIFY(c.waitForTop("InfefyPersonalViewController"));
        auto *editor = c.top<InfefyPersonalViewController>();
        QCOMPARE(editor->pushImageArray(),
                 (QStringList{"http://127.0.0.1:1/a.png", "http://127.0.0.1:1/d.png"}));
        QCOMPARE(editor->selectedHeadImg(), QStringLiteral("2"));
    }

    void heartsArrowTogglesTheExplanation()
    {
        Centre c;
        PersonalViewController *centre = c.open();
        QVERIFY(centre->explianView()->isHidden());
        c.tap("loveButton");
        QVERIFY(centre->explianView()->isVisible());
        // The explanation panel is placed at a fixed 170 x 110 rectangle at (100, 100) in its
        // parent.
        QCOMPARE(centre->explianView()->geometry(), QRect(100, 100, 170, 110));
        // A reload of the table keeps the arrow's state.
        centre->tableView()->reloadData();
        // Without this flush, the next tap could find the arrow button of a row the reload
        // replaced but has not yet deleted.
        c.flush();
        c.tap("loveButton");
        QVERIFY(centre->explianView()->isHidden());
    }

    void qrOverlayShowsTheFriendCode()
    {
        Centre c;
        PersonalViewController *centre = c.open();
        ZbarVIew *overlay = centre->zbarView();
        QVERIFY(overlay->isHidden());
        c.tap("rightButton");
        QVERIFY(overlay->isVisible());
        QCOMPARE(overlay->geometry(), centre->view()->rect());
        // The code view is 200 x 200, 100 from the top and centred horizontally; a 320-wide
        // overlay would put it at x = 60.
        QCOMPARE(overlay->codeView()->geometry(), QRect((overlay->width() - 200) / 2, 100, 200, 200));
        // The decoded text is the member id with the "#FRIEND:" prefix.
        QCOMPARE(decodeQr(overlay->codeView()->image()), QStringLiteral("#FRIEND:10001"));
        // A touch on the overlay hides it; the button shows it again.
        QVERIFY(c.h.tap(overlay));
        QVERIFY(overlay->isHidden());
        c.tap("rightButton");
        QVERIFY(overlay->isVisible());
        c.tap("rightButton");
        QVERIFY(overlay->isHidden());
    }

    void logOutClearsTheMemberAndShowsTheLogin()
    {
        Centre c;
        // Remembered credentials are set before the log out so the test can show that log out
        // keeps them.
        MemberRecord::rememberUserName("13900001111");
        MemberRecord::rememberPassword("abc123");
        auto &prefs = AccountApp::prefs();
        for (const char *key : {"VEKNUMBER", "IMAGEHEAD", "USERNAME", "USERPHONE", "login"})
            prefs.setObject(QStringLiteral("x"), key);
        prefs.setObject(QStringLiteral("1"), "wanshan");
        prefs.setObject(QStringLiteral("1"), "ONESWitch");
        prefs.setObject(QStringLiteral("4"), "index");
        // QPointer turns null when the centre is deleted, which is how the wait below knows the
        // screen was torn down rather than only covered.
        QPointer<PersonalViewController> centre = c.open();
        QVERIFY(prefs.hasKey("VEKCURRENCY"));

        c.tap("exitButton");
        // settle() runs on each poll so the navigation that log out starts can finish while the
        // wait repeats.
        QVERIFY(c.h.waitUntil([&] {
            c.settle();
            return qobject_cast<LoginViewController *>(c.h.topScreen()) != nullptr && centre.isNull();
        }));
        // Every member-specific key goes, including VEKCURRENCY, which the centre's answer had
        // just stored.
        for (const char *key :
             {"USERID", "VEKNUMBER", "VEKCURRENCY", "IMAGEHEAD", "USERNAME", "USERPHONE", "login"})
            QVERIFY2(!prefs.hasKey(key), key);
        // The tab index goes back to "0"; wanshan, ONESWitch and complementTaskOver keep their
        // values ("1", "1" and the answer's "0").
        QCOMPARE(prefs.stringForKey("index"), QStringLiteral("0"));
        QCOMPARE(prefs.stringForKey("wanshan"), QStringLiteral("1"));
        QCOMPARE(prefs.stringForKey("complementTaskOver"), QStringLiteral("0"));
        QCOMPARE(prefs.stringForKey("ONESWitch"), QStringLiteral("1"));
        QCOMPARE(MemberRecord::rememberedUserName(), QStringLiteral("13900001111"));
        QCOMPARE(MemberRecord::rememberedPassword(), QStringLiteral("abc123"));
    }
};

KORVEL_TEST_MAIN(PersonalCentreTest)
#include "tst_personal_centre.moc"
