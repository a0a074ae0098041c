#pragma once

#include <array>
#include <cstdint>
#include <string>

class Platform;
struct SettingsState;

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

// The load step of `Form2` after a fast game, without the windows: computes
// the rows, runs the record test on FastRecords (asking the name), fills the
// table and rewrites the settings file when an entry changed.
ScoreSheet LoadFastScoreSheet(const FastGameCounters& counters, SettingsState& settings,
                              Platform& platform);

// The same for `Form5` after a faultless game, on FaultlessRecords with
// the words found as the score.
ScoreSheet LoadFaultlessScoreSheet(std::int16_t wordsFound, SettingsState& settings,
                                   Platform& platform);
