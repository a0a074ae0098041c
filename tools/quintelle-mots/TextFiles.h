#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The text files of the import and the export as the system holds them:
// read in memory bounded by the size limit whatever the file is, and
// written without ever replacing a device, a pipe or a link.

// A text file bigger than this is not read as a word list.
inline constexpr std::uintmax_t MaxTextFileSize = 16 * 1024 * 1024;

enum class TextRead { Read, Missing, Folder, NotRegular, TooBig, Unreadable };

struct TextFileBytes {
    TextRead Result;
    std::string Bytes;  // when Read
};

// Opens the file once and decides on what is open, so that nothing can be
// swapped in between; a FIFO is never waited on.
TextFileBytes ReadTextFile(const std::string& path);

// How the export writes into a name.
enum class ExportTarget {
    StandardOutput,  // "-"
    File,            // a regular file or a new name: replaced safely
    Stream,  // a terminal, a pipe, a device or a link: written into, never replaced or created
    Disk,    // a block device: refused
};

ExportTarget ExportTargetOf(const std::string& path);

// Writes into what the name opens, without creating it; false when it cannot
// be opened or the write fails.
bool WriteIntoStream(const std::string& path, std::string_view bytes);
