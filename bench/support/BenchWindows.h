#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/BenchFiles.h"
#include "support/TempFolder.h"
#include "windows/ProgramWindows.h"

// The whole program in a temporary game folder holding a full word list, the
// settings file and the three sounds, its main window shown.
struct BenchWindows {
    explicit BenchWindows(Sounds sounds);
    ~BenchWindows();

    // Whether the folder was prepared and the main window came on screen.
    bool Ready = false;

    // A fast game, its game window on screen; false when none started.
    bool StartGame();
    // Back to the main window, the game closed.
    void LeaveGame();

    // Types a letter into the entry box that has the focus, as the keyboard
    // does.
    void TypeLetter(char letter);

    TempFolder Folder{"quintelle-bench-"};
    std::unique_ptr<ProgramWindows> Windows;
};

// Lets the windows handle every pending event (layouts, repaints).
void ProcessPendingEvents();

// A proposal that is not `secret`, in small letters as the player types it,
// with a mark of each kind when the word allows it.
std::string WrongGuess(const std::string& secret);

// The sound files that marking `guess` against `secret` plays, in order.
std::vector<std::string> MarkSounds(const std::string& secret, const std::string& guess);

// The length of a sound file in seconds, 0 when it cannot be read.
double SoundSeconds(const std::string& fileName);
