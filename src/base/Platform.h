#pragma once

#include <string>
#include <string_view>

// Everything the game asks of its platform. The game's code receives it in
// its constructors; the Qt program gives QtPlatform, tests a fake that records
// what was asked and answers from a script.
//
// Texts crossing this seam are UTF-8.

// Message-box styles as the game names them: the number is the style code.
enum class MessageStyle { OkOnly = 0, Exclamation = 48, Information = 64 };

// Command of the help engine: show the contents page of a help file.
inline constexpr int HELP_CONTENTS = 3;

class Platform {
public:
    virtual ~Platform() = default;

    // Modal message box with an OK button; returns when it is closed.
    virtual void MessageBox(std::string_view text, MessageStyle style, std::string_view title) = 0;

    // Modal question box with the buttons "Oui" and "Non"; true for "Oui". A
    // platform that cannot ask answers "Non", which leaves things as they are.
    virtual bool AskYesNo(std::string_view /*text*/, std::string_view /*title*/) { return false; }

    // Modal input box; returns the text typed, or empty text on cancel.
    virtual std::string InputBox(std::string_view prompt, std::string_view title,
                                 std::string_view defaultText) = 0;

    // Time of day in seconds since midnight, with its fraction, wrapping at
    // midnight. It advances as real time does, steadily: the difference of
    // two readings is the time elapsed (modulo a day), whatever is done to
    // the wall clock meanwhile.
    virtual double TimeOfDay() = 0;

    // A whole number uniformly drawn in 1..count (count >= 1), the generator
    // re-seeded from the time of day at every call; a call made in the same
    // instant as the one before is still independent of it.
    virtual int RandomBetweenOneAnd(int count) = 0;

    // Plays a sound file of the working folder and returns when it has been
    // heard whole; returns at once, silently, when it cannot be played.
    virtual void PlaySoundSync(const std::string& fileName) = 0;

    // Returns after the given number of seconds of real time, letting the
    // windows process their events meanwhile. Returns early when the program
    // is ending.
    virtual void Pause(double seconds) = 0;

    // Brings what the windows show up to date with the game's state and
    // repaints them at once, without handling any input.
    virtual void Refresh() = 0;

    // Lets pending repaints run from inside a long operation (no input).
    virtual void ProcessPendingRepaints() = 0;

    // Hourglass mouse pointer on (true) or back to the default (false).
    virtual void SetBusyPointer(bool busy) = 0;

    // The help engine: shows a help file, owned by the main window.
    virtual void WinHelp(const std::string& fileName, int command, int data) = 0;

    // Ends the program: every window closes, pauses return.
    virtual void EndProgram() = 0;
};
