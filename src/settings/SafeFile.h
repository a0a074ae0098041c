#pragma once

#include <optional>
#include <string>
#include <string_view>

// Whole-file reading and safe replacing of a text file of the working folder;
// each call opens and closes its file.

// Whether an open file is a regular file, not a folder, a device or a FIFO.
bool IsRegularFile(int descriptor);

// The bytes of a regular file; empty when it is missing, unreadable or not a
// regular file (a folder, a device, a FIFO).
std::optional<std::string> ReadWholeFile(const char* name);

// Replaces the whole file by `bytes`: a temporary file beside it, flushed to
// the disk and then renamed over the old one, keeping the old file's
// permissions. Returns false when the file may not be written (a
// write-protected file, a read-only folder) or the write fails; the old file
// is then left whole and no temporary file remains.
bool ReplaceFileSafely(const char* name, std::string_view bytes);
