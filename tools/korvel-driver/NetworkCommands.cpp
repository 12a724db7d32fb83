/*
 * Sets up and inspects the driver's own fake back end. answer sets the reply, fault or delay for
 * one path, or a fault, delay or reset for every path with "*". requests lists what the app sent,
 * with secret fields masked. match tests one field of one recorded request and returns only the
 * verdict. Each command gets the back end through ownBackend and calls letSentRequestsArrive
 * before reading or changing it. That way, requests the app sent earlier are recorded and answered
 * under the set-up they were sent under.
 */
#include "NetworkCommands.h"

#include "CommandError.h"
#include "Driver.h"
#include "DriverArgs.h"

#include "support/FakeBackend.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

// Form values that are secrets stay out of the driver's output, as out of any log:
// passwords under their several names, and the SMS code.
bool isSecretField(const QString &name)
{
    // The match is a case-insensitive substring test, so "password", "newPwd" and "PSW" are
    // masked; "code" must match the whole name, so a field such as "zipcode" is shown.
    static const QRegularExpression secret(QStringLiteral("pass|pwd|psw"),
                                           QRegularExpression::CaseInsensitiveOption);
    return secret.match(name).hasMatch() || name.compare(QLatin1String("code"), Qt::CaseInsensitive) == 0;
}

struct FaultName
{
    const char *name;
    FakeBackend::Fault fault;
};

// Each name a command may give, paired with its fault; "none" clears a fault instead of setting
// one.
const FaultName kFaults[] = {
    {"none", FakeBackend::Fault::None},
    {"timeout", FakeBackend::Fault::Timeout},
    {"drop", FakeBackend::Fault::CloseConnection},
    {"html404", FakeBackend::Fault::Html404},
    {"html500", FakeBackend::Fault::Html500},
    {"invalidUtf8", FakeBackend::Fault::InvalidUtf8},
    {"bareValue", FakeBackend::Fault::BareValue},
    {"nulls", FakeBackend::Fault::NullsEverywhere},
    {"wrongTypes", FakeBackend::Fault::WrongTypes},
    {"swappedContainers", FakeBackend::Fault::SwappedContainers},
    {"oversized", FakeBackend::Fault::Oversized},
    {"oversizedNoLength", FakeBackend::Fault::OversizedNoLength},
    {"json500", FakeBackend::Fault::Json500},
};

// The names are listed in table order for optionalChoice.
QStringList faultNames()
{
    QStringList out;
    for (const FaultName &f : kFaults)
        out.append(QString::fromLatin1(f.name));
    return out;
}

// A path must start with "/"; "*" is accepted only where every path is meant.
QString requirePath(const QJsonObject &c, bool allowAll)
{
    const QString path = DriverArgs::requireString(c, "path");
    if (allowAll && path == QLatin1String("*"))
        return path;
    if (!path.startsWith('/'))
        fail(allowAll ? QStringLiteral("\"path\" must start with / (or be \"*\" for every path)")
                      : QStringLiteral("\"path\" must start with /"));
    return path;
}

QJsonObject answer(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"path", "json", "body", "status", "fault", "delay", "reset"});
    FakeBackend &backend = driver.ownBackend(QStringLiteral("answer"));
    const QString path = requirePath(c, true);
    const bool all = path == QLatin1String("*");
    const bool reset = DriverArgs::optionalBool(c, "reset");
    // The status must lie in 100..599 and defaults to 200; it counts only with a body.
    const int status = int(DriverArgs::optionalInteger(c, "status", 100, 599, 200));
    const QString faultName = DriverArgs::optionalChoice(c, "fault", faultNames(), QString());
    // A delay of -1 means none was given; a given delay may be at most 600000 ms.
    const qint64 delay = c.contains("delay") ? DriverArgs::requireMsecs(c, "delay", 600000) : -1;

    QByteArray body;
    bool hasBody = false;
    if (c.contains("json") && c.contains("body"))
        fail(QStringLiteral("give \"json\" or \"body\", not both"));
    if (c.contains("json")) {
        const QJsonValue json = c.value("json");
        // A JSON object or array is written compactly; a bare value is wrapped in an array and the
        // brackets are cut off, so 5 becomes [5] and then 5.
        if (json.isObject())
            body = QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact);
        else if (json.isArray())
            body = QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact);
        else // a bare value: wrapped and cut back out, since documents hold containers only
            body = QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
        hasBody = true;
    } else if (c.contains("body")) {
        // A text body is sent as its UTF-8 bytes.
        body = DriverArgs::requireString(c, "body").toUtf8();
        hasBody = true;
    } else if (c.contains("status")) {
        // A status without a body fails.
        fail(QStringLiteral("\"status\" goes with \"json\" or \"body\""));
    }
    // Every path can share a fault or a delay, but not a single answer.
    if (all && hasBody)
        fail(QStringLiteral("\"*\" takes a fault, a delay or a reset, not an answer"));
    // A command that would change nothing fails.
    if (!hasBody && faultName.isEmpty() && delay < 0 && !reset)
        fail(QStringLiteral("missing \"json\" (the answer as JSON), \"body\" (the answer as text), "
                            "\"fault\", \"delay\" or \"reset\""));

    // What the app sent before this command keeps the answers of that moment.
    driver.letSentRequestsArrive();
    // The reset runs before the rest of the command, so a reset given together with a new body
    // leaves only the new body.
    if (reset) {
        if (all) {
            backend.reset();
        } else {
            // A reset of one path clears that path's answer, fault and delay.
            backend.clearAnswer(path);
            backend.clearFault(path);
            backend.clearDelay(path);
        }
    }
    if (hasBody)
        backend.setAnswer(path, body, status);
    if (!faultName.isEmpty()) {
        for (const FaultName &f : kFaults) {
            if (faultName == QLatin1String(f.name)) {
                // "none" clears the path's fault instead of setting one.
                if (f.fault == FakeBackend::Fault::None)
                    backend.clearFault(path);
                else
                    backend.setFault(path, f.fault);
            }
        }
    }
    if (delay >= 0)
        backend.setDelay(path, int(delay));
    QJsonObject out{{"path", path}};
    // The answer echoes the path and, where given, the body's size in bytes, the fault name and
    // the delay.
    if (hasBody)
        out.insert("bytes", body.size());
    if (!faultName.isEmpty())
        out.insert("fault", faultName);
    if (delay >= 0)
        out.insert("delay", delay);
    return out;
}

QJsonObject requests(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"clear", "path"});
    FakeBackend &backend = driver.ownBackend(QStringLiteral("requests"));
    const bool clear = DriverArgs::optionalBool(c, "clear");
    // A "path" filter must start with "/"; "*" is not taken here.
    const QString only = c.contains("path") ? requirePath(c, false) : QString();
    driver.letSentRequestsArrive();
    QJsonArray list;
    for (const FakeBackend::Request &r : only.isEmpty() ? backend.requests() : backend.requestsFor(only)) {
        QJsonArray fields;
        // Fields keep the order in which they were sent, and a secret value shows as "***".
        for (const auto &[name, value] : r.fields)
            fields.append(QJsonArray{name, isSecretField(name) ? QStringLiteral("***") : value});
        QJsonArray files;
        for (const FakeBackend::UploadedFile &f : r.files)
            files.append(QJsonObject{{"name", f.name}, {"fileName", f.fileName}, {"bytes", f.data.size()}});
        QJsonObject item{{"method", r.method}, {"path", r.path}, {"fields", fields}};
        if (!files.isEmpty())
            item.insert("files", files);
        list.append(item);
    }
    // Requests are cleared after they are listed, so this answer still holds the ones that were
    // cleared.
    if (clear)
        backend.clearRequests();
    return {{"requests", list}};
}

QJsonObject match(Driver &driver, const QJsonObject &c)
{
    DriverArgs::allowOnly(c, {"path", "field", "value", "index"});
    FakeBackend &backend = driver.ownBackend(QStringLiteral("match"));
    const QString path = requirePath(c, false);
    const QString field = DriverArgs::requireString(c, "field");
    const QString value = DriverArgs::requireString(c, "value");
    driver.letSentRequestsArrive();
    const QList<FakeBackend::Request> sent = backend.requestsFor(path);
    if (sent.isEmpty())
        fail(QStringLiteral("no request to %1 was recorded").arg(path));
    // Counted from the latest (-1) back, or from the first (0) on.
    const int index = int(DriverArgs::optionalInteger(c, "index", -sent.size(), sent.size() - 1, -1));
    // A negative index is counted back from the end: -1 of 3 picks position 2.
    const FakeBackend::Request &r = sent.at(index < 0 ? sent.size() + index : index);
    // Only the verdict leaves the driver, never the value sent.
    return {{"path", path},
            {"field", field},
            {"present", r.hasField(field)},
            {"matches", r.hasField(field) && r.field(field) == value}};
}

} // namespace

// Each network command is registered with the same captured Driver pointer.
void NetworkCommands::registerAll(Driver &driver)
{
    Driver *d = &driver;
    driver.registerCommand(
        "answer",
        {[d](const QJsonObject &c) { return answer(*d, c); }, false,
         "path (or \"*\" for faults), json | body [status] [fault: timeout|drop|invalidUtf8|oversized|...] "
         "[delay: ms] [reset]: from now on the back end answers so"});
    driver.registerCommand("requests", {[d](const QJsonObject &c) { return requests(*d, c); }, false,
                                        "[path] [clear]: what the app sent, secrets masked"});
    driver.registerCommand("match", {[d](const QJsonObject &c) { return match(*d, c); }, false,
                                     "path, field, value [index]: whether a sent field equals the value"});
}
