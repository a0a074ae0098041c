#pragma once

#include <string_view>

#include "game/GameTableHost.h"
#include "game/GameTableState.h"
#include "game/GameValues.h"
#include "settings/SettingsState.h"

class Platform;

// The game window's load step and the grid it prepares: a new game on a
// window opened afresh, the grid cleared for each word, the hints of a row,
// and the window's close.
class GameLoad {
public:
    GameLoad(GameTableState& state, GameValues& values, const SettingsState& settings,
             Platform& platform, GameTableHost& host);

    // The load step. Returns false when no game could start (no word to draw).
    bool Load();
    // The window goes: every flow that paused in it finds its game gone.
    void Unload();
    // "&Retour au Menu" and the close box: back to the main window.
    void ReturnToMenu();

    // Draws the next secret word and starts its clock. Returns false, after
    // the word file's message, when there is no word to draw.
    bool DrawWord();
    void ClearGrid();
    void PrefillRow(int row);

    bool FastGame() const;

private:
    GameTableState& state;
    GameValues& values;
    const SettingsState& settings;
    Platform& platform;
    GameTableHost& host;
};

// A counter label shows its value in decimal, then `suffix`.
void SetCounter(GameTableState& state, GameLabel label, int value, std::string_view suffix = {});
