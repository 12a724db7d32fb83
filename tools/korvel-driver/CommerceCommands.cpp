/*
 * Registers three app-bound commands: "commerce", "option" and "pasteboard". "commerce" builds the
 * one view controller named by "open" and sets it up as that screen's opener would, including the
 * shared preferences the merchant list's openers write. It pushes the screen, animated, onto the
 * navigation controller that is the window's root and answers with the pushed class's name.
 * "option" works on whichever pop-up list is on screen: it finds the row by index or exact text
 * and taps the middle of the part that is showing. "pasteboard" reads back the general
 * pasteboard's text.
 */
#include "CommerceCommands.h"

#include "CommandError.h"
#include "Driver.h"
#include "DriverArgs.h"
#include "WidgetFinder.h"

#include "support/AppHarness.h"

#include "app/ZTPopView.h"
#include "commerce/BuinessMangessViewController.h"
#include "commerce/BusinessDetailViewController.h"
#include "commerce/BusinessListViewController.h"
#include "commerce/CardCenterViewController.h"
#include "commerce/FllowViewController.h"
#include "commerce/MyMoneydeileViewController.h"
#include "commerce/MyShiwuViewController.h"
#include "commerce/RootViewController.h"
#include "commerce/ScanPaymentViewController.h"
#include "commerce/SellJoinViewController.h"
#include "commerce/TransferPaymentViewController.h"
#include "commerce/unopened/MyOrderViewController.h"
#include "commerce/unopened/OrderDeliteViewController.h"
#include "commerce/unopened/ScanViewController.h"
#include "platform/NavigationController.h"
#include "platform/Pasteboard.h"
#include "platform/Preferences.h"
#include "platform/Window.h"

#include <QListWidget>

namespace {

// The merchant categories as the home screen's buttons name them, with their codes.
const QStringList kCategories{QStringLiteral("美食"), QStringLiteral("电影"), QStringLiteral("酒店"),
                              QStringLiteral("娱乐"), QStringLiteral("生活"), QStringLiteral("购物"),
                              QStringLiteral("丽人"), QStringLiteral("其他")};

// Fails with a CommandError when there is no window, or when its root view controller is not a
// NavigationController.
NavigationController *frontNavigation()
{
    auto *nav = Window::exists() ? qobject_cast<NavigationController *>(Window::shared().rootViewController())
                                 : nullptr;
    if (!nav)
        fail(QStringLiteral("the window shows no navigation stack to push onto"));
    return nav;
}

// Builds the merchant list for "opener", always calling synchronize at the end. Only "category",
// "hot" and "near" write the "type" and "index" preferences. "taskShare" and "taskActivity" set a
// task type instead, and "followed" falls to the plain list branch.
ViewController *merchantList(const QJsonObject &c)
{
    const QString opener = DriverArgs::requireChoice(
        c, "opener", {"category", "hot", "near", "taskShare", "taskActivity", "followed"});
    Preferences &prefs = Preferences::standardUserDefaults();
    auto *list = new BusinessListViewController;
    if (opener == "category") {
        const QString category = DriverArgs::requireChoice(c, "category", kCategories);
        list->setTitleStr(category);
        // The category code is its 1-based place in kCategories: the first category gives "1" and
        // the eighth gives "8". requireChoice has already checked the name, so indexOf never
        // returns -1 here.
        list->setBtype(QString::number(kCategories.indexOf(category) + 1));
        list->setTypeStr("list");
        prefs.setObject(category, "type");
        prefs.setObject(QStringLiteral("0"), "index");
    } else if (opener == "hot") {
        list->setTitleStr(QStringLiteral("热门活动商家"));
        list->setTypeStr("activity");
        prefs.setObject(QStringLiteral("正在活动"), "type");
        prefs.setObject(QStringLiteral("2"), "index");
    } else if (opener == "near") {
        // "near" leaves both the title and the stored "type" empty, and stores index "3".
        list->setTitleStr(QString(""));
        list->setTypeStr("near");
        prefs.setObject(QString(""), "type");
        prefs.setObject(QStringLiteral("3"), "index");
    } else if (opener == "taskShare") {
        list->setTitleStr(QStringLiteral("所有分类"));
        list->setTypeStr("list");
        list->setTaskType("98");
    } else if (opener == "taskActivity") {
        list->setTitleStr(QStringLiteral("热门活动"));
        list->setTypeStr("activity");
        list->setTaskType("6");
    } else {
        list->setTitleStr(QStringLiteral("所有分类"));
        list->setTypeStr("list");
    }
    prefs.synchronize();
    return list;
}

// Any key other than those listed is rejected, even when the chosen screen ignores it. For
// example, "id" is accepted next to "open": "join" and simply goes unused.
QJsonObject commerce(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"open", "opener", "category", "id", "mode", "title", "balance", "code"});
    const QString open = DriverArgs::requireChoice(
        c, "open",
        {"merchants", "merchant", "followed", "messages", "join", "transfer", "recharge", "scanner",
         "scanPay", "secondScanner", "ledger", "prizes", "orders", "orderDetail"});
    // The navigation stack is looked up before any screen is built, so a missing stack fails
    // before anything is allocated.
    NavigationController *nav = frontNavigation();
    ViewController *screen = nullptr;
    if (open == "merchants") {
        screen = merchantList(c);
    } else if (open == "merchant") {
        auto *page = new BusinessDetailViewController;
        page->setIdString(DriverArgs::requireString(c, "id"));
        screen = page;
    } else if (open == "followed") {
        auto *followed = new FllowViewController;
        // "mode" defaults to "merchants". Only "message" changes the screen; any other value is
        // rejected by optionalChoice.
        const QString mode = DriverArgs::optionalChoice(c, "mode", {"merchants", "message"}, "merchants");
        if (mode == "message")
            followed->setType("message");
        screen = followed;
    } else if (open == "messages") {
        auto *messages = new BuinessMangessViewController;
        messages->setBusinessId(DriverArgs::requireString(c, "id"));
        messages->setTitleStr(DriverArgs::optionalString(c, "title"));
        screen = messages;
    } else if (open == "join") {
        screen = new SellJoinViewController;
    } else if (open == "transfer") {
        auto *transfer = new TransferPaymentViewController;
        transfer->setBusinessId(DriverArgs::requireString(c, "id"));
        transfer->setBusinessName(DriverArgs::optionalString(c, "title"));
        screen = transfer;
    } else if (open == "recharge") {
        auto *recharge = new CardCenterViewController;
        // The balance defaults to the stored VEKCURRENCY preference when "balance" is not given.
        recharge->setVekMoney(DriverArgs::optionalString(
            c, "balance", Preferences::standardUserDefaults().stringForKey(QStringLiteral("VEKCURRENCY"))));
        screen = recharge;
    } else if (open == "scanner") {
        screen = new RootViewController;
    } else if (open == "scanPay") {
        auto *pay = new ScanPaymentViewController;
        pay->setCodeStr(DriverArgs::requireString(c, "code"));
        screen = pay;
    } else if (open == "secondScanner") {
        screen = new ScanViewController;
    } else if (open == "ledger") {
        screen = new MyMoneydeileViewController;
    } else if (open == "prizes") {
        screen = new MyShiwuViewController;
    } else if (open == "orders") {
        screen = new MyOrderViewController;
    } else {
        // Reached only for "orderDetail", the last choice requireChoice allows.
        screen = new OrderDeliteViewController;
    }
    // The answer names the class by its meta-object, so "open": "merchants" answers {"opened":
    // "BusinessListViewController"}.
    const QString className = QString::fromLatin1(screen->metaObject()->className());
    nav->pushViewController(screen, true);
    // Events are processed once after the push, so the new screen's first work runs before the
    // answer goes back.
    driver.harness().processEvents();
    return {{"opened", className}};
}

QJsonObject option(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"text", "row"});
    // Exactly one of "text" or "row" is required. Both or neither fails.
    if (c.contains("text") == c.contains("row"))
        fail(QStringLiteral("give \"text\" (what the row shows) or \"row\""));
    // A person picks from the list once it has opened.
    driver.harness().waitForTransitions();
    ZTPopView *pop = nullptr;
    // When more than one pop-up is shown, the last one findChildren returns wins.
    for (ZTPopView *p : Window::shared().findChildren<ZTPopView *>())
        if (WidgetFinder::isShown(p))
            pop = p;
    if (!pop)
        fail(QStringLiteral("no pop-up list is open: tap a filter first"));
    QListWidget *table = pop->showTableView();
    int row = -1;
    if (c.contains("row")) {
        // The index must lie between 0 and the last row; requireInteger checks this against the
        // list's current row count.
        row = int(DriverArgs::requireInteger(c, "row", 0, table->count() - 1));
    } else {
        const QString text = DriverArgs::requireString(c, "text");
        // Matches are exact and whole. If two rows show the same text, the later row is picked.
        for (int i = 0; i < table->count(); ++i)
            if (table->item(i)->text() == text)
                row = i;
        if (row < 0) {
            QStringList offered;
            for (int i = 0; i < table->count(); ++i)
                offered.append(table->item(i)->text());
            fail(QStringLiteral("the pop-up list has no row \"%1\" (it offers %2)")
                     .arg(text, offered.join(", ")));
        }
    }
    // The row's rectangle is clipped to the viewport. It is empty when the row is not yet inside
    // the visible area, for example while the list is still growing open.
    const QRect rect = table->visualItemRect(table->item(row)) & table->viewport()->rect();
    if (rect.isEmpty())
        fail(QStringLiteral("row %1 of the pop-up list is not open yet: advance the clock").arg(row));
    WidgetFinder::Touch t;
    t.receiver = table->viewport();
    t.local = rect.center();
    // The touch carries both the viewport-local point and the same point in window coordinates.
    t.inWindow = table->viewport()->mapTo(&Window::shared(), t.local);
    WidgetFinder::tapAt(t);
    driver.harness().processEvents();
    return {{"picked", table->item(row)->text()}, {"row", row}};
}

QJsonObject pasteboard(const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {});
    // Takes no arguments. It answers with the pasteboard's current string, whatever put it there.
    return {{"text", Pasteboard::generalPasteboard().string()}};
}

} // namespace

// All three commands are registered as needing a running app, so the driver refuses them before
// "start".
void CommerceCommands::registerAll(Driver &driver)
{
    Driver *d = &driver;
    driver.registerCommand(
        "commerce",
        {[d](const QJsonObject &c) { return commerce(*d, c); }, true,
         "open (merchants [opener: category (category: 美食…其他) | hot | near | taskShare | "
         "taskActivity | followed], merchant [id], followed [mode: message], messages [id, title], "
         "join, transfer [id, title], recharge [balance], scanner, scanPay [code], secondScanner, ledger, "
         "prizes, "
         "orders, orderDetail): pushes the screen as its opener does"});
    driver.registerCommand("option", {[d](const QJsonObject &c) { return option(*d, c); }, true,
                                      "text or row: taps a row of the open pop-up list"});
    driver.registerCommand("pasteboard", {[](const QJsonObject &c) { return pasteboard(c); }, true,
                                          "the text a copy button put on the general pasteboard"});
}
