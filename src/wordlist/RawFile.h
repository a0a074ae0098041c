#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What tells one state of a file from another: a rewrite in place changes its
// change time, a replacement its inode.
struct FileStamp {
    std::uintmax_t Device = 0;
    std::uintmax_t Inode = 0;
    std::intmax_t Size = 0;
    std::intmax_t ChangedSeconds = 0;
    long ChangedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file `name` leads to; empty when there is none.
std::optional<FileStamp> StampOf(const char* name);

// A regular file of the working folder opened for raw bytes; closed when the
// object goes, so that no file stays open between two operations.
class RawFile {
public:
    // Opens for reading and writing, creating the file empty when it is
    // missing; for reading only when it may not be written. Empty when it
    // cannot be opened at all, is not a regular file (a folder, a device), or
    // is a link that leads nowhere: no file is created through a link.
    static std::optional<RawFile> Open(const char* name);

    // Replaces the whole file by `bytes` as ReplaceFileSafely does (links
    // followed, mode, owner and group kept). Returns false when the file may
    // not be written or the write fails; the old file is then left whole.
    static bool Replace(const char* name, std::string_view bytes);

    RawFile(RawFile&& other) noexcept;
    RawFile& operator=(RawFile&& other) noexcept;
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;
    ~RawFile();

    std::uintmax_t Size() const;
    FileStamp Stamp() const;

    // Up to `count` bytes from `offset`: fewer at the end of the file or
    // after a read error.
    std::string Read(std::uintmax_t offset, std::size_t count) const;

private:
    explicit RawFile(int descriptor) : Descriptor(descriptor) {}

    int Descriptor = -1;
};
