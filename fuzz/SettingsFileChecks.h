#pragma once

#include <string_view>

#include "FuzzFinding.h"

// Invariants of the settings-and-records file given as bytes, in memory: a
// read stores a prefix of the sixteen values, and what it accepted is written
// and read back unchanged.
Finding CheckSettingsFileBytes(std::string_view bytes);

// The same bytes written as "quintelle.ini" in the working folder and taken
// through the operations the game calls: load, load the colours, save.
Finding CheckSettingsFileOperations(std::string_view bytes);
