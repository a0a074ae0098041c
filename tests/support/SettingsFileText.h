#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "support/TempFolder.h"

// The lines of a settings file, as the game writes them: the three colours,
// the sound switch (-1: sounds off), then lines 5 to 16, the record tables
// entry by entry (the fast game's name and score, then the faultless game's).
struct SettingsLines {
    std::string Screen = " 0";
    std::string TextBack = " 0";
    std::string Text = " 0";
    std::string SoundOff = "-1";
    std::vector<std::string> Records;  // the lines not given are empty
};

// A number as the game writes it: a blank where a sign would be.
inline std::string SettingsNumber(long long value) {
    return (value < 0 ? "" : " ") + std::to_string(value);
}

inline std::string SettingsFileText(const SettingsLines& lines = {}) {
    std::string text = lines.Screen + "\r\n" + lines.TextBack + "\r\n" + lines.Text + "\r\n" +
                       lines.SoundOff + "\r\n";
    for (std::size_t line = 0; line < 12; ++line) {
        text += (line < lines.Records.size() ? lines.Records[line] : std::string()) + "\r\n";
    }
    return text;
}

// Sounds off and no record: the program starts silently.
inline std::string QuietSettingsText() {
    return SettingsFileText();
}

inline void WriteSettingsFile(const SettingsLines& lines = {}) {
    TempFolder::Write("quintelle.ini", SettingsFileText(lines));
}
inline void WriteQuietSettings() {
    WriteSettingsFile();
}
