#pragma once

#include <memory>

#include "program/Program.h"
#include "support/TempFolder.h"
#include "windows/Form3.h"
#include "windows/ProgramWindows.h"

// The real program's windows in a temporary game folder, on a clock the test
// moves by hand (`now`, seconds since midnight) and with short pauses: what
// the window tests play. A test class derives from it beside QObject.
class ScriptedProgram {
protected:
    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<ProgramWindows> windows;
    double now = 36000.0;  // 10:00:00

    void Start() {
        windows = std::make_unique<ProgramWindows>();
        windows->PlatformServices().SetClock([this] { return now; });
        windows->PlatformServices().SetPauseScale(0.005);
        windows->Start();
    }
    Form3& Main() { return windows->MainWindow(); }
    Program& State() { return windows->State(); }
};
