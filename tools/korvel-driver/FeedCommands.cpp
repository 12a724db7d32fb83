/*
 * Adds the feedScreen command, which builds one of five feed screens, pushes it without animation
 * on the navigation controller at the window's root, lets events run and answers with the new
 * screen's class and the harness's screen stack. kScreens holds the accepted words, in the order
 * the error message lists them; makeScreen maps each word to its controller, and only "olderPost"
 * reads further fields.
 */
#include "FeedCommands.h"

#include "CommandError.h"
#include "Driver.h"
#include "DriverArgs.h"

#include "support/AppHarness.h"

#include "feed/unopened/FollowYuanViewController.h"
#include "feed/unopened/MyShowViewController.h"
#include "feed/unopened/NewsFindViewController.h"
#include "feed/unopened/NewsVekFriendsViewController.h"
#include "feed/unopened/PelmoTextViewController.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"

#include <QJsonArray>

namespace {

const QStringList kScreens{QStringLiteral("findFriends"), QStringLiteral("nearby"), QStringLiteral("chance"),
                           QStringLiteral("ownShow"), QStringLiteral("olderPost")};

// Any word other than the first four builds the older post screen, so callers pass only words that
// requireChoice has already checked against kScreens.
ViewController *makeScreen(const QString &which, const QJsonObject &c)
{
    if (which == QLatin1String("findFriends"))
        return new NewsVekFriendsViewController;
    if (which == QLatin1String("nearby"))
        return new NewsFindViewController;
    if (which == QLatin1String("chance"))
        return new FollowYuanViewController;
    if (which == QLatin1String("ownShow"))
        return new MyShowViewController;
    const QJsonValue post = c.value(QStringLiteral("post"));
    if (!post.isObject())
        fail(QStringLiteral("\"olderPost\" needs \"post\": a post row ({\"id\": ..., \"nickname\": ...})"));
    auto *screen = new PelmoTextViewController;
    // The post object's fields are handed over as a variant map; "taskType" defaults to empty text
    // when absent.
    screen->setDic(post.toObject().toVariantMap());
    screen->setTaskType(DriverArgs::optionalString(c, QStringLiteral("taskType")));
    return screen;
}

QJsonObject feedScreen(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"screen", "post", "taskType"});
    const QString which = DriverArgs::requireChoice(c, QStringLiteral("screen"), kScreens);
    // allowOnly accepts "post" and "taskType" for every screen, so this check limits them to
    // "olderPost".
    if (which != QLatin1String("olderPost") && (c.contains("post") || c.contains("taskType")))
        fail(QStringLiteral("\"post\" and \"taskType\" go with \"olderPost\" only"));
    // The push goes on the window's root controller, which must be a NavigationController, not on
    // the stack of whatever screen is in front.
    auto *nav = qobject_cast<NavigationController *>(Window::shared().rootViewController());
    if (!nav)
        fail(QStringLiteral("the app shows no navigation stack to push on"));
    ViewController *screen = makeScreen(which, c);
    nav->pushViewController(screen, false);
    AppHarness &h = driver.harness();
    // Events run before the stack is read, so the answer is built after the push has been handled.
    h.processEvents();
    return {{"screen", QString::fromLatin1(screen->metaObject()->className())},
            {"stack", QJsonArray::fromStringList(h.screenStack())}};
}

} // namespace

void FeedCommands::registerAll(Driver &driver)
{
    Driver *d = &driver;
    // needsApp is true: the handler reads the window and harness of a running app.
    driver.registerCommand(
        "feedScreen", {[d](const QJsonObject &c) { return feedScreen(*d, c); }, true,
                       "screen (findFriends|nearby|chance|ownShow|olderPost) [post: a post row, taskType]: "
                       "pushes a feed screen that no entry of the app opens"});
}
