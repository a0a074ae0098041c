#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The word list as a UTF-8 text file, one word a line, in memory: what the
// import takes from such a file and what the export writes into one.

// Why a line gives no word, or an exported word would not come back as it is.
enum class LineProblem {
    UnknownCharacter,
    WrongLength,
    Unstorable,
    NotCapitals,  // exported: the import would read it back in capitals
};

struct RefusedLine {
    std::size_t Number;  // the line of the text, or the word's place in the list, from 1
    std::string Shown;   // the line as a message may quote it
    LineProblem Problem;
};

// The refused lines quoted one by one: a screenful; the rest are only counted.
inline constexpr std::size_t QuotedRefusals = 20;

// What a text gives, in memory bounded whatever its size: the words past what
// the word file can hold and the refused lines past a screenful are only
// counted.
struct ImportedText {
    std::optional<std::size_t> MalformedLine;  // the first line that is not UTF-8
    std::size_t WordCount = 0;                 // every word of the text
    std::vector<std::string> Words;    // Windows-1252 capitals, in line order, the first MaxRecords
    std::size_t RefusedCount = 0;      // every line that gives no word
    std::vector<RefusedLine> Refused;  // the first QuotedRefusals, in line order
};

// Reads every line as the editor reads a typed word. Lines end at LF, CR LF,
// CR CR LF (a text converted twice) or a CR alone; a final line end is not a
// line; a leading byte-order mark and a final Ctrl-Z (a DOS end-of-file mark)
// are skipped.
ImportedText ParseWordText(std::string_view bytes);

struct ExportedText {
    std::string Bytes;                 // UTF-8, LF line ends
    std::vector<RefusedLine> Refused;  // the words left out of Bytes
};

// One word a line, leaving out every word that ParseWordText would not give
// back unchanged.
ExportedText FormatWordText(const std::vector<std::string>& words);

// UTF-8 text safe to show on a terminal: control characters and malformed
// bytes as "?", and at most `maxCharacters` characters, cut with "…".
std::string PrintableText(std::string_view utf8, std::size_t maxCharacters = std::string::npos);
