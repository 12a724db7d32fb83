#include "Driver.h"

#include "support/AppHarness.h"
#include "support/FakeBackend.h"
#include "support/FixtureLogin.h"

#include "net/BVNetworkHandler.h"
#include "platform/AlertView.h"
#include "platform/Clock.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/ViewController.h"
#include "platform/WebView.h"
#include "platform/Window.h"
#include "shell/KorvelApplication.h"
#include "shell/LanchView.h"
#include "shell/ZYMenuController.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <QUrl>

namespace {

// A command that cannot be carried out; its text goes back as the answer's "error".
struct CommandError
{
    QString message;
};

[[noreturn]] void fail(const QString &message)
{
    throw CommandError{message};
}

QString requireString(const QJsonObject &c, const QString &key)
{
    const QJsonValue v = c.value(key);
    if (v.isUndefined())
        fail(QStringLiteral("missing \"%1\"").arg(key));
    if (!v.isString())
        fail(QStringLiteral("\"%1\" must be a text").arg(key));
    return v.toString();
}

qint64 requireMsecs(const QJsonObject &c, const QString &key, qint64 max)
{
    const QJsonValue v = c.value(key);
    if (v.isUndefined())
        fail(QStringLiteral("missing \"%1\"").arg(key));
    const double d = v.toDouble(-1);
    if (!v.isDouble() || d < 0 || d > double(max) || d != double(qint64(d)))
        fail(QStringLiteral("\"%1\" must be a whole number of milliseconds from 0 to %2").arg(key).arg(max));
    return qint64(d);
}

bool optionalBool(const QJsonObject &c, const QString &key)
{
    const QJsonValue v = c.value(key);
    if (v.isUndefined())
        return false;
    if (!v.isBool())
        fail(QStringLiteral("\"%1\" must be true or false").arg(key));
    return v.toBool();
}

// Form values that are secrets stay out of the driver's output, as out of any log.
bool isSecretField(const QString &name)
{
    static const QRegularExpression secret(QStringLiteral("pass|pwd|psw"),
                                           QRegularExpression::CaseInsensitiveOption);
    return secret.match(name).hasMatch();
}

QJsonArray toArray(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

QString className(const QObject *o)
{
    return o ? QString::fromLatin1(o->metaObject()->className()) : QString();
}

QString describeWidget(const QWidget *w)
{
    return w->objectName().isEmpty() ? className(w) : w->objectName();
}

// The screen a person sees inside a container: the drawer shows its root screen.
ViewController *visibleContent(ViewController *top)
{
    if (auto *menu = qobject_cast<ZYMenuController *>(top))
        return menu->rootViewController();
    return nullptr;
}

QList<QWidget *> visibleOverlays()
{
    QList<QWidget *> out;
    if (!Window::exists())
        return out;
    for (QObject *child : Window::shared().children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && w->property("korvelOverlay").toBool() && w->isVisible())
            out.append(w);
    }
    return out;
}

LanchView *visibleIntro()
{
    if (!Window::exists())
        return nullptr;
    for (LanchView *intro : Window::shared().findChildren<LanchView *>())
        if (intro->isVisible())
            return intro;
    return nullptr;
}

} // namespace

Driver::Driver(const Options &options) : m_options(options)
{
    if (m_options.backendUrl.isEmpty()) {
        m_backend = std::make_unique<FakeBackend>();
        if (!m_backend->start())
            m_backend.reset();
    }
}

Driver::~Driver()
{
    m_harness.reset();
    m_backend.reset();
}

bool Driver::ready() const
{
    return !m_options.backendUrl.isEmpty() || m_backend != nullptr;
}

QString Driver::backendUrl() const
{
    return m_backend ? m_backend->baseUrl() : m_options.backendUrl;
}

QByteArray Driver::handleLine(const QByteArray &line, bool *quit)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
    QJsonObject out;
    if (error.error != QJsonParseError::NoError) {
        out = {{"ok", false}, {"error", QStringLiteral("not JSON: %1").arg(error.errorString())}};
    } else if (!doc.isObject()) {
        out = {{"ok", false}, {"error", QStringLiteral("a command is a JSON object with \"cmd\"")}};
    } else {
        out = dispatch(doc.object(), quit);
    }
    return QJsonDocument(out).toJson(QJsonDocument::Compact);
}

QJsonObject Driver::dispatch(const QJsonObject &command, bool *quit)
{
    const QJsonValue cmdValue = command.value("cmd");
    if (!cmdValue.isString())
        return {{"ok", false}, {"error", QStringLiteral("missing \"cmd\"")}};
    const QString cmd = cmdValue.toString();

    const QHash<QString, Handler> handlers{
        {"start", [this](const QJsonObject &c) { return start(c); }},
        {"answer", [this](const QJsonObject &c) { return answer(c); }},
        {"tap", [this](const QJsonObject &c) { return tap(c); }},
        {"type", [this](const QJsonObject &c) { return type(c); }},
        {"advance", [this](const QJsonObject &c) { return advance(c); }},
        {"wait", [this](const QJsonObject &c) { return wait(c); }},
        {"screen", [this](const QJsonObject &c) { return screen(c); }},
        {"alerts", [this](const QJsonObject &c) { return alerts(c); }},
        {"toasts", [this](const QJsonObject &c) { return toasts(c); }},
        {"requests", [this](const QJsonObject &c) { return requests(c); }},
        {"prefs", [this](const QJsonObject &c) { return prefs(c); }},
        {"shot", [this](const QJsonObject &c) { return shot(c); }},
        {"closeIntro", [this](const QJsonObject &c) { return closeIntro(c); }},
        {"quit",
         [quit](const QJsonObject &) {
             *quit = true;
             return QJsonObject();
         }},
    };
    const auto handler = handlers.constFind(cmd);
    if (handler == handlers.constEnd())
        return {{"ok", false}, {"cmd", cmd}, {"error", QStringLiteral("unknown command \"%1\"").arg(cmd)}};

    static const QStringList withoutApp{"start", "answer", "requests", "quit"};
    if (!m_harness && !withoutApp.contains(cmd))
        return {{"ok", false},
                {"cmd", cmd},
                {"error", QStringLiteral("the app is not running: send {\"cmd\":\"start\"} first")}};

    try {
        QJsonObject out = (*handler)(command);
        out.insert("ok", true);
        out.insert("cmd", cmd);
        return out;
    } catch (const CommandError &e) {
        return {{"ok", false}, {"cmd", cmd}, {"error", e.message}};
    }
}

void Driver::applySettings()
{
    Settings &s = Settings::instance();
    if (!m_options.configPath.isEmpty()) {
        KorvelApplication::loadSettings({QStringLiteral("--config"), m_options.configPath});
        if (s.loadedPath().isEmpty())
            fail(QStringLiteral("cannot read the settings file %1").arg(m_options.configPath));
        // Headless runs have no position source unless the settings name one.
        if (!s.value("positionSource").isValid())
            s.set("positionSource", "none");
    }
    s.set("baseUrl", backendUrl());
}

void Driver::presetLoggedInMember()
{
    const QString error = FixtureLogin::store(FixtureLogin::answer(m_backend.get(), backendUrl()));
    if (!error.isEmpty())
        fail(error);
}

QJsonObject Driver::start(const QJsonObject &c)
{
    const bool login = optionalBool(c, "login");
    const bool settle = optionalBool(c, "settle");
    QStringList args;
    const QJsonValue argsValue = c.value("args");
    if (!argsValue.isUndefined()) {
        if (!argsValue.isArray())
            fail(QStringLiteral("\"args\" must be a list of texts"));
        for (const QJsonValue &a : argsValue.toArray()) {
            if (!a.isString())
                fail(QStringLiteral("\"args\" must be a list of texts"));
            args.append(a.toString());
        }
    }

    // A second start is a new app: the old one goes with its preferences.
    m_harness.reset();
    m_harness = std::make_unique<AppHarness>();
    try {
        applySettings();
        if (login)
            presetLoggedInMember();
    } catch (const CommandError &) {
        m_harness.reset();
        throw;
    }
    m_harness->boot(args);
    if (settle)
        m_harness->settleLaunch();
    return {{"backend", Settings::instance().string("baseUrl")},
            {"stack", toArray(m_harness->screenStack())}};
}

QJsonObject Driver::answer(const QJsonObject &c)
{
    if (!ownsBackend())
        fail(QStringLiteral("answer needs the driver's own back end; this driver talks to %1")
                 .arg(m_options.backendUrl));
    const QString path = requireString(c, "path");
    if (!path.startsWith('/'))
        fail(QStringLiteral("\"path\" must start with /"));
    int status = 200;
    if (c.contains("status")) {
        status = c.value("status").toInt(-1);
        if (status < 100 || status > 599)
            fail(QStringLiteral("\"status\" must be an HTTP status from 100 to 599"));
    }
    QByteArray body;
    if (c.contains("json")) {
        const QJsonValue json = c.value("json");
        if (json.isObject())
            body = QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact);
        else if (json.isArray())
            body = QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact);
        else // a bare value: wrapped and cut back out, since documents hold containers only
            body = QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    } else if (c.contains("body")) {
        body = requireString(c, "body").toUtf8();
    } else {
        fail(QStringLiteral("missing \"json\" (the answer as JSON) or \"body\" (the answer as text)"));
    }
    m_backend->setAnswer(path, body, status);
    return {{"path", path}, {"bytes", body.size()}};
}

QJsonObject Driver::tap(const QJsonObject &c)
{
    const QString target = requireString(c, "target");
    // An alert takes every touch while it is up: its buttons go first.
    const QList<AlertView *> up = m_harness->alerts();
    if (!up.isEmpty() && up.last()->buttonTitles().contains(target)) {
        m_harness->tapAlertButton(target);
        return {{"tapped", QStringLiteral("alert button")}, {"target", target}};
    }
    QWidget *w = m_harness->find(target);
    if (!w)
        w = m_harness->findText(target);
    if (!w) {
        // Icon-only buttons answer to their accessible name.
        for (QWidget *candidate : Window::shared().findChildren<QWidget *>())
            if (candidate->isVisible() && candidate->accessibleName() == target)
                w = candidate;
    }
    if (!w)
        fail(QStringLiteral("no visible control named or showing \"%1\"").arg(target));
    if (!w->isEnabled())
        fail(QStringLiteral("\"%1\" is disabled").arg(target));
    const QString what = describeWidget(w);
    m_harness->tap(w);
    return {{"tapped", what}, {"target", target}};
}

QJsonObject Driver::type(const QJsonObject &c)
{
    const QString target = requireString(c, "target");
    const QString text = requireString(c, "text");
    const bool clear = optionalBool(c, "clear");
    QWidget *w = m_harness->find(target);
    if (!w)
        w = m_harness->findText(target);
    if (!w)
        fail(QStringLiteral("no visible field named or showing \"%1\"").arg(target));
    auto *line = qobject_cast<QLineEdit *>(w);
    auto *rich = qobject_cast<QTextEdit *>(w);
    auto *plain = qobject_cast<QPlainTextEdit *>(w);
    if (!line && !rich && !plain)
        fail(QStringLiteral("\"%1\" is a %2, not a text field").arg(target, className(w)));
    if (!w->isEnabled() || (line && line->isReadOnly()) || (rich && rich->isReadOnly()) ||
        (plain && plain->isReadOnly()))
        fail(QStringLiteral("\"%1\" does not take text").arg(target));
    if (clear) {
        if (line)
            line->clear();
        if (rich)
            rich->clear();
        if (plain)
            plain->clear();
    }
    m_harness->type(w, text);
    // The length only: the field may hold a password.
    qsizetype length = 0;
    if (line)
        length = line->text().size();
    else if (rich)
        length = rich->toPlainText().size();
    else
        length = plain->toPlainText().size();
    return {{"target", describeWidget(w)}, {"length", length}};
}

QJsonObject Driver::advance(const QJsonObject &c)
{
    const qint64 ms = requireMsecs(c, "ms", 24LL * 3600 * 1000);
    m_harness->advance(ms);
    return {{"now", Clock::now().toString(Qt::ISODateWithMs)}};
}

QJsonObject Driver::wait(const QJsonObject &c)
{
    const qint64 ms = requireMsecs(c, "ms", 120000);
    const QString until = c.contains("until") ? requireString(c, "until") : QString();
    const QString top = c.contains("top") ? requireString(c, "top") : QString();
    if (!until.isEmpty() && until != QLatin1String("idle"))
        fail(QStringLiteral("\"until\" takes \"idle\" (no request in flight)"));

    auto topIs = [this](const QString &name) {
        ViewController *vc = m_harness->topScreen();
        return className(vc) == name || className(visibleContent(vc)) == name;
    };
    auto met = [&] {
        if (until == QLatin1String("idle") && !BVNetworkHandler::sharedInstance().networkItems().isEmpty())
            return false;
        if (!top.isEmpty() && !topIs(top))
            return false;
        return !until.isEmpty() || !top.isEmpty();
    };
    const bool done = m_harness->waitUntil(met, int(ms));
    QJsonObject out{{"met", until.isEmpty() && top.isEmpty() ? true : done}};
    return out;
}

QJsonObject Driver::screen(const QJsonObject &)
{
    ViewController *top = m_harness->topScreen();
    QJsonObject out{{"stack", toArray(m_harness->screenStack())},
                    {"top", className(top)},
                    {"title", top ? top->title() : QString()}};
    if (ViewController *content = visibleContent(top))
        out.insert("content", QJsonObject{{"class", className(content)}, {"title", content->title()}});
    QJsonArray overlays;
    for (QWidget *w : visibleOverlays())
        overlays.append(describeWidget(w));
    out.insert("overlays", overlays);
    return out;
}

QJsonObject Driver::alerts(const QJsonObject &)
{
    QJsonArray list;
    for (AlertView *a : m_harness->alerts())
        list.append(QJsonObject{
            {"title", a->title()}, {"message", a->message()}, {"buttons", toArray(a->buttonTitles())}});
    return {{"alerts", list}};
}

QJsonObject Driver::toasts(const QJsonObject &)
{
    return {{"toasts", toArray(m_harness->toasts())}};
}

QJsonObject Driver::requests(const QJsonObject &c)
{
    if (!ownsBackend())
        fail(QStringLiteral("requests are recorded by the driver's own back end; this driver talks to %1")
                 .arg(m_options.backendUrl));
    const bool clear = optionalBool(c, "clear");
    QJsonArray list;
    for (const FakeBackend::Request &r : m_backend->requests()) {
        QJsonArray fields;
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
    if (clear)
        m_backend->clearRequests();
    return {{"requests", list}};
}

QJsonObject Driver::prefs(const QJsonObject &c)
{
    Preferences &p = Preferences::standardUserDefaults();
    if (c.contains("key")) {
        const QString key = requireString(c, "key");
        return {{"key", key},
                {"value", p.hasKey(key) ? QJsonValue::fromVariant(p.objectForKey(key)) : QJsonValue()}};
    }
    QJsonObject all;
    for (const QString &key : p.allKeys())
        all.insert(key, QJsonValue::fromVariant(p.objectForKey(key)));
    return {{"prefs", all}};
}

QJsonObject Driver::shot(const QJsonObject &c)
{
    const QString file = requireString(c, "file");
    if (file.isEmpty())
        fail(QStringLiteral("\"file\" is empty"));
    const QFileInfo info(file);
    if (!QDir().mkpath(info.absolutePath()))
        fail(QStringLiteral("cannot make the folder %1").arg(info.absolutePath()));
    const QImage image = m_harness->grab();
    const QString format = info.suffix().isEmpty() ? QStringLiteral("png") : info.suffix();
    if (!image.save(info.absoluteFilePath(), format.toLatin1().constData()))
        fail(QStringLiteral("cannot write %1").arg(info.absoluteFilePath()));
    return {{"file", info.absoluteFilePath()}, {"width", image.width()}, {"height", image.height()}};
}

QJsonObject Driver::closeIntro(const QJsonObject &)
{
    LanchView *intro = visibleIntro();
    if (!intro)
        fail(QStringLiteral("no intro page on screen"));
    // What tapping the page's close link does: the address goes to the page's load check.
    intro->webView()->navigate(QUrl(Settings::instance().string("introCloseUrl")));
    m_harness->processEvents();
    return {{"closed", visibleIntro() == nullptr}};
}
