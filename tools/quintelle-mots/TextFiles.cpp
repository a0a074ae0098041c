/*
 * Reads a text file into bounded memory and writes export bytes into things that must not be
 * replaced, using POSIX descriptors. Reading opens the name once and judges the open descriptor,
 * which OpenFile closes on every return. For an export, ExportTargetOf classifies the name first,
 * and WriteIntoStream serves the targets that are written in place.
 */
#include "TextFiles.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor at the end of the scope.
class OpenFile {
public:
    explicit OpenFile(int descriptor) : Descriptor(descriptor) {}
    ~OpenFile() {
        if (Descriptor >= 0) {
            close(Descriptor);
        }
    }
    // A copy would close the same descriptor twice.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Descriptor;
};

// At most `limit` bytes, or false on a read error.
bool ReadAtMost(int descriptor, std::uintmax_t limit, std::string& bytes) {
    char buffer[65536];
    // Stops only once the text is past the limit, by at most one buffer, so that the caller can
    // tell too big from exactly full: for 16777216 bytes, at most 16842752 are held.
    while (bytes.size() <= limit) {
        ssize_t got = read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A write of 0 bytes counts as a failure, or the loop might never end.
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

TextFileBytes ReadTextFile(const std::string& path) {
    // O_NONBLOCK: opening a FIFO does not wait for a writer.
    OpenFile file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Descriptor < 0) {
        return {errno == ENOENT ? TextRead::Missing : TextRead::Unreadable, {}};
    }
    struct stat status {};
    if (fstat(file.Descriptor, &status) != 0) {
        return {TextRead::Unreadable, {}};
    }
    // Opening a folder read-only succeeds on Linux, so it has to be recognised here.
    if (S_ISDIR(status.st_mode)) {
        return {TextRead::Folder, {}};
    }
    if (!S_ISREG(status.st_mode)) {
        return {TextRead::NotRegular, {}};
    }
    auto size = static_cast<std::uintmax_t>(status.st_size);
    // Checked before the reserve below, which would otherwise ask for whatever size the file
    // claims.
    if (size > MaxTextFileSize) {
        return {TextRead::TooBig, {}};
    }
    TextFileBytes text{TextRead::Read, {}};
    text.Bytes.reserve(static_cast<std::size_t>(size));
    // The file may have grown since: the limit holds for what is read.
    if (!ReadAtMost(file.Descriptor, MaxTextFileSize, text.Bytes)) {
        return {TextRead::Unreadable, {}};
    }
    if (text.Bytes.size() > MaxTextFileSize) {
        return {TextRead::TooBig, {}};
    }
    return text;
}

ExportTarget ExportTargetOf(const std::string& path) {
    if (path == "-") {
        return ExportTarget::StandardOutput;
    }
    struct stat name {};
    // lstat looks at a link itself, so a link to a regular file is not File but Stream. A name
    // that does not exist yet fails here and is File.
    if (lstat(path.c_str(), &name) != 0 || S_ISREG(name.st_mode) || S_ISDIR(name.st_mode)) {
        return ExportTarget::File;
    }
    struct stat target {};
    // stat follows the link, so a link to a block device is Disk as well. A dangling link fails
    // here and stays Stream.
    if (stat(path.c_str(), &target) == 0 && S_ISBLK(target.st_mode)) {
        return ExportTarget::Disk;
    }
    return ExportTarget::Stream;
}

bool WriteIntoStream(const std::string& path, std::string_view bytes) {
    int descriptor = open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    bool written = WriteAll(descriptor, bytes);
    // close comes first in the condition so that it runs even after a failed write; it can also
    // report a write error that came late.
    return close(descriptor) == 0 && written;
}
