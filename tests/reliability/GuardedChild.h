#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <thread>

#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

// AddressSanitizer reserves terabytes of address space: no address-space
// limit can hold under it.
#if defined(__SANITIZE_ADDRESS__)
#define QUINTELLE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUINTELLE_ADDRESS_SANITIZER 1
#endif
#endif

// The sanitizers slow the program several times over: the watchdog's limit
// is for the program as players run it, so their build gets this much longer.
#if defined(QUINTELLE_ADDRESS_SANITIZER)
inline constexpr int SanitizerSlowdown = 5;
#else
inline constexpr int SanitizerSlowdown = 1;
#endif

// How a program run in a guarded child went, and what it cost.
struct ChildRun {
    int Status = -1;  // its exit status, or 128 + the signal that ended it
    double Seconds = 0;
    long PeakMegabytes = 0;  // the peak of its resident memory

    static constexpr int Unanswered = 124;  // the watchdog ended it
    bool Passed() const { return Status == 0; }
};

// Runs `body` in a forked child with a QApplication of its own, as a program
// of its own would run, under two guards: a memory limit on its address space
// (an allocation past it fails, and the program with it), and a watchdog that
// ends it when its event loop has not answered for `answerWithin`. The child
// exits 0 when the body raised no test failure; its failures are printed as
// they happen, on the shared output.
inline ChildRun RunGuarded(const std::function<void()>& body, rlim_t addressSpaceBytes,
                           std::chrono::milliseconds answerWithin = std::chrono::seconds(2)) {
    using Clock = std::chrono::steady_clock;
    std::fflush(stdout);
    std::fflush(stderr);
    const auto started = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
#ifndef QUINTELLE_ADDRESS_SANITIZER
        const rlimit limit{addressSpaceBytes, addressSpaceBytes};
        setrlimit(RLIMIT_AS, &limit);
#else
        (void)addressSpaceBytes;
#endif
        static int argc = 1;
        static char name[] = "AttackTableTest";
        static char* argv[] = {name, nullptr};
        QApplication application(argc, argv);
        // The event loop marks the time at every turn; a thread of its own
        // looks at the mark.
        static std::atomic<Clock::rep> answered{Clock::now().time_since_epoch().count()};
        QTimer beat;
        QObject::connect(&beat, &QTimer::timeout,
                         [] { answered = Clock::now().time_since_epoch().count(); });
        beat.start(20);
        std::thread([answerWithin = answerWithin * SanitizerSlowdown] {
            for (;;) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                const Clock::time_point last{Clock::duration(answered.load())};
                if (Clock::now() - last > answerWithin) {
                    std::fprintf(stderr, "the program has not answered for %lld ms\n",
                                 static_cast<long long>(answerWithin.count()));
                    std::fflush(stdout);
                    _exit(ChildRun::Unanswered);
                }
            }
        }).detach();
        bool thrown = false;
        try {
            body();
        } catch (...) {
            // The child never goes on as the parent would.
            std::fprintf(stderr, "the program threw an exception\n");
            thrown = true;
        }
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(thrown || QTest::currentTestFailed() ? 1 : 0);
    }
    ChildRun run;
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) {
        return run;
    }
    run.Seconds = std::chrono::duration<double>(Clock::now() - started).count();
    run.PeakMegabytes = usage.ru_maxrss / 1024;
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}
