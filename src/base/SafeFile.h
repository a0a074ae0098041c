#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Whole-file reading and safe replacing of the game's files; each call opens
// and closes its file.

// Puts back the old content of the file `name` when a rewrite in place of it
// was cut short (the program killed, the machine stopped): what every read
// of a game file does first.
void RollBackInterruptedRewrite(const char* name);

// Whether an open file is a regular file, not a folder, a device or a FIFO.
bool IsRegularFile(int descriptor);

inline constexpr std::size_t NoSizeLimit = static_cast<std::size_t>(-1);

// The bytes of a regular file; empty when it is missing, unreadable, larger
// than `largest` bytes or not a regular file (a folder, a device, a FIFO).
std::optional<std::string> ReadWholeFile(const char* name, std::size_t largest = NoSizeLimit);

// What a replacing does with the content it replaces.
enum class OldContent {
    Dropped,
    // kept beside the file as "<name>.bak", or, when that holds other content,
    // which is never overwritten, as "<name>.bak.1", "<name>.bak.2", ...
    KeptAsBackup,
};

// Replaces the whole file by `bytes` and returns whether it did. A link is
// followed to the file it names, which is replaced in its own folder; a
// dangling link is never followed to create a file. The new content goes to
// an unnamed temporary file beside the file, flushed to the disk and renamed
// over it, so that a failed or killed save leaves the old file whole and no
// temporary file behind; the file keeps its mode, owner and group where its
// file system holds them (on FAT, the mount gives every file its mode).
//
// Where the file cannot be replaced that way (it has other hard links, its
// folder may not be written, or a new file could not take its owner and
// group), it is rewritten in place: the new bytes past the old end first,
// then the rest, so that a full disk leaves the old file whole. Its old
// content is first journaled, flushed, in the player's state folder
// ("$XDG_STATE_HOME/quintelle", by default "~/.local/state/quintelle"), so
// that a rewrite cut short is rolled back by RollBackInterruptedRewrite; with
// no journal, no rewrite in place. The rewrite holds the file's lock
// (flock) throughout, so that a read by another program meanwhile does not
// roll back a rewrite still running, and a second rewrite fails.
//
// A backup is a file of its own, complete before the file is touched, in the
// folder of `name` itself (not of a link's target), or in the state folder
// below when that folder may not be written; `keptAs` receives its name when
// the old content was kept.
//
// Returns false, leaving the file as it was, when it may not be written (a
// write-protected file, not a regular file, a dangling link), when the write
// fails, or when the old content was to be kept and could not be.
bool ReplaceFileSafely(const char* name, std::string_view bytes,
                       OldContent old = OldContent::Dropped, std::string* keptAs = nullptr);
