#pragma once

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// A folder of the fuzzer's own, in memory where the system has one, for the
// file operations to run fast and touch nothing else; it goes when the
// fuzzer ends, and the folders of fuzzers killed before their end go when
// the next one starts. Each input is checked inside it and the fuzzer then
// returns to where it was started, so that the paths it was given keep their
// meaning.
class WorkFolder {
public:
    static void Create() {
        std::error_code error;
        std::filesystem::path parent = "/dev/shm";
        if (!std::filesystem::is_directory(parent, error) || access(parent.c_str(), W_OK) != 0) {
            parent = std::filesystem::temp_directory_path();
        }
        RemoveFoldersOfDeadFuzzers(parent);
        std::string pattern =
            (parent / ("quintelle-fuzz-" + std::to_string(getpid()) + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        Path() = pattern;
        Descriptor() = open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (Descriptor() < 0) {
            std::abort();
        }
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Path(), ignored);
        });
    }

    WorkFolder() : started(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (started < 0 || fchdir(Descriptor()) != 0) {
            std::abort();
        }
    }
    ~WorkFolder() {
        if (fchdir(started) != 0) {
            std::abort();
        }
        close(started);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

private:
    static void RemoveFoldersOfDeadFuzzers(const std::filesystem::path& parent) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
            const std::string name = entry.path().filename().string();
            const std::string prefix = "quintelle-fuzz-";
            if (!name.starts_with(prefix)) {
                continue;
            }
            const pid_t owner = std::atoi(name.c_str() + prefix.size());
            if (owner > 0 && kill(owner, 0) != 0 && errno == ESRCH) {
                std::filesystem::remove_all(entry.path(), error);
            }
        }
    }

    static std::filesystem::path& Path() {
        static std::filesystem::path path;
        return path;
    }
    static int& Descriptor() {
        static int descriptor = -1;
        return descriptor;
    }

    int started;
};
