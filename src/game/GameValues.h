#pragma once

#include <cstdint>
#include <string>

// The program-wide values of the current game, shared by the main window,
// the game window and the score sheets.
struct GameValues {
    std::string GameKind;  // empty: fast game; "sans_faute": faultless game
    std::int16_t WordsToFind = 0;
    std::string SecretWord;  // five Windows-1252 characters
    std::int32_t WordStartTime = 0;
    std::int16_t WordsFound = 0;
    std::int16_t WordsProposed = 0;
    std::int16_t TimePenalty = 0;
};

inline constexpr const char* FaultlessGameKind = "sans_faute";
