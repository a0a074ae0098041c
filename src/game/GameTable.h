#pragma once

#include <string_view>

#include "game/GameLoad.h"
#include "game/GameTableHost.h"
#include "game/GameTableState.h"
#include "game/GameValues.h"
#include "game/LetterEntry.h"
#include "game/TurnFlow.h"
#include "settings/SettingsState.h"

class Platform;

// The rules of the game window (Form1): the Qt window draws GameTableState
// and forwards each player action as one call here. The load step, letter
// entry and the turn flow each have their own class; this one holds them
// and the menu commands.
class GameTable {
public:
    GameTable(GameTableState& state, GameValues& values, SettingsState& settings,
              Platform& platform, GameTableHost& host);

    // Opens the window on a new game (its load step) unless it is loaded
    // already. Returns false when no game could start (no word to draw).
    bool Show();

    // "&Retour au Menu" and the close box: back to the main window.
    void ReturnToMenu() { load.ReturnToMenu(); }
    // The score sheet closes the hidden window once the player has seen it.
    void CloseAfterScoreSheet() { load.Unload(); }
    // The program is ending: the window goes without showing anything else.
    void Unload() { load.Unload(); }

    // Menu commands.
    void Quit();
    void ToggleSounds();
    void OpenColours();
    void ClearEntry() { entry.ClearEntry(); }  // "&Effacer la zone d'entrée", F2

    // Entry boxes: `typed` is what the player put into box i (UTF-8, empty
    // for a deletion); see LetterEntry.
    void EntryChanged(int box, std::string_view typed) { entry.EntryChanged(box, typed); }
    void EntryFocused(int box) { entry.EntryFocused(box); }
    void EntryKeyDown(int box, EntryKey key) { entry.EntryKeyDown(box, key); }
    // Text that an assistive tool wrote into box i rather than typed: as if
    // the player gave box i the focus and typed it, so that the focus rule
    // still begins every proposal in the first box.
    void EntryWritten(int box, std::string_view typed);

private:
    GameTableState& state;
    SettingsState& settings;
    GameTableHost& host;
    GameLoad load;
    TurnFlow flow;
    LetterEntry entry;
};
