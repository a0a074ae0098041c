#pragma once

#include <cstdint>

#include "game/GameLoad.h"
#include "game/GameTableHost.h"
#include "game/GameTableState.h"
#include "game/GameValues.h"
#include "game/ProposalResult.h"
#include "settings/SettingsState.h"

class Platform;

// The course of a game from a complete proposal: its marking, then a found
// or missed word, the pause, the counters, the next draw and the game's end.
class TurnFlow {
public:
    TurnFlow(GameTableState& state, GameValues& values, const SettingsState& settings,
             Platform& platform, GameTableHost& host, GameLoad& load);

    // The proposal in the entry boxes: marks it and decides what follows.
    // Its result is kept in LastResult as soon as it is decided, before the
    // pause of a found or missed word, for the window to tell the player.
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
