#pragma once

#include <array>
#include <string>

#include "game/Mark.h"

// What a submitted proposal led to.
enum class ProposalOutcome {
    NextRow,     // not the word: the next row takes the next attempt
    WordFound,   // counted and timed; a new word, or the end of the fast game
    WordMissed,  // the fifth attempt failed; a new word, or the end of the faultless game
    GameGone,    // the game was left during its pause, or had no word left to draw
};

// A proposal once its row is marked, as the player is told it: its letters
// and their marks, the attempt it used and what it led to.
struct ProposalResult {
    std::array<std::string, 5> Letters;  // Windows-1252, empty for an empty box
    std::array<Mark, 5> Marks{};
    int Attempt = 1;  // the row it was marked in, 1..5
    ProposalOutcome Outcome = ProposalOutcome::NextRow;
    std::string Word;  // the word to find, as stored (Windows-1252)
    // The counters once this word is counted (found or missed words only).
    int WordsFound = 0;
    int WordsProposed = 0;
};

// A mark in words, as a screen reader says it (UTF-8): "bien placée",
// "présente" or "absente".
std::string MarkName(Mark mark);

// The result in words, as a screen reader says it (UTF-8): the letters and
// their marks, then "Mot trouvé !" or the word that was to be found, with the
// counter that changed, or the attempts left. No two results in a row read
// the same.
std::string SpokenResult(const ProposalResult& result);
