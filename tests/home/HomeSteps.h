#pragma once

// Shared steps of the home, task and game screen tests: the app logged in as
// the fixture member against the fake back end, the home screen in the drawer
// at the root, and helpers to push screens and read what they show.

#include "support/AppHarness.h"
#include "support/FakeBackend.h"
#include "support/FixtureLogin.h"

#include "app/Pictures.h"
#include "home/HomeViewController.h"
#include "kits/KitJournal.h"
#include "kits/Kits.h"
#include "net/BVNetworkHandler.h"
#include "platform/AlertView.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/Window.h"
#include "shell/ZYMenuController.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace homesteps {

inline const QString kMe = QStringLiteral("10001");

struct HomeApp
{
    AppHarness h;
    FakeBackend fb;

    explicit HomeApp(QSize screen = QSize(320, 568)) : h(screen)
    {
        fb.start();
        Settings::instance().set("baseUrl", fb.baseUrl());
        Kits::reset();
        KitJournal::clear();
    }

    static Preferences &prefs() { return Preferences::standardUserDefaults(); }

    // Launches logged in as the fixture member (whose profile is complete, unless
    // the test says what "wanshan" holds: an invalid value leaves it out); the
    // launch's own requests are over and forgotten when it returns.
    void boot(const QVariant &wanshan = QStringLiteral("1"))
    {
        const QString error = FixtureLogin::store(FixtureLogin::answer(&fb, fb.baseUrl()));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        if (wanshan.isValid())
            prefs().setObject(wanshan, "wanshan");
        else
            prefs().removeObjectForKey("wanshan");
        h.boot();
        h.settleLaunch();
        waitIdle();
        settle();
        fb.clearRequests();
    }

    // Lets pushes, pops and their animations finish on the virtual clock.
    void settle() { h.advance(1000); }
    bool waitIdle()
    {
        return h.waitUntil([] { return BVNetworkHandler::sharedInstance().networkItems().isEmpty(); }, 10000);
    }
    bool waitForRequest(const QString &path, int count = 1)
    {
        return h.waitUntil([&] { return fb.requestsFor(path).size() >= count; }) && waitIdle();
    }
    // The back-end operations asked for (pictures the screens load are left out).
    QStringList operations() const
    {
        QStringList out;
        for (const FakeBackend::Request &r : fb.requests())
            if (!r.path.startsWith(QStringLiteral("/pictures/")))
                out << r.path;
        return out;
    }
    // Lets anything sent come back (no request is then the outcome).
    void letRequestsArrive() { h.waitForAnswers(); }

    NavigationController *nav() const
    {
        return qobject_cast<NavigationController *>(Window::shared().rootViewController());
    }
    HomeViewController *home() const
    {
        auto *menu = qobject_cast<ZYMenuController *>(nav() ? nav()->rootViewController() : nullptr);
        return menu ? qobject_cast<HomeViewController *>(menu->rootViewController()) : nullptr;
    }
    ViewController *top() const { return nav() ? nav()->topViewController() : nullptr; }
    template <typename T> T *topAs() const { return qobject_cast<T *>(top()); }

    template <typename T> T *push(T *screen)
    {
        nav()->pushViewController(screen, false);
        h.processEvents();
        return screen;
    }
    void pop()
    {
        nav()->popViewControllerAnimated(false);
        settle();
    }

    template <typename T = QWidget> T *find(const QString &name) const { return h.find<T>(name); }
    template <typename T = QWidget> T *findIn(QObject *root, const QString &name) const
    {
        return root ? root->findChild<T *>(name) : nullptr;
    }
    void tap(const QString &nameOrText) { QVERIFY2(h.tap(nameOrText), qPrintable(nameOrText)); }
    void tap(QWidget *w) { QVERIFY(w && h.tap(w)); }

    bool waitForToast(const QString &text)
    {
        return h.waitUntil([&] { return h.toasts().contains(text); });
    }
    QStringList alertTexts() const { return h.alertTexts(); }

    void answer(const QString &path, const QVariant &json) { fb.setAnswer(path, json); }
};

// The picture of that name as the screens draw it into a view of that size.
inline QImage picture(const QString &name, const QSize &size)
{
    return Pictures::pixmap(name, size).toImage();
}

inline QVariantMap envelope(const QVariant &data, int status = 1,
                            const QString &msg = QStringLiteral("操作成功"))
{
    return QVariantMap{{"status", status}, {"data", data}, {"msg", msg}};
}

inline QVariant null()
{
    return QVariant::fromValue(nullptr);
}

} // namespace homesteps
