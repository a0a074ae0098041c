#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <grp.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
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
    FatDisk,        // the calls refused as a FAT or exFAT USB stick refuses them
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

// What a folder on FAT or exFAT refuses, for this process from now on:
// second names of a file (link: EPERM), unnamed files (O_TMPFILE:
// EOPNOTSUPP), a change of mode, which the mount fixes (EPERM), and, as FUSE
// mounts of them do, the flags of renameat2 (EINVAL).
inline bool ImitateFatDisk() {
    constexpr std::uint32_t Allow = SECCOMP_RET_ALLOW;
    constexpr std::uint32_t Error = SECCOMP_RET_ERRNO;
    // Each pair: when the call is this one, refuse it with that error.
#define QUINTELLE_REFUSE(call, error)                                            \
    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(call), 0, 1), \
        BPF_STMT(BPF_RET | BPF_K, Error | (error))
    const sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        QUINTELLE_REFUSE(SYS_linkat, EPERM),
#ifdef SYS_link
        QUINTELLE_REFUSE(SYS_link, EPERM),
#endif
        QUINTELLE_REFUSE(SYS_fchmod, EPERM),
        QUINTELLE_REFUSE(SYS_fchmodat, EPERM),
        // openat with O_TMPFILE among its flags (its third argument).
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_TMPFILE & ~O_DIRECTORY, 0, 4),
        BPF_STMT(BPF_RET | BPF_K, Error | EOPNOTSUPP),
        // renameat2 with flags (its fifth argument).
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_renameat2, 0, 2),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[4])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, Allow),
        BPF_STMT(BPF_RET | BPF_K, Error | EINVAL),
    };
#undef QUINTELLE_REFUSE
    const sock_fprog filter{static_cast<unsigned short>(std::size(program)),
                            const_cast<sock_filter*>(program)};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &filter) == 0;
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
