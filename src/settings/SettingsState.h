#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/Colour.h"

// One entry of a record table. Texts are Windows-1252.
struct RecordEntry {
    std::string Name;
    std::string Score;
};

// Three entries, index 0 being entry 1, the best.
using RecordTable = std::array<RecordEntry, 3>;

// The in-memory image of the settings-and-records file; all values are 0 or
// empty until it is loaded.
struct SettingsState {
    Colour ScreenColour = 0;
    Colour TextBackColour = 0;
    Colour TextColour = 0;
    std::int16_t SoundOff = 0;
    RecordTable FastRecords;
    RecordTable FaultlessRecords;
    // Set while the file holds what a load could not read: the next save
    // keeps it as a backup, as this image lacks it (a link to a disk not yet
    // there at the start, a file being written by another program).
    bool FileNotRead = false;
};
