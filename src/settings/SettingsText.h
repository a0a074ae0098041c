#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "settings/SettingsState.h"

// The sixteen lines of "quintelle.ini" in memory, so that tests hand them bytes
// directly; SettingsFile does the file work around them and shows the messages.
//
// Lines end with CR LF, LF alone, CR alone or CR CR LF, and the last one may
// have no line end. A leading UTF-8 byte-order mark is skipped, and the text
// after it is taken from UTF-8 back to Windows-1252 when it is UTF-8.
// Blanks around a number are ignored; a text line is taken without its leading
// and trailing blanks. A line that should hold a number but does not, or a
// number outside the range of its value's type, is a read failure.

// Fills `settings` from the file's bytes, each value stored as soon as it is
// read, and stops at the first line that is missing or unreadable: values read
// before it keep their new value. Returns true when all sixteen were read.
bool ParseSettings(std::string_view bytes, SettingsState& settings);

// Whether the file reads as its sixteen lines with nothing after them but
// blanks and line ends, and with every name as it stands: what a save can
// write again without losing anything.
bool ReadsWhole(std::string_view bytes);

// Reads lines 1 to 3, handing each colour to `apply` as soon as it is read.
// Returns true when all three were read.
bool ParseColours(std::string_view bytes, const std::function<void(Colour)>& apply);

// The whole file: the three given colours, then lines 4 to 16 from `settings`,
// each line ended with CR LF. Control bytes in a text are written as blanks so
// that the file keeps its sixteen lines.
std::string FormatSettings(const SettingsState& settings, Colour screenColour,
                           Colour textBackColour, Colour textColour);
