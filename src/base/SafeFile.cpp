#include "base/SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// O_NONBLOCK keeps a FIFO of that name from blocking the opening; it changes
// nothing for a regular file.
constexpr int OpenFlags = O_NONBLOCK | O_CLOEXEC;
constexpr mode_t NewFileMode = 0666;
// A backup that cannot be a second name of the old file is a copy of it,
// read whole into memory first.
constexpr std::size_t LargestBackupCopy = std::size_t{64} << 20;
// A temporary file gets a name only for the instant between linking it in
// and renaming it: "<name>.quintelle-<process id>.tmp".
constexpr std::string_view TemporaryInfix = ".quintelle-";
constexpr std::string_view TemporarySuffix = ".tmp";

// An open file, closed when the object goes.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : Number(descriptor) {}
    Descriptor(Descriptor&& other) noexcept : Number(std::exchange(other.Number, -1)) {}
    Descriptor& operator=(Descriptor&&) = delete;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (Number >= 0) {
            close(Number);
        }
    }

    int Get() const { return Number; }
    bool Valid() const { return Number >= 0; }
    // Closes now and tells whether the last writes made it.
    bool Close() { return close(std::exchange(Number, -1)) == 0; }

private:
    int Number;
};

// Where a file is: its path with links followed, and its folder and name in it.
struct Place {
    std::string Path;
    std::string Folder;
    std::string Base;

    std::string InFolder(std::string_view name) const { return Folder + "/" + std::string(name); }
};

Place PlaceOf(std::string path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {path, ".", path};
    }
    std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    std::string base = path.substr(slash + 1);
    return {std::move(path), std::move(folder), std::move(base)};
}

// The file that `name` leads to. Empty for a link that leads nowhere (a
// dangling link, a loop): no file is ever created through a link.
std::optional<Place> Resolve(const char* name) {
    struct stat status {};
    if (lstat(name, &status) != 0 || !S_ISLNK(status.st_mode)) {
        return PlaceOf(name);
    }
    char* target = realpath(name, nullptr);
    if (target == nullptr) {
        return std::nullopt;
    }
    std::string path = target;
    std::free(target);
    return PlaceOf(std::move(path));
}

std::string TemporaryName(const Place& place) {
    return place.InFolder(place.Base + std::string(TemporaryInfix) + std::to_string(getpid()) +
                          std::string(TemporarySuffix));
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whether `middle`, what stands between a file's name and the infix in the
// name of a temporary file, is that of one of its backups: ".bak", ".bak.N".
bool IsBackupMiddle(std::string_view middle) {
    constexpr std::string_view Bak = ".bak";
    if (!middle.starts_with(Bak)) {
        return false;
    }
    middle.remove_prefix(Bak.size());
    return middle.empty() ||
           (middle.front() == '.' && AllDigits(middle.substr(1)) && middle[1] != '0');
}

// The process whose save left a temporary file named `entry`, for the file
// `base` or one of its backups, or 0 when the name is not one that a save
// gives.
pid_t SaverOf(std::string_view entry, std::string_view base) {
    if (!entry.starts_with(base)) {
        return 0;
    }
    entry.remove_prefix(base.size());
    const std::size_t infix = entry.find(TemporaryInfix);
    if (infix == std::string_view::npos ||
        (infix != 0 && !IsBackupMiddle(entry.substr(0, infix))) ||
        !entry.ends_with(TemporarySuffix)) {
        return 0;
    }
    entry.remove_prefix(infix + TemporaryInfix.size());
    if (entry.size() < TemporarySuffix.size()) {
        return 0;
    }
    const std::string_view digits = entry.substr(0, entry.size() - TemporarySuffix.size());
    pid_t saver = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), saver);
    if (!AllDigits(digits) || error != std::errc() || end != digits.data() + digits.size() ||
        saver <= 0 || digits.front() == '0') {
        return 0;
    }
    return saver;
}

// Removes what a save killed between naming its temporary file and renaming
// it left beside the file (where the file system has no unnamed files, as
// FAT has none), for the file or a backup of it: regular files with a
// temporary file's name, one link and the saver's owner, after a process
// that no longer runs. Nothing else is touched.
void RemoveStaleTemporaries(const Place& place) {
    DIR* folder = opendir(place.Folder.c_str());
    if (folder == nullptr) {
        return;
    }
    while (const dirent* entry = readdir(folder)) {
        const pid_t saver = SaverOf(entry->d_name, place.Base);
        if (saver == 0 || (saver != getpid() && (kill(saver, 0) == 0 || errno != ESRCH))) {
            continue;
        }
        struct stat status {};
        if (fstatat(dirfd(folder), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode) && status.st_nlink == 1 &&
            (status.st_uid == geteuid() || geteuid() == 0)) {
            unlinkat(dirfd(folder), entry->d_name, 0);
        }
    }
    closedir(folder);
}

bool WriteAt(int descriptor, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
        ssize_t written = pwrite(descriptor, bytes.data(), bytes.size(), offset);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return true;
}

// Makes the renaming itself last through a crash; a folder that cannot be
// synced leaves the new file in place all the same.
void SyncFolder(const Place& place) {
    int folder = open(place.Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
}

// A new file in the folder of `place`, unnamed until it is complete; where
// the file system has no unnamed files, under the temporary name.
struct Temporary {
    Descriptor File;
    std::string Name;  // empty while unnamed

    void Discard() {
        if (!Name.empty()) {
            unlink(Name.c_str());
            Name.clear();
        }
    }
};

std::optional<Temporary> MakeTemporary(const Place& place, mode_t mode) {
    Descriptor file(open(place.Folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (file.Valid()) {
        return Temporary{std::move(file), {}};
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        return std::nullopt;
    }
    std::string name = TemporaryName(place);
    Descriptor named(open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (!named.Valid()) {
        return std::nullopt;
    }
    return Temporary{std::move(named), std::move(name)};
}

// Gives an unnamed temporary file the name `name`; fails when that name is
// taken, so that nothing is replaced.
bool LinkIn(const Temporary& temporary, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(temporary.File.Get());
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return true;
    }
    // Without /proc, the same needs the right to search any folder.
    return errno == ENOENT &&
           linkat(temporary.File.Get(), "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
}

// Gives the temporary file the mode asked, which the umask may have narrowed
// at its making. A file system whose modes its mount fixes (FAT, exFAT)
// refuses the change: the file then has the mode that the mount gives all
// its files.
void SetMode(const Temporary& temporary, mode_t mode) {
    struct stat status {};
    if (fstat(temporary.File.Get(), &status) == 0 && (status.st_mode & 07777) != mode) {
        (void)!fchmod(temporary.File.Get(), mode);
    }
}

bool WriteWhole(const Temporary& temporary, std::string_view bytes, mode_t mode) {
    SetMode(temporary, mode);
    return WriteAt(temporary.File.Get(), bytes, 0) && fsync(temporary.File.Get()) == 0;
}

// Gives the named temporary file `from` the name `to`, never over a file of
// that name. A file system without hard links (FAT, exFAT: a USB stick, an
// old Windows disk) refuses the link; there the file is renamed instead,
// refusing a taken name where the file system can, else after a look.
bool NameNewFile(const std::string& from, const std::string& to) {
    if (link(from.c_str(), to.c_str()) == 0) {
        return true;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) {
        return false;
    }
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        return false;
    }
    struct stat status {};
    if (lstat(to.c_str(), &status) == 0) {
        errno = EEXIST;
        return false;
    }
    return errno == ENOENT && rename(from.c_str(), to.c_str()) == 0;
}

// Fills the temporary file with `bytes` and the mode given, flushed to the
// disk, and puts it at `target`, which must not exist yet.
bool CompleteAsNewFile(Temporary& temporary, const Place& target, std::string_view bytes,
                       mode_t mode) {
    if (!WriteWhole(temporary, bytes, mode)) {
        temporary.Discard();
        return false;
    }
    if (temporary.Name.empty()) {
        return LinkIn(temporary, target.Path) && temporary.File.Close();
    }
    bool placed = temporary.File.Close() && NameNewFile(temporary.Name, target.Path);
    temporary.Discard();
    return placed;
}

// Fills the temporary file likewise and renames it over `target`.
bool CompleteAsReplacement(Temporary& temporary, const Place& target, std::string_view bytes,
                           mode_t mode) {
    if (!WriteWhole(temporary, bytes, mode)) {
        temporary.Discard();
        return false;
    }
    if (temporary.Name.empty()) {
        std::string name = TemporaryName(target);
        if (!LinkIn(temporary, name)) {
            return false;
        }
        temporary.Name = std::move(name);
    }
    if (!temporary.File.Close() || rename(temporary.Name.c_str(), target.Path.c_str()) != 0) {
        temporary.Discard();
        return false;
    }
    return true;
}

mode_t ModeOfNewFile() {
    mode_t mask = umask(0);
    umask(mask);
    return NewFileMode & ~mask;
}

// The names a backup of `name` may take, in order: "<name>.bak", then
// "<name>.bak.1" up to "<name>.bak.99".
constexpr int MostBackupNames = 100;

std::string BackupName(const std::string& name, int number) {
    return name + ".bak" + (number == 0 ? std::string() : "." + std::to_string(number));
}

// Where the old content of a file was kept.
struct Backup {
    std::string Name;
    bool MadeNow = false;  // a new file, rather than a backup already holding it
};

// Keeps `old`, the content of the file named `name`, beside that name (in
// the game folder, also when the name is a link to a file elsewhere): under
// the first backup name that holds that content already, or else the first
// that is free. A backup is always a file of its own, written whole, flushed
// and then linked in under its name, never a second name of the file, which
// the save is about to replace or rewrite; one of other content is never
// overwritten. Empty when the content cannot be kept.
std::optional<Backup> KeepBackup(const std::string& name, std::string_view old, mode_t mode) {
    for (int number = 0; number < MostBackupNames; ++number) {
        const std::string backup = BackupName(name, number);
        struct stat status {};
        if (lstat(backup.c_str(), &status) == 0) {
            if (S_ISREG(status.st_mode) && static_cast<std::size_t>(status.st_size) == old.size() &&
                ReadWholeFile(backup.c_str(), LargestBackupCopy) == old) {
                return Backup{backup, false};
            }
            continue;
        }
        if (errno != ENOENT) {
            return std::nullopt;
        }
        const Place place = PlaceOf(backup);
        std::optional<Temporary> copy = MakeTemporary(place, mode);
        if (!copy) {
            return std::nullopt;
        }
        if (CompleteAsNewFile(*copy, place, old, mode)) {
            SyncFolder(place);
            return Backup{backup, true};
        }
        // Only a name taken meanwhile is worth trying the next one for.
        if (errno != EEXIST) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Rewrites an open file: first what goes past its old end, so that a full
// disk stops the save before an old byte is touched, then the rest over the
// old bytes, then the end cut where the new content ends.
bool RewriteInPlace(int descriptor, std::string_view bytes) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        return false;
    }
    const auto oldSize = static_cast<std::size_t>(status.st_size);
    if (bytes.size() > oldSize) {
        if (!WriteAt(descriptor, bytes.substr(oldSize), status.st_size) || fsync(descriptor) != 0) {
            (void)!ftruncate(descriptor, status.st_size);
            return false;
        }
    }
    return WriteAt(descriptor, bytes.substr(0, std::min(oldSize, bytes.size())), 0) &&
           ftruncate(descriptor, static_cast<off_t>(bytes.size())) == 0 && fsync(descriptor) == 0;
}

// A temporary file beside the file at `place` carrying its owner and group,
// or why there is none.
struct Replacement {
    std::optional<Temporary> File;
    bool InPlaceInstead = false;  // it could not be made where the file itself can be rewritten
};

Replacement ReplacementFor(const Place& place, const struct stat& status) {
    std::optional<Temporary> file = MakeTemporary(place, status.st_mode & 07777);
    if (!file) {
        return {std::nullopt, errno == EACCES || errno == EPERM};
    }
    struct stat made {};
    if (fstat(file->File.Get(), &made) != 0) {
        file->Discard();
        return {};
    }
    if ((made.st_uid != status.st_uid || made.st_gid != status.st_gid) &&
        fchown(file->File.Get(), status.st_uid, status.st_gid) != 0) {
        file->Discard();
        return {std::nullopt, true};
    }
    return {std::move(file), false};
}

// The journal of in-place rewrites: before a file is rewritten in place, its
// old content is written whole and flushed into the player's own state
// folder, "$XDG_STATE_HOME/quintelle" ("~/.local/state/quintelle" by
// default), and removed once the rewrite is on the disk. A journal found at
// the next read or save of its file tells of a rewrite that was cut short:
// the old content is put back. A journal names its file by device and inode,
// which an in-place rewrite keeps, and records the file's path, so that it
// never applies to another file that came to have that inode.
constexpr std::string_view JournalHeader = "quintelle journal 1\n";
constexpr mode_t JournalFolderMode = 0700;

// The journal folder, made for the player alone when `create`; empty when
// there is none, or it is not the player's own.
std::optional<std::string> JournalFolder(bool create) {
    std::string state;
    if (const char* home = std::getenv("XDG_STATE_HOME"); home != nullptr && home[0] == '/') {
        state = home;
    } else if (const char* user = std::getenv("HOME"); user != nullptr && user[0] == '/') {
        state = std::string(user) + "/.local/state";
        if (create) {
            mkdir((std::string(user) + "/.local").c_str(), JournalFolderMode);
        }
    } else {
        return std::nullopt;
    }
    const std::string folder = state + "/quintelle";
    if (create) {
        mkdir(state.c_str(), JournalFolderMode);
        mkdir(folder.c_str(), JournalFolderMode);
    }
    struct stat status {};
    if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != geteuid() || (status.st_mode & 0022) != 0) {
        return std::nullopt;
    }
    return folder;
}

std::string JournalName(const std::string& folder, const struct stat& status) {
    return folder + "/" + std::to_string(status.st_dev) + "-" + std::to_string(status.st_ino) +
           ".journal";
}

std::string JournalText(const Place& place, std::string_view old) {
    return std::string(JournalHeader) + std::to_string(old.size()) + "\n" + place.Path + "\n" +
           std::string(old);
}

// The old content a journal holds for the file at `path`; empty when the
// journal is not one, or is another file's.
std::optional<std::string> JournalContent(std::string_view journal, const std::string& path) {
    if (!journal.starts_with(JournalHeader)) {
        return std::nullopt;
    }
    journal.remove_prefix(JournalHeader.size());
    const std::size_t sizeEnd = journal.find('\n');
    std::size_t size = 0;
    const auto [end, error] = std::from_chars(journal.data(), journal.data() + sizeEnd, size);
    if (sizeEnd == std::string_view::npos || error != std::errc() ||
        end != journal.data() + sizeEnd) {
        return std::nullopt;
    }
    journal.remove_prefix(sizeEnd + 1);
    if (!journal.starts_with(path + "\n") || journal.size() != path.size() + 1 + size) {
        return std::nullopt;
    }
    return std::string(journal.substr(path.size() + 1));
}

// Writes the journal of the file at `place` before it is rewritten in place;
// its name, or empty when it could not be made whole on the disk.
std::optional<std::string> WriteJournal(const Place& place, const struct stat& status,
                                        std::string_view old) {
    std::optional<std::string> folder = JournalFolder(true);
    if (!folder) {
        return std::nullopt;
    }
    const std::string name = JournalName(*folder, status);
    const Place journal = PlaceOf(name);
    RemoveStaleTemporaries(journal);
    std::optional<Temporary> file = MakeTemporary(journal, 0600);
    if (!file || !CompleteAsReplacement(*file, journal, JournalText(place, old), 0600)) {
        return std::nullopt;
    }
    SyncFolder(journal);
    return name;
}

// Keeps `old` as KeepBackup does, beside `name`; where that folder may not
// take a new file (a game folder the player may not write), in the player's
// state folder instead, for the player alone, rather than not at all.
std::optional<Backup> KeepBackupSomewhere(const std::string& name, std::string_view old,
                                          mode_t mode) {
    if (std::optional<Backup> backup = KeepBackup(name, old, mode)) {
        return backup;
    }
    if (errno != EACCES && errno != EPERM && errno != EROFS) {
        return std::nullopt;
    }
    std::optional<std::string> folder = JournalFolder(true);
    if (!folder) {
        return std::nullopt;
    }
    return KeepBackup(*folder + "/" + PlaceOf(name).Base, old, 0600);
}

// A rewrite in place holds the file's lock from its journal to its end, so
// that another program reading the file meanwhile (the word tool, a second
// save) does not take a rewrite still running for one cut short. False when
// another process holds it; a file system without locks lets everyone in.
bool LockForRewrite(int descriptor) {
    return flock(descriptor, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

// Puts back what a cut-short rewrite of the open file `descriptor` (at
// `place`) left, when its journal is there.
void RollBack(int descriptor, const Place& place) {
    struct stat status {};
    std::optional<std::string> folder = JournalFolder(false);
    if (!folder || fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        !LockForRewrite(descriptor)) {
        return;
    }
    const std::string name = JournalName(*folder, status);
    std::optional<std::string> journal = ReadWholeFile(name.c_str(), NoSizeLimit);
    if (!journal) {
        return;
    }
    std::optional<std::string> old = JournalContent(*journal, place.Path);
    if (old && RewriteInPlace(descriptor, *old)) {
        unlink(name.c_str());
    }
}

// Rewrites the open file in place under its journal. A rewrite that fails
// part way is rolled back at once; one that is killed, at the next read.
bool RewriteJournaled(int descriptor, const Place& place, const struct stat& status,
                      std::string_view bytes) {
    if (!LockForRewrite(descriptor)) {
        return false;
    }
    std::optional<std::string> old = ReadWholeFile(place.Path.c_str(), LargestBackupCopy);
    std::optional<std::string> journal = old ? WriteJournal(place, status, *old) : std::nullopt;
    if (!journal) {
        return false;
    }
    if (!RewriteInPlace(descriptor, bytes)) {
        RollBack(descriptor, place);
        return false;
    }
    unlink(journal->c_str());
    return true;
}

}  // namespace

void RollBackInterruptedRewrite(const char* name) {
    std::optional<Place> place = Resolve(name);
    if (!place) {
        return;
    }
    Descriptor file(open(place->Path.c_str(), O_WRONLY | OpenFlags));
    if (file.Valid()) {
        RollBack(file.Get(), *place);
    }
}

bool IsRegularFile(int descriptor) {
    struct stat status {};
    return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

std::optional<std::string> ReadWholeFile(const char* name, std::size_t largest) {
    Descriptor file(open(name, O_RDONLY | OpenFlags));
    struct stat status {};
    if (!file.Valid() || fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uintmax_t>(status.st_size) > largest) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t got = read(file.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 || static_cast<std::size_t>(got) > largest - bytes.size()) {
            return std::nullopt;
        }
        if (got == 0) {
            return bytes;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

bool ReplaceFileSafely(const char* name, std::string_view bytes, OldContent old,
                       std::string* keptAs) {
    std::optional<Place> place = Resolve(name);
    if (!place) {
        return false;
    }
    RemoveStaleTemporaries(*place);
    Descriptor existing(open(place->Path.c_str(), O_WRONLY | OpenFlags));
    if (existing.Valid()) {
        RollBack(existing.Get(), *place);
    }
    if (!existing.Valid()) {
        if (errno != ENOENT) {
            return false;
        }
        const mode_t mode = ModeOfNewFile();
        std::optional<Temporary> file = MakeTemporary(*place, mode);
        bool made = file && CompleteAsNewFile(*file, *place, bytes, mode);
        if (made) {
            SyncFolder(*place);
        }
        return made;
    }
    struct stat status {};
    if (fstat(existing.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    const mode_t mode = status.st_mode & 07777;
    std::optional<Replacement> replacement;
    if (status.st_nlink == 1) {
        replacement.emplace(ReplacementFor(*place, status));
        if (!replacement->File && !replacement->InPlaceInstead) {
            return false;
        }
    }
    std::optional<Backup> backup;
    if (old == OldContent::KeptAsBackup && status.st_size > 0) {
        std::optional<std::string> content = ReadWholeFile(place->Path.c_str(), LargestBackupCopy);
        backup = content ? KeepBackupSomewhere(name, *content, mode) : std::nullopt;
        if (!backup) {
            if (replacement && replacement->File) {
                replacement->File->Discard();
            }
            return false;
        }
    }
    bool replaced = false;
    if (replacement && replacement->File) {
        replaced = CompleteAsReplacement(*replacement->File, *place, bytes, mode);
        if (replaced) {
            SyncFolder(*place);
        }
    } else {
        replaced = RewriteJournaled(existing.Get(), *place, status, bytes);
    }
    if (!replaced && backup && backup->MadeNow) {
        unlink(backup->Name.c_str());
    }
    if (replaced && backup && keptAs != nullptr) {
        *keptAs = backup->Name;
    }
    return replaced;
}
