#pragma once

#include <string>
#include <string_view>

#include "game/GameWindowState.h"
#include "settings/SettingsState.h"

class Platform;

// The marks of one proposal, as the cells show them.
enum class Mark { WellPlaced, Present, Absent };

// Marks the proposal held in the entry boxes in row CurrentRow against the
// secret word, letter by letter with a repaint and a sound per mark, and keeps
// the letters found well placed in KnownLetters.
class ProposalMarking {
public:
    ProposalMarking(GameWindowState& window, const SettingsState& settings, Platform& platform);

    void MarkProposal(std::string_view secretWord);

private:
    bool LetterAlreadyMarked(char letter) const;
    void MarkWellPlaced(int cell);
    void MarkPresent(int cell);
    void MarkAbsent();
    void PlayMarkSound(const std::string& fileName);
    CellState& Cell(int cell);

    GameWindowState& window;
    const SettingsState& settings;
    Platform& platform;
};
