#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Cp1252.h"
#include "program/Program.h"
#include "wordlist/WordRecords.h"

// Types a Windows-1252 word into the game window box by box, each character
// as the player's key gives it (UTF-8).
inline void TypeWord(Program& program, std::string_view cp1252) {
    for (char c : cp1252) {
        program.GameRules().EntryChanged(program.Game().FocusedBox,
                                             Cp1252::ToUtf8(std::string_view(&c, 1)));
    }
}

// The bytes of a word file holding these words, in this order.
inline std::string WordFileBytes(const std::vector<std::string>& words) {
    return EncodeWordList(words).Bytes;
}

// Sixteen lines: no colour, the given sound switch, the given record lines.
inline std::string SettingsText(std::string_view soundOff,
                                const std::vector<std::string>& recordLines = {}) {
    std::string text = " 0\r\n 0\r\n 0\r\n" + std::string(soundOff) + "\r\n";
    for (std::size_t line = 0; line < 12; ++line) {
        text += (line < recordLines.size() ? recordLines[line] : std::string()) + "\r\n";
    }
    return text;
}

// Sounds off and no record: the program starts silently.
inline std::string QuietSettingsText() {
    return SettingsText("-1");
}
