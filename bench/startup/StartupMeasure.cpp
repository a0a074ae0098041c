// Measures the start-up of window programs under an X server: the time from
// the launch of the process to its first window being mapped (and first drawn
// into, when the server has the DAMAGE extension), and its peak resident
// memory, as the median of several runs, the programs taking turns. The first
// program is the reference of the ratios.
//
//   startup_measure [--runs N] [--settle MS] [--samples] [--data FOLDER] NAME=PROGRAM...
//
// Each program starts in a temporary game folder of its own, alike for all:
// a full word list, a settings file, and the title picture and sounds of the
// FOLDER named before it, when one is, so that no message box shows. A
// second --data gives the programs after it the files of another build. The X server is the one of
// $DISPLAY, or a private Xvfb.

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "startup/MapWatcher.h"
#include "support/BenchFiles.h"
#include "support/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
    std::string Name;
    std::string Path;
    std::string Data;    // the folder its game files come from, if any
    std::string Folder;  // its game folder
    std::vector<double> StartMs;
    std::vector<double> PaintMs;
    std::vector<double> PeakMb;
};

struct Options {
    int Runs = 15;
    int SettleMs = 500;
    bool Samples = false;  // every run's figures besides the medians
    std::vector<Program> Programs;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    std::string data;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--samples") {
            options.Samples = true;
        } else if ((argument == "--runs" || argument == "--settle" || argument == "--data") &&
                   i + 1 < argc) {
            const std::string value = argv[++i];
            if (argument == "--runs") {
                options.Runs = std::max(1, std::atoi(value.c_str()));
            } else if (argument == "--settle") {
                options.SettleMs = std::max(0, std::atoi(value.c_str()));
            } else {
                // The game folder is entered before the files are copied.
                data = std::filesystem::absolute(value).string();
            }
        } else if (const auto equals = argument.find('='); equals != std::string::npos) {
            Program program;
            program.Name = argument.substr(0, equals);
            program.Path = std::filesystem::absolute(argument.substr(equals + 1)).string();
            program.Data = data;
            options.Programs.push_back(program);
        } else {
            return std::nullopt;
        }
    }
    if (options.Programs.empty()) {
        return std::nullopt;
    }
    return options;
}

// Fills the working folder.
bool PrepareGameFolder(const std::string& data) {
    if (!WriteFullWordFile() || !WriteSettingsFile(Sounds::Off)) {
        return false;
    }
    if (!data.empty()) {
        for (const char* name :
             {"quintelle.ima", "quintelle.hlp", "rouge.son", "jaune.son", "rien.son"}) {
            std::error_code error;
            std::filesystem::copy_file(std::filesystem::path(data) / name, name, error);
            if (error) {
                std::cerr << "startup_measure: cannot copy " << name << " from " << data << ": "
                          << error.message() << "\n";
                return false;
            }
        }
    }
    return true;
}

// A game folder for each program, in the working folder.
bool PrepareGameFolders(std::vector<Program>& programs) {
    const std::filesystem::path here = std::filesystem::current_path();
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const std::filesystem::path folder = here / ("game-" + std::to_string(i));
        std::error_code error;
        std::filesystem::create_directory(folder, error);
        std::filesystem::current_path(folder, error);
        const bool prepared = !error && PrepareGameFolder(programs[i].Data);
        std::filesystem::current_path(here);
        if (!prepared) {
            return false;
        }
        programs[i].Folder = folder.string();
    }
    std::filesystem::create_directory("runtime");
    chmod("runtime", 0700);
    return true;
}

// The same environment for every program: the X server, no session bus, a
// private runtime folder.
void SetChildEnvironment(const std::string& display) {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    const std::string runtime = std::filesystem::absolute("runtime").string();
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

struct Run {
    double StartMs = 0;
    std::optional<double> PaintMs;
    double PeakMb = 0;
};

double MsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Launches the program, waits for its window, lets it settle, ends it and
// reads its peak resident memory.
std::optional<Run> RunOnce(const Program& program, MapWatcher& watcher, int settleMs) {
    watcher.Drain();
    const Clock::time_point launch = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (chdir(program.Folder.c_str()) != 0) {
            _exit(127);
        }
        execl(program.Path.c_str(), program.Path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0) {
        return std::nullopt;
    }
    const std::optional<MapWatcher::Shown> shown =
        watcher.WaitForWindow(pid, launch + std::chrono::seconds(20));
    if (shown) {
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    }
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    watcher.Drain();
    if (!shown) {
        return std::nullopt;
    }
    Run run;
    run.StartMs = MsBetween(launch, shown->Mapped);
    if (shown->Painted) {
        run.PaintMs = MsBetween(launch, *shown->Painted);
    }
    run.PeakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kB on Linux
    return run;
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// "median (min-max)", with as many decimals
std::string Spread(const std::vector<double>& values, int decimals = 1) {
    if (values.empty()) {
        return "-";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*f (%.*f-%.*f)", decimals, Median(values), decimals,
                  *std::min_element(values.begin(), values.end()), decimals,
                  *std::max_element(values.begin(), values.end()));
    return text;
}

std::string Ratio(const std::vector<double>& values, const std::vector<double>& reference,
                  int decimals = 2) {
    if (values.empty() || reference.empty()) {
        return "-";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, Median(values) / Median(reference));
    return text;
}

void Report(const Options& options, const std::string& display, bool privateServer) {
    const Program& reference = options.Programs.front();
    std::printf("Start-up under X server %s%s, %d runs each, median (min-max); ratios to %s.\n\n",
                display.c_str(), privateServer ? " (private Xvfb)" : "", options.Runs,
                reference.Name.c_str());
    std::printf(
        "| program | launch to window mapped, ms | ratio | launch to first drawing, ms | "
        "ratio | peak RSS, MiB | ratio |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const Program& program : options.Programs) {
        std::printf(
            "| %s | %s | %s | %s | %s | %s | %s |\n", program.Name.c_str(),
            Spread(program.StartMs).c_str(), Ratio(program.StartMs, reference.StartMs).c_str(),
            Spread(program.PaintMs).c_str(), Ratio(program.PaintMs, reference.PaintMs).c_str(),
            Spread(program.PeakMb, 2).c_str(), Ratio(program.PeakMb, reference.PeakMb, 3).c_str());
    }
    if (!options.Samples) {
        return;
    }
    std::printf("\nEvery run, in order (mapped / first drawing, ms):\n");
    for (const Program& program : options.Programs) {
        std::printf("- %s:", program.Name.c_str());
        for (std::size_t i = 0; i < program.StartMs.size(); ++i) {
            std::printf(" %.0f/%.0f", program.StartMs[i],
                        i < program.PaintMs.size() ? program.PaintMs[i] : 0.0);
        }
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Options> parsed = ParseOptions(argc, argv);
    if (!parsed) {
        std::cerr << "usage: startup_measure [--runs N] [--settle MS] [--samples] "
                     "[--data FOLDER] NAME=PROGRAM...\n";
        return 2;
    }
    Options& options = *parsed;
    VirtualDisplay display;
    if (display.Name().empty()) {
        std::cerr << "startup_measure: no X server (set DISPLAY or install Xvfb)\n";
        return 1;
    }
    MapWatcher watcher(display.Name());
    if (!watcher.Connected()) {
        std::cerr << "startup_measure: cannot connect to " << display.Name() << "\n";
        return 1;
    }
    TempFolder folder("quintelle-bench-");
    if (!PrepareGameFolders(options.Programs)) {
        std::cerr << "startup_measure: cannot prepare the game folders\n";
        return 1;
    }
    SetChildEnvironment(display.Name());

    // One run of each first, not counted: it fills the font and file caches.
    for (int run = 0; run <= options.Runs; ++run) {
        for (Program& program : options.Programs) {
            const std::optional<Run> measured = RunOnce(program, watcher, options.SettleMs);
            if (!measured) {
                std::cerr << "startup_measure: " << program.Name << " showed no window\n";
                return 1;
            }
            if (run > 0) {
                program.StartMs.push_back(measured->StartMs);
                if (measured->PaintMs) {
                    program.PaintMs.push_back(*measured->PaintMs);
                }
                program.PeakMb.push_back(measured->PeakMb);
            }
        }
    }
    Report(options, display.Name(), display.Private());
    return 0;
}
