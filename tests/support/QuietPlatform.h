#pragma once

#include <string>
#include <string_view>

#include "base/Platform.h"

// A platform that answers at once and shows nothing: fixtures are written
// through it, and benchmarks measure the game's code alone. It counts what a
// real platform would have had to do.
struct QuietPlatform : Platform {
    int Messages = 0;
    int RepaintPasses = 0;
    int Refreshes = 0;
    int Draws = 0;

    void MessageBox(std::string_view, MessageStyle, std::string_view) override { ++Messages; }
    std::string InputBox(std::string_view, std::string_view, std::string_view) override {
        return {};
    }
    double TimeOfDay() override { return 36000.0; }
    // Walks through the whole range, so that draws read records all over the
    // file.
    int RandomBetweenOneAnd(int count) override {
        Draws = Draws * 7919 + 104729;
        if (Draws < 0) {
            Draws = -Draws;
        }
        return 1 + Draws % count;
    }
    void PlaySoundSync(const std::string&) override {}
    void Pause(double) override {}
    void Refresh() override { ++Refreshes; }
    void ProcessPendingRepaints() override { ++RepaintPasses; }
    void SetBusyPointer(bool) override {}
    void WinHelp(const std::string&, int, int) override {}
    void EndProgram() override {}
};
