#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "settings/SettingsState.h"

// The longest text (a name, a score) that a line may hold: longer than any
// name an input box takes (32,767 characters, none more than two letters in
// the code page), and long enough for names another program wrote.
inline constexpr std::size_t LongestSettingsText = std::size_t{128} << 10;

// The largest file a save writes: four numbers of at most eleven characters
// and twelve texts at their longest, each line with its CR LF.
inline constexpr std::size_t LargestSavedSettings = 4 * (11 + 2) + 12 * (LongestSettingsText + 2);

// The sixteen lines of "quintelle.ini" in memory, so that tests hand them bytes
// directly; SettingsFile does the file work around them and shows the messages.
//
// Lines end with CR LF, LF alone or CR CR LF; a CR alone ends a line only in a
// file that holds no LF at all (elsewhere it is a byte of its line). The last
// line may have no line end, and a Ctrl-Z after it (a DOS end-of-file mark) is
// dropped. A leading UTF-8 byte-order mark is skipped, and the text
// after it is taken from UTF-8 back to Windows-1252 when it is UTF-8.
// Blanks around a number are ignored; a text line is taken without its leading
// and trailing blanks. A line that should hold a number but does not, or a
// number outside the range of its value's type, is a read failure, and so is a
// text longer than LongestSettingsText.

// Fills `settings` from the file's bytes, each value stored as soon as it is
// read, and stops at the first line that is missing or unreadable: values read
// before it keep their new value. Returns true when all sixteen were read.
bool ParseSettings(std::string_view bytes, SettingsState& settings);

// Whether the file reads as its sixteen lines with nothing after them but
// blanks and line ends, and with every text as it stands (no control byte,
// which a save writes as a blank): what a save can write again without
// losing anything.
bool ReadsWhole(std::string_view bytes);

// Reads lines 1 to 3, handing each colour to `apply` as soon as it is read.
// Returns true when all three were read.
bool ParseColours(std::string_view bytes, const std::function<void(Colour)>& apply);

// The whole file: the three given colours, then lines 4 to 16 from `settings`,
// each line ended with CR LF. Control bytes in a text are written as blanks so
// that the file keeps its sixteen lines.
std::string FormatSettings(const SettingsState& settings, Colour screenColour,
                           Colour textBackColour, Colour textColour);
