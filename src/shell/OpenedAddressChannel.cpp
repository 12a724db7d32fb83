#include "OpenedAddressChannel.h"

#include "AddressLineReader.h"

#include "ShellLog.h"
#include "platform/PrivateFiles.h"
#include "platform/Settings.h"
#include "platform/Timer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace {

const QString kDefaultName = QStringLiteral("korvel-addresses");
const QByteArray kBusy = QByteArrayLiteral("busy");
const QByteArray kTook = QByteArrayLiteral("ok ");

// A folder of this user's that no one else may enter or list.
bool isPrivateFolder(const QString &path)
{
    struct stat st;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

bool isOtherThanASocket(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISSOCK(st.st_mode);
}

// The socket's file name in the folder; `refusal` says why the setting's name
// was not taken (empty when it was).
QString socketName(const QString &folder, QString *refusal)
{
    const QString configured = Settings::instance().string("openedAddressSocket");
    if (configured.isEmpty())
        return kDefaultName;
    if (configured.contains(QLatin1Char('/')) || configured.contains(QStringLiteral("..")) ||
        configured.contains(QChar(0)))
        *refusal = QStringLiteral("it is not a file name in the runtime folder");
    else if (isOtherThanASocket(folder + QLatin1Char('/') + configured))
        *refusal = QStringLiteral("it names a file that is not a socket");
    return refusal->isEmpty() ? configured : kDefaultName;
}

// Starts at the same moment must not both find the name free, or both find a
// dead socket there and each put its own in its place; an app leaving must not
// remove a socket a start is just finding. Held for a few calls that never wait.
class FolderLock
{
public:
    explicit FolderLock(const QString &folder)
        : m_fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        while (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FolderLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

private:
    int m_fd;
};

// Runs the event loop until `done` holds or the deadline passes: the app
// answers from its event loop, and in tests it is this very process.
void runUntil(const std::function<bool()> &done, const QDeadlineTimer &deadline,
              QSocketNotifier *notifier = nullptr)
{
    QEventLoop loop;
    QTimer wake;
    wake.setSingleShot(true);
    QObject::connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (notifier)
        QObject::connect(notifier, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    while (!done() && !deadline.hasExpired()) {
        wake.start(int(qMax<qint64>(1, deadline.remainingTime())));
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

// Until the descriptor can be read (or written), or the deadline passes.
bool waitForDescriptor(int fd, QSocketNotifier::Type type, const QDeadlineTimer &deadline)
{
    QSocketNotifier notifier(qintptr(fd), type);
    bool ready = false;
    QObject::connect(&notifier, &QSocketNotifier::activated, &notifier, [&] {
        ready = true;
        notifier.setEnabled(false);
    });
    runUntil([&] { return ready; }, deadline, &notifier);
    return ready;
}

// A connection to the socket that does not wait; -1 (errno set) when none is made.
int connectTo(const sockaddr_un &address)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
        return fd;
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
}

bool addressOf(const QString &path, sockaddr_un *address)
{
    const QByteArray bytes = QFile::encodeName(path);
    *address = {};
    address->sun_family = AF_UNIX;
    if (bytes.isEmpty() || size_t(bytes.size()) >= sizeof(address->sun_path))
        return false;
    std::memcpy(address->sun_path, bytes.constData(), size_t(bytes.size()));
    return true;
}

// Sends the request and reads the app's first answer line (or what came
// before the connection ended). The descriptor's own calls, not a socket
// object's: an app that closes at once (it is busy) may do so before the
// request is out, and its answer must still be read after the failed send.
QByteArray exchange(int fd, const QByteArray &request, const QDeadlineTimer &deadline)
{
    qsizetype sent = 0;
    while (sent < request.size()) {
        const ssize_t n = ::send(fd, request.constData() + sent, size_t(request.size() - sent), MSG_NOSIGNAL);
        if (n > 0)
            sent += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else if (n < 0 && errno == EAGAIN && waitForDescriptor(fd, QSocketNotifier::Write, deadline))
            continue;
        else
            break;
    }
    QByteArray answer;
    while (!answer.contains('\n')) {
        char buffer[256];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0)
            answer.append(buffer, n);
        else if (n < 0 && errno == EINTR)
            continue;
        else if (n < 0 && errno == EAGAIN && waitForDescriptor(fd, QSocketNotifier::Read, deadline))
            continue;
        else
            break;
    }
    return answer;
}

} // namespace

OpenedAddressChannel::OpenedAddressChannel(QObject *parent) : QObject(parent) {}

OpenedAddressChannel::~OpenedAddressChannel()
{
    if (m_peer >= 0)
        ::close(m_peer);
    if (m_listener < 0)
        return;
    delete m_notifier;
    const QByteArray path = QFile::encodeName(m_path);
    FolderLock lock(QFileInfo(m_path).absolutePath());
    // Only the socket this run made: a start that found it gone may have put
    // its own in its place, and that one stays with its app.
    struct stat st;
    if (::lstat(path.constData(), &st) == 0 && st.st_dev == m_device && st.st_ino == m_inode)
        ::unlink(path.constData());
    ::close(m_listener);
}

QStringList OpenedAddressChannel::addressesIn(const QStringList &arguments)
{
    QStringList out;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a.startsWith('-')) {
            // Options that take a value skip it.
            if (a == "--config" || a == "--exit-after-ms")
                ++i;
            continue;
        }
        if (AddressLineReader::isAddress(a, kMaxAddressBytes))
            out.append(a);
    }
    return out;
}

QString OpenedAddressChannel::socketFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isPrivateFolder(runtime))
        return QDir::cleanPath(runtime);
    // Not the shared temporary folder: there another user could take the name first.
    const QString own =
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/run");
    PrivateFiles::makeFolder(own);
    return own;
}

QString OpenedAddressChannel::serverName()
{
    const QString folder = socketFolder();
    QString refusal;
    return folder + QLatin1Char('/') + socketName(folder, &refusal);
}

bool OpenedAddressChannel::sendToRunningInstance(const QStringList &addresses)
{
    OpenedAddressChannel caller;
    return caller.handOver(addresses);
}

OpenedAddressChannel::Claim OpenedAddressChannel::claim()
{
    if (!m_claimed) {
        m_claim = takeSocket();
        m_claimed = true;
    }
    return m_claim;
}

QString OpenedAddressChannel::pathIn(const QString &folder)
{
    QString refusal;
    const QString name = socketName(folder, &refusal);
    if (!refusal.isEmpty())
        Log::line(lcShell(),
                  QStringLiteral("opened addresses: the socket name \"%1\" is refused (%2); using \"%3\"")
                      .arg(Settings::instance().string("openedAddressSocket"), refusal, name));
    return folder + QLatin1Char('/') + name;
}

OpenedAddressChannel::Claim OpenedAddressChannel::takeSocket()
{
    const QString folder = socketFolder();
    m_path = pathIn(folder);
    const QByteArray path = QFile::encodeName(m_path);
    sockaddr_un address;
    if (!addressOf(m_path, &address)) {
        Log::line(lcShell(),
                  QStringLiteral("opened addresses: cannot listen (the socket's path is too long)"));
        return Claim::Unavailable;
    }
    const auto *where = reinterpret_cast<const sockaddr *>(&address);
    const auto cannotListen = [](int error) {
        Log::line(lcShell(), QStringLiteral("opened addresses: cannot listen (%1)")
                                 .arg(QString::fromLocal8Bit(std::strerror(error))));
        return Claim::Unavailable;
    };

    FolderLock lock(folder);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return cannotListen(errno);
        // Binding never replaces a file: the name is ours only if it was free.
        if (::bind(fd, where, sizeof address) == 0) {
            // Only this user may hand addresses to the app (before anyone can connect).
            struct stat st;
            if (::chmod(path.constData(), 0600) == 0 && ::listen(fd, SOMAXCONN) == 0 &&
                ::lstat(path.constData(), &st) == 0) {
                m_listener = fd;
                m_device = st.st_dev;
                m_inode = st.st_ino;
                return Claim::Listening;
            }
            const int error = errno;
            ::unlink(path.constData());
            ::close(fd);
            return cannotListen(error);
        }
        const int bindError = errno;
        ::close(fd);
        if (bindError != EADDRINUSE)
            return cannotListen(bindError);
        if (isOtherThanASocket(m_path)) {
            Log::line(lcShell(),
                      QStringLiteral("opened addresses: %1 is not a socket; the app runs without the channel")
                          .arg(m_path));
            return Claim::Unavailable;
        }
        // A running app answers; it keeps its socket, and this connection
        // carries the hand-over.
        const int probe = connectTo(address);
        if (probe >= 0) {
            m_peer = probe;
            return Claim::Running;
        }
        const int connectError = errno;
        // Its queue is full: busy, not gone.
        if (connectError == EAGAIN)
            return Claim::Running;
        if (connectError == ECONNREFUSED) {
            // Left by a run that ended without leaving cleanly: no app listens on it.
            Log::line(lcShell(), QStringLiteral("opened addresses: replacing a socket no app listens on"));
            ::unlink(path.constData());
        } else if (connectError != ENOENT) {
            return cannotListen(connectError);
        }
    }
    return cannotListen(EADDRINUSE);
}

bool OpenedAddressChannel::handOver(const QStringList &addresses, int listenerWaitMSecs)
{
    // A start that found the data folder held looks for the socket here
    // first, and says so when its setting names one it will not use.
    if (m_path.isEmpty())
        m_path = pathIn(socketFolder());
    sockaddr_un address;
    if (!addressOf(m_path, &address)) {
        Log::line(lcShell(),
                  QStringLiteral("opened addresses: cannot reach the running app (the socket's path "
                                 "is too long)"));
        return false;
    }
    QByteArray request;
    for (const QString &a : addresses)
        request += a.toUtf8() + '\n';
    // The empty line asks the app to say what it took.
    request += '\n';
    const QDeadlineTimer deadline(kHandOverMSecs);
    const QDeadlineTimer listenerDeadline(listenerWaitMSecs);
    int pause = 50;
    for (;;) {
        int fd = std::exchange(m_peer, -1);
        if (fd < 0)
            fd = connectTo(address);
        QByteArray line;
        if (fd >= 0) {
            const QByteArray answer = exchange(fd, request, deadline);
            ::close(fd);
            if (answer.contains('\n'))
                line = answer.left(answer.indexOf('\n')).trimmed();
        } else {
            const int error = errno;
            // Not listening yet (the app locks its data folder a moment before
            // it listens): tried again shortly, as a busy app is.
            const bool notYet = (error == ENOENT || error == ECONNREFUSED) && !listenerDeadline.hasExpired();
            if (error != EAGAIN && !notYet) {
                Log::line(lcShell(), QStringLiteral("opened addresses: cannot reach the running app (%1)")
                                         .arg(QString::fromLocal8Bit(std::strerror(error))));
                return false;
            }
        }
        // Busy: it holds all the connections it takes (a full queue says the
        // same), and none of this connection was read. Try again shortly.
        if ((fd < 0 || line == kBusy) && !deadline.hasExpired()) {
            runUntil([] { return false; }, QDeadlineTimer(qMin<qint64>(pause, deadline.remainingTime())));
            pause = qMin(pause * 2, 1000);
            continue;
        }
        bool ok = false;
        const int took = line.startsWith(kTook) ? line.mid(kTook.size()).toInt(&ok) : 0;
        if (!ok) {
            Log::line(lcShell(),
                      QStringLiteral("opened addresses: the running app did not acknowledge the hand-over"));
            return false;
        }
        if (took != addresses.size()) {
            Log::line(lcShell(), QStringLiteral("opened addresses: the running app took %1 of %2 addresses")
                                     .arg(took)
                                     .arg(addresses.size()));
            return false;
        }
        Log::line(
            lcShell(),
            QStringLiteral("opened addresses: the running app took %1 addresses").arg(addresses.size()));
        return true;
    }
}

bool OpenedAddressChannel::listen(std::function<void(const QString &)> handler)
{
    const Claim claimed = claim();
    if (claimed != Claim::Listening) {
        if (claimed == Claim::Running)
            Log::line(lcShell(), QStringLiteral("opened addresses: another run of the app is listening"));
        return false;
    }
    m_handler = std::move(handler);
    if (!m_notifier) {
        m_notifier = new QSocketNotifier(qintptr(m_listener), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &OpenedAddressChannel::accept);
    }
    return true;
}

int OpenedAddressChannel::connectionCount() const
{
    int count = 0;
    for (const QLocalSocket *socket : findChildren<QLocalSocket *>())
        if (socket->state() != QLocalSocket::UnconnectedState)
            ++count;
    return count;
}

void OpenedAddressChannel::accept()
{
    for (;;) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // Only a few callers at a time, each for a short while: a caller that
        // opens connections and sends nothing cannot pile them up. A start
        // handing addresses over hears why and tries again.
        if (connectionCount() >= kMaxConnections) {
            const QByteArray busy = kBusy + '\n';
            [[maybe_unused]] const ssize_t sent =
                ::send(fd, busy.constData(), size_t(busy.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
            ::close(fd);
            continue;
        }
        take(fd);
    }
}

void OpenedAddressChannel::take(int descriptor)
{
    auto *socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(qintptr(descriptor))) {
        ::close(descriptor);
        delete socket;
        return;
    }
    auto reader = std::make_shared<AddressLineReader>(kMaxAddressBytes);
    auto took = std::make_shared<int>(0);
    auto *idle = new Timer(socket);
    idle->setInterval(kIdleMSecs);
    idle->setCallback([socket] {
        socket->abort();
        socket->deleteLater();
    });
    idle->start();
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, reader, took, idle] {
        idle->start();
        for (const QByteArray &line : reader->feed(socket->readAll())) {
            const QString text = QString::fromUtf8(line.trimmed());
            if (text.isEmpty()) {
                // The caller has handed everything over and waits to hear it was taken.
                socket->write(kTook + QByteArray::number(*took) + '\n');
                continue;
            }
            for (const QString &a : addressesIn({QString(), text})) {
                ++*took;
                if (m_handler)
                    m_handler(a);
            }
        }
    });
}
