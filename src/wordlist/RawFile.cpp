#include "wordlist/RawFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// O_NONBLOCK keeps a FIFO of that name from blocking the opening; it changes
// nothing for a regular file.
constexpr int OpenFlags = O_NONBLOCK | O_CLOEXEC;
constexpr mode_t NewFileMode = 0666;

bool IsRegularFile(int descriptor, mode_t* mode = nullptr) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    if (mode != nullptr) {
        *mode = status.st_mode & 07777;
    }
    return true;
}

// The permissions that the new file takes: those of the file it replaces,
// or those of a new file under the process's umask.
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
    bool regular = IsRegularFile(descriptor, &mode);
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

std::optional<RawFile> RawFile::Open(const char* name) {
    int descriptor = open(name, O_RDWR | O_CREAT | OpenFlags, NewFileMode);
    if (descriptor < 0) {
        descriptor = open(name, O_RDONLY | OpenFlags);
    }
    if (descriptor < 0) {
        return std::nullopt;
    }
    RawFile file(descriptor);
    if (!IsRegularFile(descriptor)) {
        return std::nullopt;
    }
    return file;
}

bool RawFile::Replace(const char* name, std::string_view bytes) {
    std::optional<mode_t> mode = ModeOfReplacedFile(name);
    if (!mode) {
        return false;
    }
    std::string temporaryName = std::string(name) + ".XXXXXX";
    int descriptor = mkstemp(temporaryName.data());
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

RawFile::RawFile(RawFile&& other) noexcept : Descriptor(std::exchange(other.Descriptor, -1)) {}

RawFile& RawFile::operator=(RawFile&& other) noexcept {
    if (this != &other) {
        if (Descriptor >= 0) {
            close(Descriptor);
        }
        Descriptor = std::exchange(other.Descriptor, -1);
    }
    return *this;
}

RawFile::~RawFile() {
    if (Descriptor >= 0) {
        close(Descriptor);
    }
}

std::uintmax_t RawFile::Size() const {
    struct stat status {};
    if (fstat(Descriptor, &status) != 0 || status.st_size < 0) {
        return 0;
    }
    return static_cast<std::uintmax_t>(status.st_size);
}

std::string RawFile::Read(std::uintmax_t offset, std::size_t count) const {
    std::string bytes(count, '\0');
    std::size_t done = 0;
    while (done < count) {
        ssize_t got =
            pread(Descriptor, bytes.data() + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}
