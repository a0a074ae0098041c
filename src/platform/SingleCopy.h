#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include <sys/types.h>

class QSocketNotifier;
struct sockaddr_un;

// One running copy of the game for each game folder. Two copies of the same
// folder would each rewrite the whole settings file from what they loaded at
// start, the last save erasing the other's new records; so a second start
// only brings the running copy forward. Copies of other folders, and of other
// users, do not meet.
//
// The copies meet on a local socket named after the folder's canonical path,
// in a folder of the temporary folder that only the player can enter.
// A copy that ended without closing its socket (a crash, a kill) leaves the
// socket's file behind: nobody answers there, so the next start removes it
// and serves in its place. A lock file held for the few milliseconds of the
// claim keeps two copies started at once from both serving.
//
// The sockets are plain POSIX ones watched from the event loop, so that the
// game needs no networking library at start.
class SingleCopy {
public:
    enum class Claim {
        Serving,      // this copy runs the folder and answers later starts
        RunningCopy,  // another copy runs the folder and was asked forward
        Unguarded,    // no socket could be made: this copy runs unguarded
    };

    SingleCopy();
    ~SingleCopy();
    SingleCopy(const SingleCopy&) = delete;
    SingleCopy& operator=(const SingleCopy&) = delete;

    // The socket's path for a game folder.
    static QString ServerName(const QString& folder);

    // Claims the game folder `folder`, before the windows are built.
    Claim ClaimFolder(const QString& folder);

    // While serving, what each later start runs, from the event loop.
    void SetBringForward(std::function<void()> action) { bringForward = std::move(action); }

private:
    struct Connection;

    bool Listen(const sockaddr_un& address);
    void AcceptConnections();
    bool ReadRequest(Connection& connection);
    void Close(const Connection* connection);

    int listener = -1;
    std::unique_ptr<QSocketNotifier> listening;
    QByteArray socketPath;
    ino_t socketInode = 0;
    std::vector<std::unique_ptr<Connection>> connections;
    std::function<void()> bringForward;
};
