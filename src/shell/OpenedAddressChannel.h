#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <sys/types.h>

class QSocketNotifier;

// How addresses reach the app, as a desktop app receives a link: on the command
// line at start, and while it runs through a local socket that a second start
// hands its addresses to before leaving. One app per member's data is the data
// folder's lock (DataFolderLock); a start that finds a running app listening on
// the socket leaves as well. At exit the app removes the socket it made, never
// one that replaced it.
//
// What goes over a connection: the caller writes its addresses one a line and
// then an empty line; the app answers that empty line with "ok <n>", n being
// the addresses it took since the connection opened. An app holding all the
// connections it takes answers "busy" and closes; the caller tries again. A
// caller of an earlier version writes no empty line and reads nothing; an app of
// an earlier version takes the empty line for no address and answers nothing.
class OpenedAddressChannel : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxAddressBytes = 8 * 1024;
    // Connections held at once; more are answered "busy" and closed as they come.
    static constexpr int kMaxConnections = 4;
    // A connection that sends nothing for this long is dropped.
    static constexpr int kIdleMSecs = 5000;
    // How long a second start waits for the running app to take its addresses,
    // "busy" answers included. It only bounds a hang: a running app that is
    // slow on a busy machine answers well within it.
    static constexpr int kHandOverMSecs = 30000;
    // How long a start that found the data folder held waits for the running
    // app's socket to be there: that app locks its data folder a moment before
    // it listens.
    static constexpr int kListenerWaitMSecs = 2000;

    enum class Claim
    {
        Listening,  // this run owns the socket
        Running,    // another run of the app listens on it
        Unavailable // no channel for this run (the log says why)
    };

    explicit OpenedAddressChannel(QObject *parent = nullptr);
    ~OpenedAddressChannel() override;

    // The arguments that are addresses ("scheme:..." with a scheme, not options).
    static QStringList addressesIn(const QStringList &arguments);
    // Where the socket lives: the user's runtime folder (XDG_RUNTIME_DIR) when
    // it is the user's alone, else a private folder in the app's data folder.
    static QString socketFolder();
    // The socket's path in that folder: "korvel-addresses", or the file the
    // "openedAddressSocket" setting names there. A name that is no plain file
    // name ("/" or ".." in it) or names a file that is not a socket is refused
    // and the default name used, so every start of the app still meets at one
    // socket.
    static QString serverName();
    // Hands the addresses to a running app; true when it acknowledged taking
    // every one of them.
    static bool sendToRunningInstance(const QStringList &addresses);

    // Takes the socket for this run, unless a running app listens on it. A
    // socket that no app listens on any more is replaced; any other file in
    // its place is left alone. Looks once; later calls give the same answer.
    Claim claim();
    // After claim() found another run: hands it the addresses (over the very
    // connection that found it) and waits for its acknowledgement. Without a
    // claim, a socket that is missing or refuses is tried again for
    // `listenerWaitMSecs` before the hand-over fails.
    bool handOver(const QStringList &addresses, int listenerWaitMSecs = 0);

    // Claims the socket if that has not been done, then takes what callers
    // hand over. False when this run does not own the socket.
    bool listen(std::function<void(const QString &)> handler);
    int connectionCount() const;

private:
    void accept();
    void take(int descriptor);

    Claim takeSocket();
    // The socket's path in the folder; a refused setting is logged.
    static QString pathIn(const QString &folder);

    QString m_path;
    bool m_claimed = false;
    Claim m_claim = Claim::Unavailable;
    int m_listener = -1;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    // The connection that found another run listening, kept for the hand-over.
    int m_peer = -1;
    QSocketNotifier *m_notifier = nullptr;
    std::function<void(const QString &)> m_handler;
};
