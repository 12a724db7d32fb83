#pragma once

// Shared steps of the account screen tests: the app against the fake back end,
// with fresh kits and the login screen as root.

#include "support/AppHarness.h"
#include "support/FakeBackend.h"

#include "kits/KitJournal.h"
#include "kits/Kits.h"
#include "platform/AlertView.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>
#include <QTimeZone>

// Noon of a day in the app's time zone, in milliseconds since 1970 (the back end's dates).
inline qint64 noonOf(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(12, 0), QTimeZone("Asia/Shanghai")).toMSecsSinceEpoch();
}

struct AccountApp
{
    AppHarness h;
    FakeBackend fb;

    AccountApp() { start(); }
    // A later run of the app over the same data folder (preferences, remembered credentials).
    explicit AccountApp(const QString &dataDir) : h(QSize(320, 568), dataDir) { start(); }
    void start()
    {
        fb.start();
        Settings::instance().set("baseUrl", fb.baseUrl());
        Kits::reset();
        KitJournal::clear();
    }

    static Preferences &prefs() { return Preferences::standardUserDefaults(); }

    // A launch after the first one: no intro and no install token. The launch's
    // own requests are over and forgotten before the test starts.
    void boot()
    {
        if (!prefs().hasKey("showGuide"))
            prefs().setBool(true, "showGuide");
        h.boot();
        h.settleLaunch();
        fb.clearRequests();
        settle();
    }
    // Lets pushes, pops and their animations finish on the virtual clock.
    void settle() { h.advance(1000); }

    QLineEdit *field(const QString &name) const { return h.find<QLineEdit>(name); }
    void type(const QString &name, const QString &text)
    {
        QLineEdit *f = field(name);
        QVERIFY2(f, qPrintable(name));
        f->clear();
        h.type(f, text);
    }
    void tap(const QString &nameOrText) { QVERIFY2(h.tap(nameOrText), qPrintable(nameOrText)); }

    // Messages of the visible alerts, each checked to be the screens' refusal alert.
    QStringList warnings() const
    {
        QStringList out;
        for (AlertView *a : h.alerts()) {
            if (a->title() != QStringLiteral("温馨提示") || a->buttonTitles() != QStringList{"OK"})
                out.append(QStringLiteral("unexpected alert: %1").arg(a->title()));
            else
                out.append(a->message());
        }
        return out;
    }
    void dismissAlerts()
    {
        while (!h.alerts().isEmpty())
            h.tapAlertButton(QStringLiteral("OK"));
    }

    // Lets the back end receive and answer anything that was sent.
    void letRequestsArrive() { h.waitForAnswers(); }
    bool waitForRequest(const QString &path)
    {
        return h.waitUntil([&] { return !fb.requestsFor(path).isEmpty(); });
    }
    bool waitForToast(const QString &text)
    {
        return h.waitUntil([&] { return h.toasts().contains(text); });
    }
    bool waitForTop(const QString &className)
    {
        return h.waitUntil([&] {
            settle();
            const QStringList stack = h.screenStack();
            return !stack.isEmpty() && stack.last() == className;
        });
    }

    // Every file the run could have written: the harness folder and the
    // app's standard locations.
    QStringList filesHolding(const QByteArray &secret) const
    {
        QStringList out;
        const QStringList roots{h.tempPath(),
                                QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
                                QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                                QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
                                QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)};
        for (const QString &root : roots) {
            QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile f(it.next());
                if (f.open(QIODevice::ReadOnly) && f.readAll().contains(secret))
                    out.append(f.fileName());
            }
        }
        return out;
    }
};

// The fixture answer of the path with some fields of its member replaced (an
// invalid value takes the field out).
inline QVariantMap answerWithMember(AccountApp &app, const QString &path, const QVariantMap &changes)
{
    QVariantMap answer = QJsonDocument::fromJson(app.fb.answerFor(path)).toVariant().toMap();
    QVariantMap data = answer.value("data").toMap();
    QVariantMap member = data.value("member").toMap();
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.value().isValid())
            member.insert(it.key(), it.value());
        else
            member.remove(it.key());
    }
    data.insert("member", member);
    answer.insert("data", data);
    return answer;
}

// Through the login screen, as the member the back end answers with.
inline bool logInAs(AccountApp &app, const QVariantMap &member)
{
    const QString login = QStringLiteral("/app/new/login.html");
    app.fb.setAnswer(login, QVariant(answerWithMember(app, login, member)));
    app.type("phoneField", member.value("phone").toString());
    app.type("passwordField", QStringLiteral("abc123"));
    app.tap("loginButton");
    const QString id = member.value("id").toString();
    const bool in = app.h.waitUntil(
        [&] { return app.prefs().stringForKey("login") == "1" && app.prefs().stringForKey("USERID") == id; });
    app.settle();
    return in;
}

// The personal centre through its tab, its answer in.
inline bool openCentre(AccountApp &app)
{
    const QString centre = QStringLiteral("/app/new/myCenter.html");
    const int before = int(app.fb.requestsFor(centre).size());
    if (!app.h.tap("tabItem4"))
        return false;
    app.settle();
    const bool answered = app.h.waitUntil([&] {
        app.h.advance(0);
        return app.fb.requestsFor(centre).size() > before && app.h.find("exitButton");
    });
    return answered && app.h.waitForRequestsToEnd();
}

// The "注销" button of the personal centre, as a member logs out.
inline bool logOutThroughTheCentre(AccountApp &app)
{
    app.settle();
    if (!app.h.find("exitButton") && !openCentre(app))
        return false;
    app.settle();
    if (!app.h.tap("exitButton"))
        return false;
    return app.waitForTop("LoginViewController");
}
