/*
 * Opens, reads, stamps and replaces files through POSIX calls. Open has an interrupted rewrite
 * rolled back before it touches the file, then hands out an object that owns the descriptor which
 * Size, Stamp and Read work on; Replace goes by name and needs no open object. Stamps taken by
 * name and by descriptor pass through one conversion, so that they can be compared.
 */
#include "wordlist/RawFile.h"

#include "base/SafeFile.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// O_NONBLOCK keeps a FIFO of that name from blocking the opening; it changes
// nothing for a regular file.
constexpr int OpenFlags = O_NONBLOCK | O_CLOEXEC;
// The process's umask takes bits away from this: with 022 the file is made 0644.
constexpr mode_t NewFileMode = 0666;

}  // namespace

std::optional<RawFile> RawFile::Open(const char* name) {
    RollBackInterruptedRewrite(name);
    int descriptor = open(name, O_RDWR | OpenFlags);
    if (descriptor < 0 && errno == ENOENT) {
        // O_EXCL: a dangling link of that name is not followed to create its
        // target; it stays a missing file that cannot be made.
        descriptor = open(name, O_RDWR | O_CREAT | O_EXCL | OpenFlags, NewFileMode);
    }
    if (descriptor < 0) {
        descriptor = open(name, O_RDONLY | OpenFlags);
    }
    if (descriptor < 0) {
        return std::nullopt;
    }
    // From here the object owns the descriptor, so the early return below closes it.
    RawFile file(descriptor);
    if (!IsRegularFile(descriptor)) {
        return std::nullopt;
    }
    return file;
}

bool RawFile::Replace(const char* name, std::string_view bytes) {
    return ReplaceFileSafely(name, bytes);
}

namespace {

FileStamp StampOfStatus(const struct stat& status) {
    return {status.st_dev, status.st_ino, status.st_size, status.st_ctim.tv_sec,
            status.st_ctim.tv_nsec};
}

}  // namespace

std::optional<FileStamp> StampOf(const char* name) {
    struct stat status {};
    if (stat(name, &status) != 0) {
        return std::nullopt;
    }
    return StampOfStatus(status);
}

FileStamp RawFile::Stamp() const {
    struct stat status {};
    fstat(Descriptor, &status);
    return StampOfStatus(status);
}

// The source is left with -1, which its destructor skips: the descriptor is closed once.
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
    // A failed query gives 0, the same as an empty file.
    if (fstat(Descriptor, &status) != 0 || status.st_size < 0) {
        return 0;
    }
    return static_cast<std::uintmax_t>(status.st_size);
}

std::string RawFile::Read(std::uintmax_t offset, std::size_t count) const {
    std::string bytes(count, '\0');
    std::size_t done = 0;
    // pread may give less than was asked, so it is called until the count is reached, a signal's
    // interruption being retried. Asking for 10 bytes from offset 6 of a 12-byte file gets 6, then
    // 0, and the string is cut to 6.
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
