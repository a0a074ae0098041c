#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/PlayerProcess.h"

// Where a case of the bad-input table runs: in a child process, so that what
// it changes (its user, its mounts, its limits) goes with it.
enum class Surroundings {
    AsIs,           // the test process itself
    Unprivileged,   // a player's user: as root, the child drops to nobody
    SmallDisk,      // the working folder on a 64 kB tmpfs (root only)
    FileSizeLimit,  // writes fail past a few bytes, as on a full disk
};

inline constexpr int ChildSkipped = 77;
inline constexpr rlim_t FileSizeLimitBytes = 20;

// Gives the working folder and everything in it to nobody, then becomes
// nobody.
inline bool DropToNobody() {
    return !RunningAsRoot() || BecomeNobody(".");
}

// A private mount of a small tmpfs over the working folder.
inline bool EnterSmallDisk() {
    if (!RunningAsRoot()) {
        return false;
    }
    const std::string folder = std::filesystem::current_path().string();
    return unshare(CLONE_NEWNS) == 0 &&
           mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k,mode=0755") == 0 &&
           chdir(folder.c_str()) == 0;
}

inline bool LimitFileSize() {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{FileSizeLimitBytes, FileSizeLimitBytes};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// Fills the disk of the working folder to its last byte.
inline void FillDisk() {
    FILE* filler = std::fopen("remplissage", "wb");
    if (filler == nullptr) {
        return;
    }
    std::setvbuf(filler, nullptr, _IONBF, 0);
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
    }
    while (std::fputc('x', filler) != EOF) {
    }
    std::fclose(filler);
}

// Runs `body` in a forked child and gives its exit status: 0 when the body
// raised no test failure, ChildSkipped when it returned false (it could not
// set up its surroundings). The child's failures are printed as they happen,
// on the shared output.
inline int RunInChild(const std::function<bool()>& body) {
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child == 0) {
        const bool ran = body();
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(!ran ? ChildSkipped : ::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
