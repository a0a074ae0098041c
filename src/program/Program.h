#pragma once

#include "game/GameTable.h"
#include "game/GameTableHost.h"
#include "game/GameTableState.h"
#include "game/GameValues.h"
#include "program/ColourChoice.h"
#include "program/GameMode.h"
#include "program/MainMenuState.h"
#include "program/Visibility.h"
#include "scores/ScoreSheet.h"
#include "settings/SettingsState.h"
#include "wordlist/WordEditor.h"

class Platform;

// The whole program without its toolkit: every window's state, the shared
// values, and the rules that lead from one window to the next. The windows
// draw these states and forward each player action as one call.
class Program : public GameTableHost {
public:
    explicit Program(Platform& platform);

    // The main window's load step, at program start.
    void Start();

    // Main window (Form3) commands.
    void StartGame(GameMode mode);
    void ToggleSounds();
    void ShowWordCount();
    void OpenHelp();
    void OpenAbout();
    void CloseAbout();
    void Quit();

    // The word-list editor, the main window's second view.
    void OpenWordEditor();
    void CloseWordEditor();
    void SelectWord(int index);
    void AddWord();
    void RemoveWord();
    void SaveWords();
    void CancelWords();

    // Score sheets: "Menu" or the close box.
    void LeaveScoreSheet(GameMode mode);

    // GameTableHost
    void ShowMainWindow() override;
    void ShowFastScoreSheet() override;
    void ShowFaultlessScoreSheet() override;
    void OpenColourWindow() override;
    void QuitProgram() override;

    bool Ended() const { return ended; }

    SettingsState Settings;
    GameValues Values;
    MainMenuState Main;
    GameTableState Game;
    Visibility About;
    Visibility FastSheetWindow;     // Form2
    Visibility FaultlessSheetWindow;  // Form5
    ScoreSheet FastSheet;
    ScoreSheet FaultlessSheet;
    ColourChoiceState Colours;  // Form4
    std::uint32_t ColourOpenings = 0;
    std::uint32_t ColourRaiseRequests = 0;
    GameTable GameWindowRules;
    ColourChoice ColourWindowRules;
    WordEditor Editor;

private:
    Platform& platform;
    bool ended = false;
};
