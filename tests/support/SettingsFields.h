#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "settings/SettingsState.h"

// The sixteen values of a settings state in file order, as text, so that a
// check can say which of them a read changed.
using SettingsFields = std::array<std::string, 16>;

inline SettingsFields FieldsOf(const SettingsState& s) {
    SettingsFields fields = {std::to_string(s.ScreenColour), std::to_string(s.TextBackColour),
                             std::to_string(s.TextColour), std::to_string(s.SoundOff)};
    for (std::size_t entry = 0; entry < 3; ++entry) {
        fields[4 + entry * 4 + 0] = s.FastRecords[entry].Name;
        fields[4 + entry * 4 + 1] = s.FastRecords[entry].Score;
        fields[4 + entry * 4 + 2] = s.FaultlessRecords[entry].Name;
        fields[4 + entry * 4 + 3] = s.FaultlessRecords[entry].Score;
    }
    return fields;
}
