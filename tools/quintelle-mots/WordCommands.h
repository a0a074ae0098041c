#pragma once

#include <ostream>
#include <string>

#include "TextFiles.h"

// The commands of quintelle-mots on the word list "mots.dat" of the working
// folder. Each writes its result to Out and its messages, in French, to Err,
// and returns the exit status.

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;
inline constexpr int ExitUsage = 2;

struct Console {
    std::ostream& Out;
    std::ostream& Err;
};

// What to do with lines (words) that cannot be taken: give up, writing
// nothing, or leave them out.
enum class BadLines { Refuse, Skip };

// The words in file order, one a line.
int ListCommand(Console& console);

// The number of records, blank ones included, as the game counts them.
int CountCommand(Console& console);

// Replaces the list by the words of a UTF-8 text file, one a line.
int ImportCommand(const std::string& path, BadLines badLines, Console& console);

// Writes the words into a UTF-8 text file, one a line, that ImportCommand
// reads back as the same list; "-" is standard output (Out), and a terminal,
// a pipe or a link is written into, never replaced.
int ExportCommand(const std::string& path, BadLines badLines, Console& console);

// The start of every message of the tool.
std::ostream& Complain(Console& console);
