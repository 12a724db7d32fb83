/*
 * Lets the driver play the outside services that the app's kits talk to, and shows what those kits
 * were asked. Each command checks its fields and reaches the installed kit through Kits. It
 * narrows that kit to its Local class with local(), which fails when another kind of kit is
 * installed. It then answers, reports or delivers something through that kit, and processes events
 * so the app reacts before the reply is built. kits reads KitJournal and, while the app runs, what
 * shares and payments are still waiting. registerAll also hooks every launch so the local sharing
 * and payment kits hold each request until the driver answers.
 */
#include "KitCommands.h"

#include "CommandError.h"
#include "Driver.h"
#include "DriverArgs.h"
#include "DriverJson.h"
#include "WidgetFinder.h"

#include "support/AppHarness.h"

#include "app/ShareView.h"
#include "kits/KitJournal.h"
#include "kits/Kits.h"
#include "kits/LocalMapKit.h"
#include "kits/LocalMessagingKit.h"
#include "kits/LocalOfferWallKit.h"
#include "kits/LocalPaymentKit.h"
#include "kits/LocalPushRegistration.h"
#include "kits/LocalSharingKit.h"
#include "platform/Device.h"
#include "platform/MotionEvents.h"
#include "platform/ViewController.h"

#include <QJsonArray>

namespace {

// dynamic_cast gives null when the installed kit is another class, and the failure names the kit.
// The returned reference lets callers chain the call.
template <typename Local, typename Kit> Local &local(Kit &kit, const char *name)
{
    auto *l = dynamic_cast<Local *>(&kit);
    if (!l)
        fail(QStringLiteral("the %1 kit is not the local one; the driver cannot answer for it")
                 .arg(QLatin1String(name)));
    return *l;
}

QJsonObject kits(Driver &driver, const QJsonObject &c)
{
    Q_UNUSED(driver)
    DriverArgs::allowOnly(c, {"kit", "clear"});
    const QString only = DriverArgs::optionalString(c, "kit");
    QJsonArray calls;
    // An empty or missing "kit" lists the entries of every kit; otherwise only that kit's entries
    // are listed.
    for (const KitJournal::Entry &e : only.isEmpty() ? KitJournal::entries() : KitJournal::entriesOf(only))
        calls.append(
            QJsonObject{{"kit", e.kit}, {"call", e.call}, {"args", DriverJson::fromVariant(e.args)}});
    // The journal is cleared after it is read, so this answer still holds the calls that were
    // cleared.
    if (DriverArgs::optionalBool(c, "clear"))
        KitJournal::clear();
    QJsonObject out{{"calls", calls}};
    // The waiting counts appear only while the app runs, and here a kit that is not local is
    // skipped rather than failing.
    if (driver.isRunning()) {
        QJsonObject waiting;
        if (auto *s = dynamic_cast<LocalSharingKit *>(&Kits::sharing()))
            waiting.insert("shares", s->waitingShares());
        if (auto *p = dynamic_cast<LocalPaymentKit *>(&Kits::payment()))
            waiting.insert("payments", p->waitingPayments());
        out.insert("waiting", waiting);
        out.insert("unreadMessages", Kits::messaging().totalUnreadCount());
    }
    return out;
}

QJsonObject share(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"state", "code", "description"});
    const QString state = DriverArgs::requireChoice(c, "state", {"success", "failure", "cancelled", "began"});
    auto &kit = local<LocalSharingKit>(Kits::sharing(), "sharing");
    SharingKit::Result r;
    // requireChoice has limited the state to four words, so whatever is left after the first three
    // tests is "cancelled".
    r.state = state == QLatin1String("success")   ? SharingKit::Success
              : state == QLatin1String("failure") ? SharingKit::Failure
              : state == QLatin1String("began")   ? SharingKit::Began
                                                  : SharingKit::Cancelled;
    // A failure defaults to code 1 and every other state to 0; a given code must lie within
    // ±1,000,000.
    r.errorCode = int(
        DriverArgs::optionalInteger(c, "code", -1000000, 1000000, r.state == SharingKit::Failure ? 1 : 0));
    // Only a failure gets a default description; other states get a null string.
    r.errorDescription = DriverArgs::optionalString(
        c, "description", r.state == SharingKit::Failure ? QStringLiteral("share failed") : QString());
    // The platform of the waiting share is read before the answer is handed to the kit.
    const QString platform = SharingKit::platformName(kit.waitingPlatform());
    // A false result means no share was waiting.
    if (!kit.answerShare(r))
        fail(QStringLiteral("no share is waiting for an answer (tap a share target first)"));
    driver.harness().processEvents();
    return {{"platform", platform}, {"state", state}, {"waiting", kit.waitingShares()}};
}

QJsonObject pay(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"status", "memo", "result"});
    // The status goes to the app as a decimal string under "ResultStatus": 9000 becomes "9000".
    const qint64 status = DriverArgs::requireInteger(c, "status", 0, 999999);
    auto &kit = local<LocalPaymentKit>(Kits::payment(), "payment");
    const QVariantMap result{{"ResultStatus", QString::number(status)},
                             {"memo", DriverArgs::optionalString(c, "memo")},
                             {"result", DriverArgs::optionalString(c, "result")}};
    if (!kit.answerPayment(result))
        fail(QStringLiteral("no payment is waiting for an answer"));
    driver.harness().processEvents();
    return {{"status", status}, {"waiting", kit.waitingPayments()}};
}

QJsonObject points(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"wall", "points"});
    const QString wall =
        DriverArgs::optionalChoice(c, "wall", {"list", "points", "manager"}, QStringLiteral("points"));
    const qint64 amount = DriverArgs::requireInteger(c, "points", 0, 1000000000);
    // The wall defaults to Points when "wall" is missing.
    const OfferWallKit::Id id = wall == QLatin1String("list")      ? OfferWallKit::Id::List
                                : wall == QLatin1String("manager") ? OfferWallKit::Id::Manager
                                                                   : OfferWallKit::Id::Points;
    // The amount reaches the kit as a decimal string.
    local<LocalOfferWallKit>(Kits::offerWall(id), "offer-wall").reportPoints(QString::number(amount));
    driver.harness().processEvents();
    return {{"wall", wall}, {"points", amount}};
}

QJsonObject message(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"from", "text"});
    const QString from = DriverArgs::requireString(c, "from");
    const QString text = DriverArgs::requireString(c, "text");
    // A sender made only of spaces is refused; the text gets no such check.
    if (from.trimmed().isEmpty())
        fail(QStringLiteral("\"from\" is empty"));
    // The message carries a single text body.
    ChatMessage m;
    m.from = from;
    ChatMessage::Body body;
    body.kind = ChatMessage::Text;
    body.text = text;
    m.bodies.append(body);
    local<LocalMessagingKit>(Kits::messaging(), "messaging").receiveMessage(m);
    driver.harness().processEvents();
    return {{"from", from}};
}

QJsonObject friendRequest(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"from", "message"});
    const QString from = DriverArgs::requireString(c, "from");
    // Without a message the service hands over none (not an empty one).
    const QString text = c.contains("message") ? DriverArgs::requireString(c, "message") : QString();
    local<LocalMessagingKit>(Kits::messaging(), "messaging").receiveBuddyRequest(from, text);
    driver.harness().processEvents();
    return {{"from", from}};
}

QJsonObject push(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"payload"});
    // The payload must be a JSON object; it reaches the kit as a QVariantMap.
    if (!c.value("payload").isObject())
        fail(QStringLiteral("\"payload\" must be an object ({\"aps\": {\"alert\": ...}})"));
    local<LocalPushRegistration>(Kits::push(), "push")
        .receive(DriverJson::toVariant(c.value("payload")).toMap());
    driver.harness().processEvents();
    // The answer is an empty object.
    return {};
}

QJsonObject mapState(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"network", "permission"});
    // Both states default to 0 and must lie within ±1,000,000; reportStates returns false until
    // the map kit has started.
    const int network = int(DriverArgs::optionalInteger(c, "network", -1000000, 1000000, 0));
    const int permission = int(DriverArgs::optionalInteger(c, "permission", -1000000, 1000000, 0));
    if (!local<LocalMapKit>(Kits::map(), "map").reportStates(network, permission))
        fail(QStringLiteral("the map kit has not started"));
    driver.harness().processEvents();
    return {{"network", network}, {"permission", permission}};
}

QJsonObject sharePanel(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"taskType", "title", "content", "image", "invite"});
    // The panel needs a front screen whose view it covers.
    ViewController *front = MotionEvents::frontScreen();
    if (!front)
        fail(QStringLiteral("no screen is in front"));
    // As a sharing screen keeps it: the screen's size, in the screen's view.
    auto *panel = new ShareView(QRect(0, 0, Device::screenWidth(), Device::screenHeight()), front->view());
    panel->setTaskType(DriverArgs::optionalString(c, "taskType"));
    panel->setShareTittle(DriverArgs::optionalString(c, "title"));
    panel->setShareContent(DriverArgs::optionalString(c, "content"));
    panel->setImage(DriverArgs::optionalString(c, "image"));
    panel->setIsInvite(DriverArgs::optionalBool(c, "invite"));
    // The panel is filled from the optional fields, and then shown.
    panel->showShareView();
    driver.harness().processEvents();
    // The button names in the answer are a fixed list, not read from the panel.
    return {{"screen", QString::fromLatin1(front->metaObject()->className())},
            {"buttons",
             QJsonArray{"shareWeixinButton", "shareSinaButton", "shareTencentButton", "shareQQSpaceButton"}}};
}

} // namespace

void KitCommands::registerAll(Driver &driver)
{
    Driver *d = &driver;
    // The hook runs at every launch, so each new app waits for the driver's answers to shares and
    // payments; launching fails if either kit is not the local one.
    driver.onLaunch([] {
        local<LocalSharingKit>(Kits::sharing(), "sharing").setWaitsForAnswers(true);
        local<LocalPaymentKit>(Kits::payment(), "payment").setWaitsForAnswers(true);
    });
    driver.registerCommand("kits",
                           {[d](const QJsonObject &c) { return kits(*d, c); }, false,
                            "[kit] [clear]: what the outside kits were asked, and what waits for an answer"});
    driver.registerCommand("share",
                           {[d](const QJsonObject &c) { return share(*d, c); }, true,
                            "state: success|failure|cancelled|began [code] [description]: the platform "
                            "answers the waiting share"});
    // The usage text gives 9000 as paid and 6001 as cancelled; any status from 0 to 999999 is
    // passed on as it is.
    driver.registerCommand("pay",
                           {[d](const QJsonObject &c) { return pay(*d, c); }, true,
                            "status (9000 paid, 6001 cancelled, ...) [memo] [result]: the payment service "
                            "answers the waiting order"});
    driver.registerCommand("points", {[d](const QJsonObject &c) { return points(*d, c); }, true,
                                      "points [wall: list|points|manager]: an offer wall reports points"});
    driver.registerCommand("message", {[d](const QJsonObject &c) { return message(*d, c); }, true,
                                       "from, text: a chat message arrives"});
    driver.registerCommand("friendRequest", {[d](const QJsonObject &c) { return friendRequest(*d, c); }, true,
                                             "from [message]: a friend request arrives"});
    driver.registerCommand("push", {[d](const QJsonObject &c) { return push(*d, c); }, true,
                                    "payload: a push notification arrives"});
    driver.registerCommand("mapState",
                           {[d](const QJsonObject &c) { return mapState(*d, c); }, true,
                            "[network] [permission]: the map service reports its states (0 fine)"});
    driver.registerCommand("sharePanel",
                           {[d](const QJsonObject &c) { return sharePanel(*d, c); }, true,
                            "[taskType] [title] [content] [image] [invite]: the app's share panel "
                            "over the front screen, as a sharing screen shows it"});
}
