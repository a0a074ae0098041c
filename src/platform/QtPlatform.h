#pragma once

#include <functional>
#include <random>
#include <vector>

#include "base/Platform.h"
#include "platform/PulseSound.h"

class QEventLoop;
class QWidget;

// The platform of the running program, over Qt widgets and the sound server.
class QtPlatform final : public Platform {
public:
    // `syncWindows` brings the windows up to date with the game's state; it
    // runs before each repaint and before anything modal.
    explicit QtPlatform(std::function<void()> syncWindows);

    // The window that owns message boxes, input boxes and help.
    void SetOwner(std::function<QWidget*()> owner);
    void SetHelp(std::function<void(const std::string&)> showHelp);

    void MessageBox(std::string_view text, MessageStyle style, std::string_view title) override;
    bool AskYesNo(std::string_view text, std::string_view title) override;
    std::string InputBox(std::string_view prompt, std::string_view title,
                         std::string_view defaultText) override;
    // On the steady clock: see dayAtStart.
    double TimeOfDay() override;
    int RandomBetweenOneAnd(int count) override;
    void PlaySoundSync(const std::string& fileName) override;
    void Pause(double seconds) override;
    void Refresh() override;
    void ProcessPendingRepaints() override;
    void SetBusyPointer(bool busy) override;
    void WinHelp(const std::string& fileName, int command, int data) override;
    void EndProgram() override;

    bool Ending() const { return ending; }

    // For tests of the windows: a scripted time of day, and pauses that last
    // a fraction of their length in real time.
    void SetClock(std::function<double()> timeOfDay) { clock = std::move(timeOfDay); }
    void SetPauseScale(double scale) { pauseScale = scale; }
    // Whether a pause is under way, for tests that wait for every pause to end.
    bool Pausing() const { return !pauses.empty(); }

private:
    // Before a box shows: Qt's French texts, the windows up to date with the
    // game, and the window the box belongs to.
    QWidget* PrepareBox();

    std::function<void()> syncWindows;
    std::function<QWidget*()> owner;
    std::function<void(const std::string&)> showHelp;
    PulseSound sound;
    std::function<double()> clock;
    double pauseScale = 1.0;
    std::vector<QEventLoop*> pauses;
    std::mt19937 generator;
    bool seeded = false;
    double seededAt = 0.0;
    bool ending = false;
    // The time of day runs on the steady clock from what the wall clock
    // showed at start: a step of the wall clock (a correction, a resumed
    // machine) or a change of hour never moves it, so a word's time is the
    // real time it took.
    double dayAtStart;
    double steadyAtStart;
};
