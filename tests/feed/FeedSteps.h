/*
 * Holds the inline helpers and the FeedApp fixture used by the feed tests. FeedApp starts the fake
 * back end, points baseUrl at it, resets the kits and the journal, stores the member in USERID and
 * boots the harness. It then clears the requests made during launch, so that request counts start
 * from zero. The free functions build post rows and list answers in the back end's shape and read
 * rows back out of the stored list answer. A test calls openFeed, then uses waitForRequests,
 * waitIdle or waitForToast around its taps.
 */
#pragma once

// Shared steps of the feed's screen tests: the app against the fake back end
// with the fixture member 10001 logged in, the Pelmo tab a tap away.

#include "support/AppHarness.h"
#include "support/FakeBackend.h"

#include "app/BVBaseViewController.h"
#include "app/PresentAlert.h"
#include "feed/PelmoForumViewController.h"
#include "kits/KitJournal.h"
#include "kits/Kits.h"
#include "net/BVNetworkHandler.h"
#include "platform/AlertView.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/ViewAnimation.h"
#include "platform/Window.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QTest>
#include <QTimeZone>

namespace feed {

// The fake back end paths the feed screens call; kListPath is the one listedPostRow reads and
// openFeed waits on.
inline const QString kListPath = QStringLiteral("/app/new/member/getFromuList.html");
inline const QString kHotPath = QStringLiteral("/app/new/member/getFromuListOfReply.html");
inline const QString kDetailPath = QStringLiteral("/app/new/member/fromuContent.html");
inline const QString kLovePath = QStringLiteral("/app/member/giveLove.html");
inline const QString kTreadPath = QStringLiteral("/app/member/giveTread.html");
inline const QString kGiftPath = QStringLiteral("/app/member/addGiveGift.html");
inline const QString kReportPath = QStringLiteral("/app/member/addFromuOperate.html");
inline const QString kGiftGiversPath = QStringLiteral("/app/new/member/fromuGift.html");
inline const QString kHeartGiversPath = QStringLiteral("/app/new/member/fromuLove.html");
inline const QString kCommentPath = QStringLiteral("/app/pelmo/saveUserLeave.html");
inline const QString kMe = QStringLiteral("10001");
// The time for an alert's animation plus one frame, for advancing until an alert has finished
// showing.
inline constexpr int kSettle = PresentAlert::kAnimationMSecs + ViewAnimation::kFrameMs;

// A post's row as the back end's feed lists it; empty when it is not listed.
inline QVariantMap listedPostRow(const FakeBackend &fb, int id)
{
    // Walks data.fromuList.rows of the stored list answer; a missing level at any step gives an
    // empty list, and the function then returns an empty map.
    const QVariantList rows = QJsonDocument::fromJson(fb.answerFor(kListPath))
                                  .toVariant()
                                  .toMap()
                                  .value("data")
                                  .toMap()
                                  .value("fromuList")
                                  .toMap()
                                  .value("rows")
                                  .toList();
    // The first row whose id matches wins; a row with no id reads as 0 through toInt.
    for (const QVariant &r : rows)
        if (r.toMap().value("id").toInt() == id)
            return r.toMap();
    return {};
}

// Milliseconds since 1970 of a China-time moment (the back end's dates).
inline qint64 chinaTime(int year, int month, int day, int hour, int minute)
{
    // The moment is read in Asia/Shanghai (UTC+8), so 9:30 there is 01:30 UTC on the same day.
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone("Asia/Shanghai"))
        .toMSecsSinceEpoch();
}

// Wrapping the text in brackets lets a bare JSON value such as 5 or "x" be parsed; text that fails
// to parse gives an invalid QVariant.
inline QVariant json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray("[").append(text).append(']')).toVariant().toList().value(0);
}

// One post row as the feed lists send it.
inline QVariantMap postRow(int id, const QString &member, const QString &nickname,
                           const QString &imgs = QString())
{
    // member and memberId both hold the member string read as a number; every row shares the same
    // counts and the same China-time creation moment.
    QVariantMap row{{"id", id},
                    {"member", member.toLongLong()},
                    {"memberId", member.toLongLong()},
                    {"nickname", nickname},
                    {"headimg", ""},
                    {"gender", 1},
                    {"content", QStringLiteral("第%1条").arg(id)},
                    {"create_date", chinaTime(2026, 12, 1, 9, 30)},
                    {"love", 3},
                    {"tread", 0},
                    {"reply", 2},
                    {"gift", 1},
                    {"appointments", 0}};
    // imgs is sent only when a string is given: the null default leaves the key out, while an
    // empty string sends an empty imgs.
    if (!imgs.isNull())
        row.insert("imgs", imgs);
    return row;
}

inline QVariantMap listAnswer(const QVariantList &rows)
{
    // This is the same data.fromuList.rows shape that listedPostRow reads back.
    return QVariantMap{{"status", 1},
                       {"msg", "查询成功"},
                       {"data", QVariantMap{{"fromuList", QVariantMap{{"rows", rows}}}}}};
}

struct FeedApp
{
    AppHarness h;
    FakeBackend fb;

    // The post's row as the fixture feed lists it; empty when it is not listed.
    QVariantMap listedRow(int id) const { return listedPostRow(fb, id); }

    // The back end runs and baseUrl points at it before boot, and USERID is set before boot, so
    // the app launches as that member; showGuide is set to true only when it is absent.
    FeedApp()
    {
        fb.start();
        Settings::instance().set("baseUrl", fb.baseUrl());
        Kits::reset();
        KitJournal::clear();
        prefs().setObject(kMe, "USERID");
        if (!prefs().hasKey("showGuide"))
            prefs().setBool(true, "showGuide");
        h.boot();
        h.settleLaunch();
        fb.clearRequests();
        settle();
    }

    static Preferences &prefs() { return Preferences::standardUserDefaults(); }
    void settle() { h.advance(1000); }

    NavigationController *nav() const
    {
        return qobject_cast<NavigationController *>(Window::shared().rootViewController());
    }
    template <typename T = QWidget> T *find(const QString &name) const { return h.find<T>(name); }

    // Nothing in flight and no loading indicator left.
    bool waitIdle()
    {
        // First waits until no network item is in flight, then keeps advancing the clock until the
        // loading toast is gone; the second wait runs only if the first succeeded.
        return h.waitUntil([] { return BVNetworkHandler::sharedInstance().networkItems().isEmpty(); }) &&
               h.waitUntil([&] {
                   h.advance(0);
                   return !h.toasts().contains(QStringLiteral("loading..."));
               });
    }
    bool waitForRequests(const QString &path, int count)
    {
        // waitIdle runs even when the count never arrives, but only the arrival decides the
        // result.
        const bool arrived = h.waitUntil([&] { return fb.requestsFor(path).size() >= count; });
        waitIdle();
        return arrived;
    }
    bool waitForToast(const QString &text)
    {
        return h.waitUntil([&] { return h.toasts().contains(text); });
    }

    // The Pelmo tab as a person opens it, with its first page loaded.
    PelmoForumViewController *openFeed()
    {
        // Counting first means opening waits for one list request more than have already been
        // made.
        const int before = int(fb.requestsFor(kListPath).size());
        BVBaseViewController::postTabbar(new PelmoForumViewController);
        settle();
        waitForRequests(kListPath, before + 1);
        settle();
        // Gives null when the top screen is not a PelmoForumViewController.
        return qobject_cast<PelmoForumViewController *>(h.topScreen());
    }
};

} // namespace feed
