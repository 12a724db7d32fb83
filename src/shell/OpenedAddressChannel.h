#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QLocalServer;

// How addresses reach the app, as a desktop app receives a link: on the command
// line at start, and while it runs through a local socket that a second start
// hands its addresses to before leaving. The socket is removed when the
// channel goes, at the app's exit.
class OpenedAddressChannel : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxAddressBytes = 8 * 1024;
    // Connections held at once; more are closed as they come.
    static constexpr int kMaxConnections = 4;
    // A connection that sends nothing for this long is dropped.
    static constexpr int kIdleMSecs = 5000;

    explicit OpenedAddressChannel(QObject *parent = nullptr);
    ~OpenedAddressChannel() override;

    // The arguments that are addresses ("scheme:..." with a scheme, not options).
    static QStringList addressesIn(const QStringList &arguments);
    // Where the socket lives: the user's runtime folder (XDG_RUNTIME_DIR) when
    // it is the user's alone, else a private folder in the app's data folder.
    static QString socketFolder();
    // The socket's path in that folder; the "openedAddressSocket" setting names
    // another file there, or with an absolute path another place (tests).
    static QString serverName();
    // True when a running app took the addresses.
    static bool sendToRunningInstance(const QStringList &addresses);

    bool listen(std::function<void(const QString &)> handler);
    int connectionCount() const;

private:
    void accept();
    QLocalServer *m_server = nullptr;
    std::function<void(const QString &)> m_handler;
};
