#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/GameTableState.h"
#include "game/Mark.h"
#include "settings/SettingsState.h"

class Platform;

// The marks of a proposal: one per letter, left to right, and the letters it
// found well placed, as the word holds them, at their places, "*" elsewhere
// (as KnownLetters holds them).
struct ProposalMarks {
    std::array<Mark, 5> Marks{};
    std::string Found = "*****";
};

// The marking rule: each letter is marked from left to right with the marks
// made so far. Letters are compared by their plain capitals (an E of the
// proposal is the É of the word), other characters as they are; an empty
// box matches nothing.
ProposalMarks MarkLetters(const std::array<std::string, 5>& proposal, std::string_view secretWord);

// Marks the proposal held in the entry boxes in row CurrentRow against the
// secret word, letter by letter with a repaint and a sound per mark, and keeps
// the letters found well placed in KnownLetters.
class ProposalMarking {
public:
    ProposalMarking(GameTableState& state, const SettingsState& settings, Platform& platform);

    // Returns the marks it made.
    ProposalMarks MarkProposal(std::string_view secretWord);

private:
    void MarkWellPlaced(int cell);
    void MarkPresent(int cell);
    void MarkAbsent(int cell);
    void PlayMarkSound(const std::string& fileName);
    CellState& Cell(int cell);

    GameTableState& state;
    const SettingsState& settings;
    Platform& platform;
};
