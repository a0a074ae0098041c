#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Windows-1252 text, the code page of every word, name and file of the game.
// In memory, words, names and scores are Windows-1252 bytes; texts shown on
// screen or given to the platform are UTF-8.
namespace Cp1252 {

// One UTF-8 sequence at `pos` (RFC 3629: no overlong form, no surrogate,
// nothing above U+10FFFF): its character, or Utf8Invalid with the length of
// the malformed part, at least one byte.
inline constexpr char32_t Utf8Invalid = 0xFFFFFFFF;
struct Utf8Character {
    char32_t Character;
    std::size_t Length;
};
Utf8Character Utf8At(std::string_view text, std::size_t pos);

// Whether the whole text is well-formed UTF-8.
bool IsUtf8(std::string_view text);

// Every Windows-1252 byte has a character (the five unassigned bytes map to
// the C1 controls of the same value, as Windows does).
std::string ToUtf8(std::string_view cp1252);

// Empty when a character has no Windows-1252 byte or the UTF-8 is malformed.
std::optional<std::string> FromUtf8(std::string_view utf8);

// For names: a character outside Windows-1252 becomes its unaccented letter
// where there is one, otherwise "?"; control characters become blanks.
std::string FromUtf8Lossy(std::string_view utf8);

// A file name, or a text that names one, as a message shows it: UTF-8 as it
// stands; a byte that is no part of a UTF-8 character (a folder named under
// a Latin-1 locale) read as its Windows-1252 character.
std::string FileNameToUtf8(std::string_view name);

// A text file's content as UTF-8: as it stands when it is UTF-8 throughout,
// read as Windows-1252 otherwise (a help page written with the code page of
// the game's other files).
std::string TextFileToUtf8(std::string_view text);

// Capitals, accented letters included (é -> É, œ -> Œ, ÿ -> Ÿ).
std::string ToCapitals(std::string_view cp1252);

}  // namespace Cp1252
