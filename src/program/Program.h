#pragma once

#include "game/GameMode.h"
#include "game/GameTable.h"
#include "game/GameTableHost.h"
#include "game/GameTableState.h"
#include "game/GameValues.h"
#include "program/ColourChoice.h"
#include "program/MainMenuCommands.h"
#include "program/MainMenuState.h"
#include "program/Visibility.h"
#include "scores/ScoreSheet.h"
#include "settings/SettingsState.h"
#include "wordlist/WordEditor.h"

class Platform;

// The whole program without its toolkit: every window's state, the shared
// values, and the rules that lead from one window to the next. The windows
// draw these states and forward each player action as one call.
class Program : public GameTableHost, public MainMenuCommands {
public:
    explicit Program(Platform& platform);

    // The main window's load step, at program start.
    void Start();

    // MainMenuCommands: the main window (Form3) and its word-list editor.
    void StartGame(GameMode mode) override;
    void ToggleSounds() override;
    void ShowWordCount() override;
    void OpenHelp() override;
    void OpenAbout() override;
    void Quit() override;
    void OpenWordEditor() override;
    void SelectWord(int index) override;
    void AddWord() override;
    void RemoveWord() override;
    void SaveWords() override;
    void CancelWords() override;
    void CloseWordEditor();

    void CloseAbout();
    // Score sheets: "Menu" or the close box.
    void LeaveScoreSheet(GameMode mode);
    // The colour window's "&OK" and "&Sauver", which work on the settings
    // and the game window as well as on the colours.
    void ConfirmColours();
    void SaveColours();

    // GameTableHost, and the main window's "&Couleurs".
    void ShowMainWindow() override;
    void ShowFastScoreSheet() override;
    void ShowFaultlessScoreSheet() override;
    void OpenColourWindow() override;
    void QuitProgram() override;

    // The rules that the game window and the colour window forward to.
    GameTable& GameRules() { return gameRules; }
    ColourChoice& ColourRules() { return colourRules; }

    // What the windows draw.
    const SettingsState& Settings() const { return settings; }
    const GameValues& Values() const { return values; }
    const MainMenuState& Main() const { return main; }
    const GameTableState& Game() const { return game; }
    const ColourChoiceState& Colours() const { return colours; }  // Form4
    const Visibility& About() const { return about; }
    const Visibility& FastSheetWindow() const { return fastSheetWindow; }            // Form2
    const Visibility& FaultlessSheetWindow() const { return faultlessSheetWindow; }  // Form5
    const ScoreSheet& FastSheet() const { return fastSheet; }
    const ScoreSheet& FaultlessSheet() const { return faultlessSheet; }
    const WordEditor& Editor() const { return editor; }
    bool Ended() const { return ended; }

private:
    void SaveNewRecord(const ScoreSheet& sheet);

    Platform& platform;
    SettingsState settings;
    GameValues values;
    MainMenuState main;
    GameTableState game;
    ColourChoiceState colours;
    Visibility about;
    Visibility fastSheetWindow;
    Visibility faultlessSheetWindow;
    ScoreSheet fastSheet;
    ScoreSheet faultlessSheet;
    GameTable gameRules;
    ColourChoice colourRules;
    WordEditor editor;
    bool ended = false;
};
