#include "settings/SafeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// O_NONBLOCK keeps a FIFO of that name from blocking the opening; it changes
// nothing for a regular file.
constexpr int OpenFlags = O_NONBLOCK | O_CLOEXEC;
constexpr mode_t NewFileMode = 0666;

bool IsRegularFileWithMode(int descriptor, mode_t* mode) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    if (mode != nullptr) {
        *mode = status.st_mode & 07777;
    }
    return true;
}

// The permissions the new file takes: those of the file it replaces, or
// those of a new file under the process's umask. Empty when the existing file
// may not be written (write-protected, or not a regular file): it is then
// left as it is rather than renamed over.
std::optional<mode_t> ModeOfReplacedFile(const char* name) {
    int descriptor = open(name, O_WRONLY | OpenFlags);
    if (descriptor < 0) {
        if (errno != ENOENT) {
            return std::nullopt;
        }
        mode_t mask = umask(0);
        umask(mask);
        return NewFileMode & ~mask;
    }
    mode_t mode = 0;
    bool regular = IsRegularFileWithMode(descriptor, &mode);
    close(descriptor);
    if (!regular) {
        return std::nullopt;
    }
    return mode;
}

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself last through a crash; a folder that cannot be
// synced leaves the new file in place all the same.
void SyncWorkingFolder() {
    int folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
}

}  // namespace

bool IsRegularFile(int descriptor) { return IsRegularFileWithMode(descriptor, nullptr); }

std::optional<std::string> ReadWholeFile(const char* name) {
    int descriptor = open(name, O_RDONLY | OpenFlags);
    if (descriptor < 0) {
        return std::nullopt;
    }
    std::optional<std::string> bytes;
    if (IsRegularFile(descriptor)) {
        bytes.emplace();
        char buffer[4096];
        for (;;) {
            ssize_t got = read(descriptor, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                bytes.reset();
                break;
            }
            if (got == 0) {
                break;
            }
            bytes->append(buffer, static_cast<std::size_t>(got));
        }
    }
    close(descriptor);
    return bytes;
}

bool ReplaceFileSafely(const char* name, std::string_view bytes) {
    std::optional<mode_t> mode = ModeOfReplacedFile(name);
    if (!mode) {
        return false;
    }
    std::string temporaryName = std::string(name) + ".XXXXXX";
    int descriptor = mkostemp(temporaryName.data(), O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    bool written =
        fchmod(descriptor, *mode) == 0 && WriteAll(descriptor, bytes) && fsync(descriptor) == 0;
    written = close(descriptor) == 0 && written;
    if (!written || rename(temporaryName.c_str(), name) != 0) {
        unlink(temporaryName.c_str());
        return false;
    }
    SyncWorkingFolder();
    return true;
}
