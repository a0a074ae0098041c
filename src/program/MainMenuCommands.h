#pragma once

#include "game/GameMode.h"

// What the main window (Form3) forwards: its menus, its mode buttons and the
// commands of its word-list editing view.
class MainMenuCommands {
public:
    virtual ~MainMenuCommands() = default;

    virtual void StartGame(GameMode mode) = 0;
    virtual void ToggleSounds() = 0;
    virtual void OpenColourWindow() = 0;
    virtual void ShowWordCount() = 0;
    virtual void OpenHelp() = 0;
    virtual void OpenAbout() = 0;
    virtual void Quit() = 0;

    virtual void OpenWordEditor() = 0;
    virtual void SelectWord(int index) = 0;
    virtual void AddWord() = 0;
    virtual void RemoveWord() = 0;
    virtual void SaveWords() = 0;
    virtual void CancelWords() = 0;
};
