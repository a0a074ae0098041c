#pragma once

#include <cstdint>
#include <string_view>

#include "game/GameValues.h"
#include "game/GameWindowHost.h"
#include "game/GameWindowState.h"
#include "settings/SettingsState.h"

class Platform;

// Keys of the entry boxes that the game handles itself.
enum class EntryKey { Backspace, Delete };

// The rules of the game window (Form1): its load step, the grid operations,
// the menu commands, letter entry and the course of a game. The Qt window
// draws GameWindowState and forwards each player action as one call here.
class GameWindow {
public:
    GameWindow(GameWindowState& state, GameValues& values, SettingsState& settings,
               Platform& platform, GameWindowHost& host);

    // Opens the window on a new game (its load step) unless it is loaded
    // already. Returns false when no game could start (no word to draw).
    bool Show();

    // "&Retour au Menu" and the close box: back to the main window.
    void ReturnToMenu();
    // The score sheet closes the hidden window once the player has seen it.
    void CloseAfterScoreSheet();
    // The program is ending: the window goes without showing anything else.
    void Unload();

    // Menu commands.
    void Quit();
    void ToggleSounds();
    void OpenColours();
    void ClearEntry();  // "&Effacer la zone d'entrée", F2

    // Entry boxes: `typed` is what the player put into box i (UTF-8, empty
    // for a deletion); only its first character is kept.
    void EntryChanged(int box, std::string_view typed);
    void EntryFocused(int box);
    void EntryKeyDown(int box, EntryKey key);

    // Grid operations, also used by the course of a game.
    void ClearGrid();
    void PrefillRow(int row);

private:
    bool FastGame() const;
    bool GameGone(std::uint32_t game) const { return state.GameNumber != game || !state.Loaded; }
    void SetFocus(int box);
    void SetCounter(GameLabel label, int value, std::string_view suffix = {});
    void SubmitProposal();
    // Both return false when the game was left meanwhile.
    bool WordFound();
    bool WordMissed();
    bool DrawNextWord(bool gameEnding);
    void EndFastGame();
    void EndFaultlessGame();
    void RestartWordClock();

    GameWindowState& state;
    GameValues& values;
    SettingsState& settings;
    Platform& platform;
    GameWindowHost& host;
};
