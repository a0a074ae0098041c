#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "settings/SettingsState.h"

class Platform;

// The counters of a finished fast game that its score sheet reads.
struct FastGameCounters {
    std::int16_t WordsFound = 0;
    std::int16_t WordsToFind = 0;
    std::int16_t TimePenalty = 0;
};

// What a score sheet shows once it has loaded, as Windows-1252 texts: the
// fast-game sheet `Form2` fills every row, the faultless-game sheet `Form5`
// only `Label4`.
struct ScoreSheet {
    std::string Label4;                  // Form2: found points; Form5: WordsFound
    std::string Label8;                  // Form2: time points
    std::string Label9;                  // Form2: error points
    std::string Label12;                 // Form2: total
    std::array<std::string, 3> Label14;  // names of entries 1 to 3
    std::array<std::string, 3> Label15;  // scores of entries 1 to 3
    bool RecordEntered = false;
};

// The sheet of `Form2` after a fast game, without the windows: computes the
// rows, runs the record test on the fast game's `records` (asking the name)
// and fills the table. Writing a new record to the settings file is the
// caller's step: RecordEntered says the table changed.
ScoreSheet FastScoreSheet(const FastGameCounters& counters, RecordTable& records,
                          Platform& platform);

// The same for `Form5` after a faultless game, with the words found as the
// score.
ScoreSheet FaultlessScoreSheet(std::int16_t wordsFound, RecordTable& records, Platform& platform);
