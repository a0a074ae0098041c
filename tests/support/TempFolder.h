#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include <unistd.h>

#ifdef QT_CORE_LIB
#include <QByteArray>
#endif

// Runs a test or a benchmark inside a fresh temporary working folder,
// removed afterwards, so that nothing of a player's game folder is touched.
// Its state folder (XDG_STATE_HOME, where rewrites in place are journaled)
// is a fresh one beside it, which any user of the test may use.
class TempFolder {
public:
    explicit TempFolder(const char* prefix = "quintelle-") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::filesystem::filesystem_error(
                "mkdtemp", pattern, std::error_code(errno, std::generic_category()));
        }
        Path = pattern;
        Previous = std::filesystem::current_path();
        std::filesystem::current_path(Path);
        State = Path.string() + "-etat";
        if (const char* state = std::getenv("XDG_STATE_HOME")) {
            PreviousState = state;
        }
        std::filesystem::create_directory(State);
        std::filesystem::permissions(
            State, std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
        SetStateHome(State.c_str());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::current_path(Previous, ignored);
        std::filesystem::permissions(Path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(Path, ignored);
        std::filesystem::remove_all(State, ignored);
        SetStateHome(PreviousState ? PreviousState->c_str() : nullptr);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    static void Write(const std::string& name, std::string_view bytes) {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static std::string Read(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path Path;
    std::string State;

private:
    // In a Qt test program, Qt's test watchdog thread reads the environment
    // as each test function starts, under Qt's lock: a plain setenv at that
    // moment raced it and crashed the program once in a while.
    static void SetStateHome(const char* value) {
#ifdef QT_CORE_LIB
        if (value != nullptr) {
            qputenv("XDG_STATE_HOME", QByteArray(value));
        } else {
            qunsetenv("XDG_STATE_HOME");
        }
#else
        if (value != nullptr) {
            setenv("XDG_STATE_HOME", value, 1);
        } else {
            unsetenv("XDG_STATE_HOME");
        }
#endif
    }

    std::filesystem::path Previous;
    std::optional<std::string> PreviousState;
};
