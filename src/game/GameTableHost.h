#pragma once

// What the game window asks of the windows around it.
class GameTableHost {
public:
    virtual ~GameTableHost() = default;
    virtual void ShowMainWindow() = 0;
    virtual void ShowFastScoreSheet() = 0;
    virtual void ShowFaultlessScoreSheet() = 0;
    virtual void OpenColourWindow() = 0;
    virtual void QuitProgram() = 0;
};
