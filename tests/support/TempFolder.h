#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include <unistd.h>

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
        setenv("XDG_STATE_HOME", State.c_str(), 1);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::current_path(Previous, ignored);
        std::filesystem::permissions(Path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(Path, ignored);
        std::filesystem::remove_all(State, ignored);
        if (PreviousState) {
            setenv("XDG_STATE_HOME", PreviousState->c_str(), 1);
        } else {
            unsetenv("XDG_STATE_HOME");
        }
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
    std::filesystem::path Previous;
    std::optional<std::string> PreviousState;
};
