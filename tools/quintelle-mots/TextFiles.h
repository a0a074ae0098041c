#pragma once

#include <cstdint>
#include <string>

// The text files of the import as the system holds them: read in memory
// bounded by the size limit whatever the file is.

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
