/*
 * Turns a name into the bytes of a file below the working folder, in two steps. FolderFile
 * resolves the name and compares real paths; ReadSmallRegularFile then opens the resolved path and
 * checks what it opened. A refused name or file gives no value, while an empty file gives an empty
 * string.
 */
#include "help/HelpFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The real path of the folder's file that `name` names, when it lies inside
// the folder once links are followed.
std::optional<fs::path> FolderFile(std::string_view name) {
    if (name.empty() || name.front() == '/') {
        return std::nullopt;
    }
    std::error_code error;
    const fs::path folder = fs::canonical(fs::current_path(error), error);
    if (error) {
        return std::nullopt;
    }
    const fs::path file = fs::canonical(folder / fs::path(name), error);
    if (error) {
        return std::nullopt;
    }
    // Compares whole path components, not characters: /game/a.html lies inside /game, but
    // /game2/a.html does not.
    const auto [inFolder, inFile] =
        std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    if (inFolder != folder.end() || inFile == file.end()) {
        return std::nullopt;  // outside the folder, or the folder itself
    }
    return file;
}

std::optional<std::string> ReadSmallRegularFile(const fs::path& file) {
    // The path is already resolved, so O_NOFOLLOW refuses a link that has since taken the file's
    // place.
    const int descriptor = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    std::optional<std::string> bytes;
    struct stat status {};
    // Asked of the descriptor, not the path, so the type and size are those of the file that is
    // read.
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::size_t>(status.st_size) <= MaxHelpFileBytes) {
        std::string read(static_cast<std::size_t>(status.st_size), '\0');
        std::size_t held = 0;
        while (held < read.size()) {
            const ssize_t got = ::read(descriptor, read.data() + held, read.size() - held);
            // An error or an early end of the file stops the loop, and the bytes held so far are
            // returned.
            if (got <= 0) {
                break;
            }
            held += static_cast<std::size_t>(got);
        }
        read.resize(held);
        bytes = std::move(read);
    }
    close(descriptor);
    return bytes;
}

}  // namespace

std::optional<std::string> ReadHelpFile(std::string_view name) {
    const std::optional<fs::path> file = FolderFile(name);
    if (!file) {
        return std::nullopt;
    }
    return ReadSmallRegularFile(*file);
}
