#pragma once

#include <cstdint>

#include "game/GameLoad.h"
#include "game/GameTableHost.h"
#include "game/GameTableState.h"
#include "game/GameValues.h"
#include "settings/SettingsState.h"

class Platform;

// What a submitted proposal led to.
enum class ProposalOutcome {
    NextRow,     // not the word: the next row takes the next attempt
    WordFound,   // counted and timed; a new word, or the end of the fast game
    WordMissed,  // the fifth attempt failed; a new word, or the end of the faultless game
    GameGone,    // the game was left during its pause, or had no word left to draw
};

// The course of a game from a complete proposal: its marking, then a found
// or missed word, the pause, the counters, the next draw and the game's end.
class TurnFlow {
public:
    TurnFlow(GameTableState& state, GameValues& values, const SettingsState& settings,
             Platform& platform, GameTableHost& host, GameLoad& load);

    // The proposal in the entry boxes: marks it and decides what follows.
    ProposalOutcome SubmitProposal();

private:
    bool GameGone(std::uint32_t game) const { return state.GameNumber != game || !state.Loaded; }
    ProposalOutcome WordFound();
    ProposalOutcome WordMissed();
    bool DrawNextWord(bool gameEnding);
    void EndFastGame();
    void EndFaultlessGame();
    void RestartWordClock();

    GameTableState& state;
    GameValues& values;
    const SettingsState& settings;
    Platform& platform;
    GameTableHost& host;
    GameLoad& load;
};
