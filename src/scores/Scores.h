#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "settings/SettingsState.h"

class Platform;

// The number at the start of a score text: leading blanks skipped, 0 when the
// text does not begin with a number.
double ScoreNumber(std::string_view scoreText);

// A value as the score sheets show it: "400", "18.5", "381.5", "-50".
std::string ScoreText(double value);

// A score as a record entry stores it: ScoreText preceded by one blank when
// the value is not negative (" 381.5", " 7", "-12.5").
std::string RecordScoreText(double value);

// The fast game's time penalty after a found word, in whole seconds within
// 16 bits; each step goes to the nearest whole second, halves to even.
// First the word's time is added: from the whole second its clock started to
// now, both times of day, so that a clock that crossed midnight still counts
// the real time.
std::int16_t AddWordTime(std::int16_t penalty, std::int32_t wordStartTime, double now);
// Then, with sounds on, the time the marks' sounds took is counted back out:
// 1.25 seconds for each attempt the word used.
std::int16_t SubtractSoundAllowance(std::int16_t penalty, int attempts);

// The fast game's result rows.
struct FastScore {
    double FoundPoints = 0;
    double TimePoints = 0;
    double ErrorPoints = 0;
    double Total = 0;
};
FastScore ComputeFastScore(int wordsFound, int wordsToFind, int timePenalty);

// The record test shared by both sheets: replaces the first entry that the
// score strictly beats, asking the holder's name. Returns whether it did.
bool EnterRecord(RecordTable& table, double score, const std::string& scoreText,
                 Platform& platform);
