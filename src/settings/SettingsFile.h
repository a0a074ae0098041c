#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "settings/SettingsState.h"
#include "settings/SettingsText.h"

class Platform;

inline constexpr const char* SettingsFileName = "quintelle.ini";
inline constexpr std::string_view BackupFileName = "quintelle.ini.bak";

// A larger file is refused unread, with the read message. Whatever a save
// writes, the next start reads.
inline constexpr std::size_t LargestSettingsFile = std::size_t{2} << 20;
static_assert(LargestSavedSettings <= LargestSettingsFile);

// Fills the settings state from the file of the working folder, each value as
// it is read. On any failure shows the read message and stops; values read
// before it keep their new value. Returns true when all sixteen lines were read.
bool LoadSettings(SettingsState& settings, Platform& platform);

// Reads the first three values of the file (the colours), handing each one to
// `apply` as soon as it is read. Shows the read message on failure.
void LoadColours(const std::function<void(Colour)>& apply, Platform& platform);

// Rewrites the whole file safely from the three given colours and lines 4 to 16
// of the settings state. A file that does not read whole (see ReadsWhole) is
// first kept as "quintelle.ini.bak", so that nothing a failed read left out is
// lost; when a backup of other content is there already, under the next free
// name ("quintelle.ini.bak.1", ...), which a message names; in a folder the
// player may not write, in the state folder, which the message names too.
// So is a file that the last load could not read, whatever it holds now.
// When it cannot be kept at all, the save does not happen.
// Shows the write message on failure (the old file stays whole) and returns
// false.
bool SaveSettings(SettingsState& settings, Colour screenColour, Colour textBackColour,
                  Colour textColour, Platform& platform);
