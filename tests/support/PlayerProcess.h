#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempFolder.h"

inline constexpr uid_t NobodyId = 65534;

inline bool RunningAsRoot() {
    return geteuid() == 0;
}

// Gives `folder` and everything in it to nobody, then becomes nobody, so that
// permissions apply as they do to a player.
inline bool BecomeNobody(const std::filesystem::path& folder) {
    auto giveAway = [](const std::filesystem::path& path) {
        return lchown(path.c_str(), NobodyId, NobodyId) == 0;
    };
    std::error_code error;
    bool given = giveAway(folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        given = giveAway(entry.path()) && given;
    }
    return given && !error && setgroups(0, nullptr) == 0 && setgid(NobodyId) == 0 &&
           setuid(NobodyId) == 0;
}

// Root may read and write any file, so a test of permissions proves nothing
// as root. As root, a PlayerProcess forks: the child gives the test's folder
// to nobody, becomes nobody and runs the rest of the test, ending when the
// PlayerProcess goes out of scope; the parent waits for it and fails the test
// if the child failed. Not as root, the test simply goes on.
class PlayerProcess {
public:
    explicit PlayerProcess(const TempFolder& folder) {
        if (!RunningAsRoot()) {
            return;
        }
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t child = fork();
        if (child == 0) {
            InChild = true;
            if (!BecomeNobody(folder.Path)) {
                std::fprintf(stderr, "could not become an unprivileged user in %s\n",
                             folder.Path.c_str());
                End(2);
            }
            return;
        }
        WaitedForChild = true;
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child) {
            ADD_FAILURE() << "the unprivileged child process could not be run";
        } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ADD_FAILURE() << "as an unprivileged user the test failed (status " << status << ")";
        }
    }
    ~PlayerProcess() {
        if (InChild) {
            End(std::uncaught_exceptions() > 0 || ::testing::Test::HasFailure() ? 1 : 0);
        }
    }
    PlayerProcess(const PlayerProcess&) = delete;
    PlayerProcess& operator=(const PlayerProcess&) = delete;

    // True in the parent, once the child has run the test: the test returns.
    bool RanInChild() const { return WaitedForChild; }

private:
    [[noreturn]] static void End(int status) {
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(status);
    }

    bool InChild = false;
    bool WaitedForChild = false;
};

// The rest of the test runs as an unprivileged user over `folder`.
#define RUN_AS_PLAYER(folder)            \
    PlayerProcess playerProcess(folder); \
    if (playerProcess.RanInChild())      \
    return
