// Keys reach only the screen in front. A click on a control, through the
// window as a mouse gives it, then Space and Return through the window as the
// platform hands keys over: whatever the click brought in front (a pushed
// screen, a popped one, a modal screen, a tab, an overlay, or nothing new), no
// key presses a control again, on the screen in front or on one it covers, and
// the back end hears nothing from a screen nobody sees. Text fields keep
// taking the keys typed into them, Return included.

#include "home/HomeSteps.h"
#include "support/Scene.h"
#include "support/TestMain.h"
#include "support/WindowPointer.h"

#include "feed/FeedSteps.h"

#include "app/Screens.h"
#include "chat/ChatViewController.h"
#include "chat/XHMessageTextView.h"
#include "commerce/ConfirmPayViewController.h"
#include "commerce/PackageDetailViewController.h"
#include "feed/PQModel.h"
#include "feed/PQTextViewController.h"
#include "home/ActivityDetailController.h"
#include "platform/ProgressHud.h"
#include "platform/TransitionGuard.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>

using namespace homesteps;

namespace {

const QString kGamePath = QStringLiteral("/app/member/game.html");

// The fixture member at home, with coins for a package.
struct World : HomeApp
{
    World()
    {
        boot();
        prefs().setObject(QStringLiteral("128600"), "VEKCURRENCY");
    }

    // Every answer sent so far has landed and every screen change has come to rest.
    void rest()
    {
        letRequestsArrive();
        waitIdle();
        settle();
        h.waitForTransitions();
    }
    template <typename T> T *open(T *screen)
    {
        push(screen);
        rest();
        return screen;
    }
    PackageDetailViewController *openPackage()
    {
        auto *package = new PackageDetailViewController;
        package->setDic({{"name", "双人下午茶套餐"}, {"price", "10"}, {"business", "202"}});
        package->setBusinessName(QStringLiteral("小城咖啡"));
        return open(package);
    }
    ConfirmPayViewController *openConfirm()
    {
        PackageDetailViewController *package = openPackage();
        auto *confirm = new ConfirmPayViewController;
        confirm->setBusinessName(QStringLiteral("小城咖啡"));
        confirm->setDic(package->dic());
        return open(confirm);
    }
    // The merchant list, as home's second tile opens it.
    void openMerchantList()
    {
        tap("tile2");
        rest();
    }

    // A click through the window, as a mouse gives it.
    void click(QWidget *w)
    {
        h.waitForTransitions();
        WindowPointer::tap(w);
        h.processEvents();
    }
    // A key as the platform hands it to the window: to the window's focus, whatever that is.
    void key(Qt::Key key)
    {
        QTest::keyClick(WindowPointer::handle(), key);
        h.processEvents();
    }
    // Text as an input method hands it to the window.
    void typeText(const QString &text)
    {
        QTest::sendKeyEvent(QTest::Click, WindowPointer::handle(), Qt::Key_unknown, text, Qt::NoModifier);
        h.processEvents();
    }
};

Scene scene(const World &w)
{
    Scene s;
    Window &window = Window::shared();
    s.note(w.h.screens());
    QList<QWidget *> screenViews;
    for (ViewController *m : window.modalStack())
        screenViews.append(m->view());
    if (window.rootViewController())
        screenViews.append(window.rootViewController()->view());
    // Whatever else lies on the window and shows, indicators and toasts aside.
    for (QWidget *child : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && !screenViews.contains(child) && !qobject_cast<ProgressHud *>(child))
            s.overlays.append(QString::fromLatin1(child->metaObject()->className()));
    s.operations = w.operations();
    // The quantity on 确认支付, which a key could change too.
    if (auto *quantity = w.find<QLineEdit>(QStringLiteral("numTF")))
        s.extra = QStringLiteral("quantity ") + quantity->text();
    return s;
}

// The focus the window's keys go to, if any, is on the screen in front: in
// front, or on that screen under an overlay of it (a field the person typed in
// waits there, its keys dropped, until the overlay goes).
QString strayFocus()
{
    Window &window = Window::shared();
    QWidget *focus = window.focusWidget();
    if (!focus || window.isInFront(focus))
        return QString();
    ViewController *top = window.topViewController();
    QWidget *screen = top ? top->view() : nullptr;
    if (screen && screen->isAncestorOf(focus) && focus->isVisibleTo(screen))
        return QString();
    return QStringLiteral("the focus is on %1 \"%2\", on no screen in front")
        .arg(QString::fromLatin1(focus->metaObject()->className()), focus->objectName());
}

struct Row
{
    const char *name;
    // Opens the screen of the click; returns the control clicked.
    std::function<QWidget *(World &)> open;
};

const QList<Row> &rows()
{
    static const QList<Row> table{
        {"立即参加 pushes the shake game, which plays a turn",
         [](World &w) -> QWidget * {
             auto *activity = new ActivityDetailController;
             activity->setActivityId(QStringLiteral("301"));
             w.open(activity);
             return w.find("joinBtn");
         }},
        {"Vek币全额支付 pushes 确认支付",
         [](World &w) -> QWidget * {
             w.openPackage();
             return w.find("payBtn");
         }},
        {"确认支付's back pops to the package page",
         [](World &w) -> QWidget * {
             w.openConfirm();
             return w.find("leftButton");
         }},
        {"切换城市 presents the city chooser", [](World &w) -> QWidget * { return w.find("leftButton"); }},
        {"a tab makes its screen the root", [](World &w) -> QWidget * { return w.find("tabItem2"); }},
        {"赠送礼物 lays the gift picker over the post",
         [](World &w) -> QWidget * {
             const QVariantMap row = feed::listedPostRow(w.fb, 501);
             const PQModel post = PQModel::pqModel(row);
             auto *detail = new PQTextViewController;
             detail->setPqItem(post);
             detail->setPqId(post.pqId());
             w.open(detail);
             return w.find("giftButton");
         }},
        {"搜索 searches and changes no screen",
         [](World &w) -> QWidget * {
             w.openMerchantList();
             return w.find("searchButton");
         }},
    };
    return table;
}

} // namespace

class KeysInFrontTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aKeyAfterAClickPressesNothing_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("key");
        for (int i = 0; i < rows().size(); ++i) {
            QTest::addRow("%s, Space", rows().at(i).name) << i << int(Qt::Key_Space);
            QTest::addRow("%s, Return", rows().at(i).name) << i << int(Qt::Key_Return);
        }
    }
    void aKeyAfterAClickPressesNothing()
    {
        QFETCH(int, row);
        QFETCH(int, key);
        World w;
        QWidget *control = rows().at(row).open(w);
        QVERIFY2(control, "the way to the control");
        const Scene before = scene(w);
        w.click(control);
        w.rest();
        const Scene clicked = scene(w);
        QVERIFY2(clicked != before, qPrintable("the click acts: " + clicked.describe()));
        const QString focusAfterTheClick = strayFocus();

        for (int i = 0; i < 3; ++i) {
            w.key(Qt::Key(key));
            w.rest();
        }
        const Scene keyed = scene(w);
        QVERIFY2(keyed == clicked, qPrintable("after the click: " + clicked.describe() +
                                              "\nafter the keys: " + keyed.describe()));
        QCOMPARE(int(w.fb.requestsFor(kGamePath).size()), clicked.operations.count(kGamePath));
        // Nor is a key left waiting for a screen nobody sees.
        QVERIFY2(focusAfterTheClick.isEmpty(), qPrintable(focusAfterTheClick));
    }

    // A field the person typed in and that a screen or an overlay now covers
    // takes no key: nothing typed lands in it, Return searches nothing. Once
    // the overlay goes, typing goes on where it was; a screen that covered it
    // took its focus along.
    void aFieldCoveredTakesNoKey()
    {
        World w;
        w.openMerchantList();
        auto *search = w.find<QLineEdit>(QStringLiteral("searchTF"));
        QVERIFY(search);
        w.click(search);
        w.typeText(QStringLiteral("咖啡"));
        QCOMPARE(search->text(), QStringLiteral("咖啡"));

        // An alert over it.
        w.fb.clearRequests();
        AlertView *alert = AlertView::show(QStringLiteral("温馨提示"), QStringLiteral("网络不给力"), "OK");
        w.rest();
        w.typeText(QStringLiteral("豆腐"));
        w.key(Qt::Key_Return);
        w.rest();
        QCOMPARE(search->text(), QStringLiteral("咖啡"));
        QCOMPARE(w.operations(), QStringList());
        QVERIFY2(strayFocus().isEmpty(), qPrintable(strayFocus()));
        alert->dismissWithClickedButtonIndex(0);
        w.rest();
        w.typeText(QStringLiteral("店"));
        QCOMPARE(search->text(), QStringLiteral("咖啡店"));

        // A screen over it: the field's screen is left, and so is its focus.
        w.push(new ViewController);
        w.rest();
        QVERIFY2(strayFocus().isEmpty(), qPrintable(strayFocus()));
        w.fb.clearRequests();
        w.typeText(QStringLiteral("豆腐"));
        w.key(Qt::Key_Return);
        w.rest();
        QCOMPARE(search->text(), QStringLiteral("咖啡店"));
        QCOMPARE(w.operations(), QStringList());

        // And a modal screen over the window's root.
        w.pop();
        w.rest();
        w.click(search);
        w.top()->presentViewController(new ViewController, false);
        w.rest();
        QVERIFY2(strayFocus().isEmpty(), qPrintable(strayFocus()));
        w.typeText(QStringLiteral("豆腐"));
        w.key(Qt::Key_Return);
        w.rest();
        QCOMPARE(search->text(), QStringLiteral("咖啡店"));
        QCOMPARE(w.operations(), QStringList());
    }

    // Return in a field does what it always did: the login fields put the
    // keyboard away, the chat sends, the merchant search searches.
    void returnInAFieldWorks()
    {
        World w;
        {
            w.openMerchantList();
            auto *search = w.find<QLineEdit>(QStringLiteral("searchTF"));
            QVERIFY(search);
            w.click(search);
            w.typeText(QStringLiteral("咖啡"));
            w.fb.clearRequests();
            w.key(Qt::Key_Return);
            w.rest();
            const auto searches =
                w.fb.requestsFor(QStringLiteral("/app/new/business/findMainBusinessList.html"));
            QCOMPARE(int(searches.size()), 1);
            QCOMPARE(searches.first().field("value"), QStringLiteral("咖啡"));
            w.pop();
        }
        {
            KitJournal::clear();
            auto *chat = new ChatViewController(QStringLiteral("korvel10002"), false);
            chat->setTitle(QStringLiteral("苏晴"));
            w.open(chat);
            auto *input = w.find<XHMessageTextView>(QStringLiteral("inputTextView"));
            QVERIFY(input);
            w.click(input);
            w.typeText(QStringLiteral("你好"));
            QCOMPARE(input->toPlainText(), QStringLiteral("你好"));
            w.key(Qt::Key_Return);
            w.rest();
            QVERIFY2(KitJournal::calls().contains(QStringLiteral("messaging.send")),
                     qPrintable(KitJournal::calls().join(QStringLiteral(", "))));
            QVERIFY(input->toPlainText().isEmpty());
            w.pop();
        }
        {
            Window::shared().setRootViewController(
                new NavigationController(Screens::make(Screens::Role::Login)));
            w.rest();
            auto *phone = w.find<QLineEdit>(QStringLiteral("phoneField"));
            QVERIFY(phone);
            w.click(phone);
            QVERIFY(phone->hasFocus());
            w.typeText(QStringLiteral("13800000000"));
            QCOMPARE(phone->text(), QStringLiteral("13800000000"));
            w.key(Qt::Key_Return);
            QVERIFY(!phone->hasFocus());
        }
    }
};

KORVEL_TEST_MAIN(KeysInFrontTest)
#include "tst_keys_in_front.moc"
