#pragma once

#include <cstdint>
#include <string>

#include "game/GameMode.h"

// The program-wide values of the current game, shared by the main window,
// the game window and the score sheets.
struct GameValues {
    GameMode GameKind = GameMode::Fast;  // the game being played
    std::int16_t WordsToFind = 0;
    std::string SecretWord;  // five Windows-1252 characters
    std::int32_t WordStartTime = 0;
    std::int16_t WordsFound = 0;
    std::int16_t WordsProposed = 0;
    std::int16_t TimePenalty = 0;
};
