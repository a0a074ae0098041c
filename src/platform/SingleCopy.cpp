#include "platform/SingleCopy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// What a later start sends, and what the running copy answers once its
// windows have come forward.
constexpr char Request[] = "raise\n";
constexpr char Reply[] = "raised\n";

constexpr int ConnectMs = 1000;
constexpr int ReplyMs = 2000;
constexpr int LockMs = 5000;
constexpr int RetryMs = 20;
constexpr int AcceptPauseMs = 1000;
constexpr int Backlog = 8;
constexpr std::size_t LongestRequest = 64;

using Clock = std::chrono::steady_clock;

int MsUntil(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<decltype(left)>(left, 0));
}

// Waits until `fd` has one of `events` (or an error to tell) before
// `deadline`; false when the time is out.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = poll(&entry, 1, MsUntil(deadline));
        if (ready > 0) {
            return true;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

// Neither side ever blocks on its sockets, and no program the game starts
// inherits them.
int NewSocket() {
    return socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

// The address of the socket at `path`; false when the path is too long for
// one.
bool SocketAddress(const QByteArray& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return true;
}

const sockaddr* Generic(const sockaddr_un& address) {
    return reinterpret_cast<const sockaddr*>(&address);
}

// Connects to whoever serves at `address`. A copy whose queue of waiting
// starts is full is tried again until ConnectMs are out. The connected
// socket, or -1 with `error` telling why.
int Connect(const sockaddr_un& address, int& error) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ConnectMs);
    for (;;) {
        const int fd = NewSocket();
        if (fd < 0) {
            error = errno;
            return -1;
        }
        if (connect(fd, Generic(address), sizeof address) == 0) {
            return fd;
        }
        error = errno;
        if (error == EINPROGRESS) {
            error = ETIMEDOUT;
            socklen_t length = sizeof error;
            if (WaitFor(fd, POLLOUT, deadline) &&
                getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) {
                return fd;
            }
        }
        close(fd);
        if (error != EAGAIN || MsUntil(deadline) == 0) {
            return -1;
        }
        poll(nullptr, 0, std::min(RetryMs, MsUntil(deadline)));
    }
}

// Asks the copy on the other end of `fd` forward and waits, a bounded time,
// for its reply.
void AskForward(int fd) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ReplyMs);
    // The request fits in the empty buffer of a fresh connection.
    constexpr auto RequestLength = static_cast<ssize_t>(sizeof Request - 1);
    if (send(fd, Request, sizeof Request - 1, MSG_NOSIGNAL) == RequestLength) {
        char reply[sizeof Reply];
        std::size_t got = 0;
        while (got < sizeof reply && WaitFor(fd, POLLIN, deadline)) {
            const ssize_t count = recv(fd, reply + got, sizeof reply - got, 0);
            if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN)) {
                break;
            }
            if (count > 0) {
                got += static_cast<std::size_t>(count);
                if (std::memchr(reply, '\n', got) != nullptr) {
                    break;
                }
            }
        }
    }
    close(fd);
}

// The folder of the player's sockets, made for the player alone, so that no
// other user can answer in a copy's place or hold its lock. Empty when it
// cannot be made so, or was made by someone else.
QString PrivateFolder() {
    const QString folder = QDir::tempPath() + QStringLiteral("/quintelle-%1").arg(getuid());
    const QByteArray path = QFile::encodeName(folder);
    mkdir(path.constData(), 0700);
    struct stat status {};
    if (lstat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != getuid() || (status.st_mode & 0077) != 0) {
        return {};
    }
    return folder;
}

}  // namespace

// A later start's connection, read as its bytes come.
struct SingleCopy::Connection {
    explicit Connection(int descriptor)
        : Fd(descriptor), Notifier(descriptor, QSocketNotifier::Read) {}
    ~Connection() {
        Notifier.setEnabled(false);
        close(Fd);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int Fd;
    QSocketNotifier Notifier;
    std::string Received;
};

SingleCopy::SingleCopy() = default;

SingleCopy::~SingleCopy() {
    connections.clear();
    listening.reset();
    if (listener < 0) {
        return;
    }
    close(listener);
    // The socket's file goes with the copy, unless another copy has taken
    // its place meanwhile.
    struct stat status {};
    if (lstat(socketPath.constData(), &status) == 0 && status.st_ino == socketInode) {
        unlink(socketPath.constData());
    }
}

QString SingleCopy::ServerName(const QString& folder) {
    QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty()) {
        canonical = QDir::cleanPath(QDir(folder).absolutePath());
    }
    const QByteArray hash =
        QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QDir::tempPath() + QStringLiteral("/quintelle-%1/").arg(getuid()) +
           QString::fromLatin1(hash);
}

SingleCopy::Claim SingleCopy::ClaimFolder(const QString& folder) {
    if (PrivateFolder().isEmpty()) {
        return Claim::Unguarded;
    }
    const QString name = ServerName(folder);
    socketPath = QFile::encodeName(name);
    sockaddr_un address{};
    if (!SocketAddress(socketPath, address)) {
        return Claim::Unguarded;
    }
    // Without the lock (it cannot be made, or is held past the wait) the
    // claim is still made, only not shielded from a start at the same
    // instant. The lock of a copy that died holding it is taken over.
    QLockFile lock(name + QStringLiteral(".lock"));
    lock.tryLock(LockMs);
    int error = 0;
    if (const int copy = Connect(address, error); copy >= 0) {
        // A copy that accepted the connection is alive: even without a
        // reply in time, a second copy must not start.
        AskForward(copy);
        return Claim::RunningCopy;
    }
    if (error == EAGAIN || error == ETIMEDOUT) {
        // A copy serves there but takes no one in time: it is alive too.
        return Claim::RunningCopy;
    }
    if (error == ECONNREFUSED) {
        // Nobody answers: what is left there is a dead copy's socket.
        unlink(socketPath.constData());
    }
    return Listen(address) ? Claim::Serving : Claim::Unguarded;
}

bool SingleCopy::Listen(const sockaddr_un& address) {
    const int fd = NewSocket();
    if (fd < 0) {
        return false;
    }
    if (bind(fd, Generic(address), sizeof address) != 0) {
        close(fd);
        return false;
    }
    struct stat status {};
    if (listen(fd, Backlog) != 0 || lstat(socketPath.constData(), &status) != 0) {
        close(fd);
        unlink(socketPath.constData());
        return false;
    }
    listener = fd;
    socketInode = status.st_ino;
    listening = std::make_unique<QSocketNotifier>(listener, QSocketNotifier::Read);
    QObject::connect(listening.get(), &QSocketNotifier::activated, listening.get(),
                     [this] { AcceptConnections(); });
    return true;
}

// This runs when the process may have no descriptor left, where the
// sanitizers' type check cannot work (it tests memory through a pipe).
__attribute__((no_sanitize("vptr"))) void SingleCopy::AcceptConnections() {
    for (;;) {
        const int fd = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            auto connection = std::make_unique<Connection>(fd);
            Connection* accepted = connection.get();
            QObject::connect(&accepted->Notifier, &QSocketNotifier::activated, &accepted->Notifier,
                             [this, accepted] {
                                 if (ReadRequest(*accepted)) {
                                     Close(accepted);
                                 }
                             });
            connections.push_back(std::move(connection));
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED) {
            continue;
        }
        if (errno != EAGAIN) {
            // Out of descriptors or memory: the copy goes on, and the starts
            // that wait are taken in a moment later rather than in a loop
            // that would hold the windows meanwhile.
            listening->setEnabled(false);
            QTimer::singleShot(AcceptPauseMs, listening.get(),
                               [this] { listening->setEnabled(true); });
        }
        return;
    }
}

// Reads what has come of a request, and answers it once it is whole; true
// when the connection is done with: answered, closed by the other end, or
// longer than any request.
bool SingleCopy::ReadRequest(Connection& connection) {
    char buffer[LongestRequest + 1];
    for (;;) {
        const ssize_t count = recv(connection.Fd, buffer, sizeof buffer, 0);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno != EAGAIN;
        }
        if (count == 0) {
            return true;
        }
        connection.Received.append(buffer, static_cast<std::size_t>(count));
        const std::size_t end = connection.Received.find('\n');
        if (end != std::string::npos) {
            if (connection.Received.compare(0, end + 1, Request) == 0) {
                if (bringForward) {
                    bringForward();
                }
                send(connection.Fd, Reply, sizeof Reply - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            }
            return true;
        }
        if (connection.Received.size() > LongestRequest) {
            return true;
        }
    }
}

// Ends a connection; called last from its own notifier's handler, which Qt
// allows to delete the notifier.
void SingleCopy::Close(const Connection* connection) {
    std::erase_if(connections, [connection](const std::unique_ptr<Connection>& each) {
        return each.get() == connection;
    });
}
