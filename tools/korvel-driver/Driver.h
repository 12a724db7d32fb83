#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class AppHarness;
class FakeBackend;

// Drives the app for scripts: one JSON command in, one JSON answer out. The app
// runs on the harness (fresh preferences, virtual clock) against the driver's
// own fake back end, or against a running one given by address.
class Driver
{
public:
    struct Options
    {
        // A running back end ("http://127.0.0.1:PORT/korvel"); empty: the driver's own.
        QString backendUrl;
        // A settings file read at each start, over the built-in defaults.
        QString configPath;
    };

    explicit Driver(const Options &options);
    ~Driver();
    Driver(const Driver &) = delete;
    Driver &operator=(const Driver &) = delete;

    // False when the driver's own back end cannot listen.
    bool ready() const;
    QString backendUrl() const;

    // One input line to one answer line (without the newline). Sets *quit for "quit".
    QByteArray handleLine(const QByteArray &line, bool *quit);

private:
    using Handler = std::function<QJsonObject(const QJsonObject &)>;

    QJsonObject dispatch(const QJsonObject &command, bool *quit);

    QJsonObject start(const QJsonObject &c);
    QJsonObject answer(const QJsonObject &c);
    QJsonObject tap(const QJsonObject &c);
    QJsonObject type(const QJsonObject &c);
    QJsonObject advance(const QJsonObject &c);
    QJsonObject wait(const QJsonObject &c);
    QJsonObject screen(const QJsonObject &c);
    QJsonObject alerts(const QJsonObject &c);
    QJsonObject toasts(const QJsonObject &c);
    QJsonObject requests(const QJsonObject &c);
    QJsonObject prefs(const QJsonObject &c);
    QJsonObject shot(const QJsonObject &c);
    QJsonObject closeIntro(const QJsonObject &c);

    void applySettings();
    void presetLoggedInMember();
    bool ownsBackend() const { return m_backend != nullptr; }

    Options m_options;
    std::unique_ptr<FakeBackend> m_backend;
    std::unique_ptr<AppHarness> m_harness;
};
