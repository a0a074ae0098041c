#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSocketNotifier;

// One running copy of the game for each game folder. Two copies of the same
// folder would each rewrite the whole settings file from what they loaded at
// start, the last save erasing the other's new records; so a second start
// only brings the running copy forward. Copies of other folders, and of other
// users, do not meet.
//
// The guard is an flock on ".quintelle.lock" in the game folder itself, made
// for the player alone: whatever path or environment a start comes with, the
// same folder gives the same file, and the kernel drops the lock when its copy
// ends, a kill included. In a folder where that file cannot be made (a folder
// the player may not write), the folder itself is locked.
//
// The copy holding the lock answers later starts on a local socket of the
// abstract namespace named after the locked file's identity, so that nothing
// is made outside the game folder and nothing stays behind a dead copy. Both
// ends check that the other runs as the same user: another user can neither
// answer in a copy's place nor ask it forward.
class SingleCopy {
public:
    enum class Claim {
        Serving,       // this copy runs the folder and answers later starts
        RunningCopy,   // another copy runs the folder and came forward
        NotAnswering,  // another copy holds the folder but did not answer in time
        Unguarded,     // the folder could not be locked: this copy runs unguarded
    };

    SingleCopy();
    ~SingleCopy();
    SingleCopy(const SingleCopy&) = delete;
    SingleCopy& operator=(const SingleCopy&) = delete;

    // The name of the lock file in a game folder.
    static constexpr const char* LockFileName = ".quintelle.lock";

    // The socket name (abstract, with its leading zero byte) on which the copy
    // of the game folder `folder` answers; empty when the folder has no lock
    // to name it by.
    static std::optional<std::string> SocketName(const std::string& folder);

    // Claims the game folder `folder` (its path as bytes), before the windows
    // are built.
    Claim ClaimFolder(const std::string& folder);

    // While serving, what each later start runs, from the event loop.
    void SetBringForward(std::function<void()> action) { bringForward = std::move(action); }

    // Tells the player, on standard error and in a message box, that the copy
    // of this folder does not answer; gives the program's exit status.
    static int ReportNotAnswering();

private:
    struct Connection;

    bool Listen(const std::string& name);
    void AcceptConnections();
    bool ReadRequest(Connection& connection);
    void Close(const Connection* connection);

    int lock = -1;
    int listener = -1;
    std::unique_ptr<QSocketNotifier> listening;
    std::vector<std::unique_ptr<Connection>> connections;
    std::function<void()> bringForward;
};
