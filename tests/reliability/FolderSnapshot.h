#pragma once

#include <map>
#include <optional>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// What the working folder holds, entry by entry, to tell afterwards whether
// an entry was replaced, changed or left alone. Contents are taken where the
// current user may read them.
struct EntrySnapshot {
    mode_t Mode = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    std::optional<std::string> Content;  // regular files that can be read

    bool operator==(const EntrySnapshot& other) const {
        return Mode == other.Mode && Inode == other.Inode && Size == other.Size &&
               (!Content || !other.Content || *Content == *other.Content);
    }
};

using FolderSnapshot = std::map<std::string, EntrySnapshot>;

inline std::optional<std::string> ReadableContent(const std::string& name, mode_t mode) {
    if (!S_ISREG(mode)) {
        return std::nullopt;
    }
    const int descriptor = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    std::string content;
    char buffer[65536];
    ssize_t got = 0;
    while ((got = read(descriptor, buffer, sizeof buffer)) > 0) {
        content.append(buffer, static_cast<std::size_t>(got));
    }
    close(descriptor);
    return content;
}

inline FolderSnapshot SnapshotFolder() {
    FolderSnapshot snapshot;
    DIR* folder = opendir(".");
    if (folder == nullptr) {
        return snapshot;
    }
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        struct stat status {};
        if (name == "." || name == ".." || lstat(name.c_str(), &status) != 0) {
            continue;
        }
        snapshot[name] = {status.st_mode, status.st_ino, status.st_size,
                          ReadableContent(name, status.st_mode)};
    }
    closedir(folder);
    return snapshot;
}
