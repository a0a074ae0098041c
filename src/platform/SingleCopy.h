#pragma once

#include <QLocalServer>
#include <QString>

#include <functional>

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
class SingleCopy {
public:
    enum class Claim {
        Serving,      // this copy runs the folder and answers later starts
        RunningCopy,  // another copy runs the folder and was asked forward
        Unguarded,    // no socket could be made: this copy runs unguarded
    };

    // The socket's name for a game folder.
    static QString ServerName(const QString& folder);

    // Claims the game folder `folder`, before the windows are built.
    Claim ClaimFolder(const QString& folder);

    // While serving, what each later start runs, from the event loop.
    void SetBringForward(std::function<void()> action) { bringForward = std::move(action); }

private:
    void Answer();

    QLocalServer server;
    std::function<void()> bringForward;
};
