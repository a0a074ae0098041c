#include "platform/SingleCopy.h"

#include <QMessageBox>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/BoxTitleBar.h"
#include "platform/TextShaping.h"

namespace {

// What a later start sends, and what the running copy answers once its
// windows have come forward.
constexpr char Request[] = "raise\n";
constexpr char Reply[] = "raised\n";

// How long a later start waits for the running copy to answer, in all.
constexpr int AnswerMs = 1000;
constexpr int RetryMs = 20;
constexpr int AcceptPauseMs = 1000;
constexpr int Backlog = 8;
constexpr std::size_t LongestRequest = 64;

constexpr char NotAnsweringText[] =
    "Quintelle est déjà ouvert pour ce dossier, mais ne répond pas.";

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

// The address of an abstract socket: its name, leading zero byte included,
// counts by its length, not up to a terminator.
struct Address {
    sockaddr_un Unix{};
    socklen_t Length = 0;
};

Address AddressOf(const std::string& name) {
    Address address;
    address.Unix.sun_family = AF_UNIX;
    const std::size_t length = std::min(name.size(), sizeof address.Unix.sun_path);
    std::memcpy(address.Unix.sun_path, name.data(), length);
    address.Length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + length);
    return address;
}

const sockaddr* Generic(const Address& address) {
    return reinterpret_cast<const sockaddr*>(&address.Unix);
}

// Whether the other end of a connected socket runs as this process's user.
bool SameUser(int fd) {
    ucred peer{};
    socklen_t length = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == geteuid();
}

// A file or folder that is the player's, not one another user planted.
bool PlayersOwn(int fd) {
    struct stat status {};
    return fstat(fd, &status) == 0 && (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode)) &&
           status.st_uid == geteuid();
}

// What the lock is taken on: the lock file of the folder, made for the player
// alone and never through a link; where the folder may not take it, the
// folder itself. -1 when neither can be opened, or the lock file is another
// user's.
int OpenLock(const std::string& folder) {
    const int directory = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) {
        return -1;
    }
    constexpr int Flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = openat(directory, SingleCopy::LockFileName, O_RDWR | O_CREAT | Flags, 0600);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        fd = openat(directory, SingleCopy::LockFileName, O_RDONLY | Flags);
        if (fd < 0 && errno == ENOENT) {
            return directory;
        }
    }
    close(directory);
    if (fd >= 0 && !PlayersOwn(fd)) {
        close(fd);
        return -1;
    }
    return fd;
}

// The socket name of the copy holding the lock on `fd`: the user and the
// identity of the locked file, which every path to the folder shares.
std::string NameOf(int fd) {
    struct stat status {};
    fstat(fd, &status);
    return std::string(1, '\0') + "quintelle-" + std::to_string(geteuid()) + "-" +
           std::to_string(status.st_dev) + "-" + std::to_string(status.st_ino);
}

enum class Asked { Answered, NobodyThere, NoAnswer };

// Asks the copy serving at `name` forward and waits, until `deadline`, for
// its reply. NobodyThere when no copy of this user listens there yet.
Asked AskForward(const std::string& name, Clock::time_point deadline) {
    const Address address = AddressOf(name);
    const int fd = NewSocket();
    if (fd < 0) {
        return Asked::NobodyThere;
    }
    if (connect(fd, Generic(address), address.Length) != 0 || !SameUser(fd)) {
        close(fd);
        return Asked::NobodyThere;
    }
    Asked result = Asked::NoAnswer;
    // The request fits in the empty buffer of a fresh connection.
    constexpr auto RequestLength = static_cast<ssize_t>(sizeof Request - 1);
    if (send(fd, Request, sizeof Request - 1, MSG_NOSIGNAL) == RequestLength) {
        char reply[sizeof Reply];
        std::size_t got = 0;
        while (got < sizeof Reply - 1 && WaitFor(fd, POLLIN, deadline)) {
            const ssize_t count = recv(fd, reply + got, sizeof Reply - 1 - got, 0);
            if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN)) {
                break;
            }
            if (count > 0) {
                got += static_cast<std::size_t>(count);
            }
        }
        if (got == sizeof Reply - 1 && std::memcmp(reply, Reply, got) == 0) {
            result = Asked::Answered;
        }
    }
    close(fd);
    return result;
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
    if (listener >= 0) {
        close(listener);
    }
    if (lock >= 0) {
        close(lock);
    }
}

std::optional<std::string> SingleCopy::SocketName(const std::string& folder) {
    const int fd = OpenLock(folder);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string name = NameOf(fd);
    close(fd);
    return name;
}

SingleCopy::Claim SingleCopy::ClaimFolder(const std::string& folder) {
    lock = OpenLock(folder);
    if (lock < 0) {
        return Claim::Unguarded;
    }
    const std::string name = NameOf(lock);
    // A copy that holds the lock may be starting, not yet listening, or may
    // end meanwhile and leave the lock to this one: both are tried again
    // until the time for an answer is out.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(AnswerMs);
    for (;;) {
        if (flock(lock, LOCK_EX | LOCK_NB) == 0) {
            // Without its socket (the name taken by another user) the copy
            // still holds the folder; it only cannot be asked forward.
            Listen(name);
            return Claim::Serving;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return Claim::Unguarded;
        }
        switch (AskForward(name, deadline)) {
            case Asked::Answered:
                return Claim::RunningCopy;
            case Asked::NoAnswer:
                return Claim::NotAnswering;
            case Asked::NobodyThere:
                break;
        }
        if (MsUntil(deadline) == 0) {
            return Claim::NotAnswering;
        }
        poll(nullptr, 0, std::min(RetryMs, MsUntil(deadline)));
    }
}

int SingleCopy::ReportNotAnswering() {
    std::fprintf(stderr, "%s\n", NotAnsweringText);
    std::fflush(stderr);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Erreur !"),
                    QString::fromUtf8(NotAnsweringText), QMessageBox::Ok);
    ShapeAnyScript(box);
    BoxTitleBar::DrawOnWayland(box);
    box.exec();
    return 1;
}

bool SingleCopy::Listen(const std::string& name) {
    const int fd = NewSocket();
    if (fd < 0) {
        return false;
    }
    const Address address = AddressOf(name);
    if (bind(fd, Generic(address), address.Length) != 0 || listen(fd, Backlog) != 0) {
        close(fd);
        return false;
    }
    listener = fd;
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
            if (!SameUser(fd)) {
                close(fd);
                continue;
            }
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
