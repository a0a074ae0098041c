/*
 * Leads from one window to the next by changing the state that the windows draw. A menu command or
 * a call from the game's rules arrives as one method, which checks that it applies now, hands the
 * work to gameRules, colourRules or editor, and sets the Visible flags. Settings and game values
 * are shared: a game fills the values, the score sheets read them, and a new record goes back into
 * the settings and to their file.
 */
#include "program/Program.h"

#include "base/Platform.h"
#include "settings/SettingsFile.h"
#include "settings/SoundSwitch.h"
#include "wordlist/WordFile.h"

namespace {

// Openings and RaiseRequests only count up, so a window can tell a new request by comparing with
// the number it last saw.
void Open(Visibility& window) {
    if (window.Visible) {
        ++window.RaiseRequests;
        return;
    }
    window.Visible = true;
    ++window.Openings;
}

}  // namespace

// The states passed here are declared before the three rule objects in the class, so they are
// already built when the rules receive them.
Program::Program(Platform& platform)
    : platform(platform),
      gameRules(game, values, settings, platform, *this),
      colourRules(colours, platform),
      editor(platform) {}

void Program::Start() {
    // When the load does not succeed, the menu keeps its default tick.
    if (LoadSettings(settings, platform)) {
        TickSoundSwitch(main.SoundsTicked, settings.SoundOff);
    }
    // Once QuitProgram has run, the main window must not come back.
    main.Visible = !ended;
}

void Program::StartGame(GameMode mode) {
    // No game starts while the word list is being edited, nor a second one over a loaded one.
    if (main.EditingView || game.Loaded) {
        return;
    }
    platform.SetBusyPointer(true);
    values.GameKind = mode;
    // A fast game has 10 words to find, which its sheet needs for the error points; a faultless
    // game carries -1 instead of a count.
    values.WordsToFind = mode == GameMode::Fast ? 10 : -1;
    // If the game window does not show, the menu stays visible and the player still has a window.
    if (gameRules.Show()) {
        main.Visible = false;
    }
    platform.SetBusyPointer(false);
}

void Program::ToggleSounds() {
    ToggleSoundSwitch(main.SoundsTicked, settings.SoundOff);
}

void Program::ShowWordCount() {
    ::ShowWordCount(platform);
}

void Program::OpenHelp() {
    platform.WinHelp("quintelle.hlp", HELP_CONTENTS, 0);
}

void Program::OpenAbout() {
    Open(about);
}

void Program::CloseAbout() {
    about.Visible = false;
}

void Program::Quit() {
    QuitProgram();
}

void Program::OpenWordEditor() {
    if (main.EditingView) {
        return;
    }
    platform.SetBusyPointer(true);
    main.EditingView = true;
    main.ListFilling = true;
    editor.Fill();
    main.ListFilling = false;
    platform.SetBusyPointer(false);
    // The warning waits until the list is no longer marked as filling and the pointer is back to
    // normal.
    editor.WarnIfFileTooLong();
}

void Program::CloseWordEditor() {
    main.EditingView = false;
    editor.Clear();
}

void Program::SelectWord(int index) {
    editor.Select(index);
}

void Program::AddWord() {
    if (main.EditingView && editor.IsFilled()) {
        editor.Add();
    }
}

void Program::RemoveWord() {
    if (main.EditingView && editor.IsFilled() && editor.SelectedIndex() >= 0) {
        editor.RemoveSelected();
    }
}

void Program::SaveWords() {
    if (!main.EditingView || !editor.IsFilled()) {
        return;
    }
    platform.SetBusyPointer(true);
    // A failed save leaves the editing view open and the editor uncleared, so the player can save
    // again or cancel.
    if (editor.Save()) {
        CloseWordEditor();
    }
    platform.SetBusyPointer(false);
}

void Program::CancelWords() {
    if (!main.EditingView || !editor.IsFilled()) {
        return;
    }
    platform.SetBusyPointer(true);
    CloseWordEditor();
    platform.SetBusyPointer(false);
}

void Program::LeaveScoreSheet(GameMode mode) {
    Visibility& sheet = mode == GameMode::Fast ? fastSheetWindow : faultlessSheetWindow;
    // A second request to leave the same sheet does nothing, so the game is not closed twice.
    if (!sheet.Visible) {
        return;
    }
    ShowMainWindow();
    gameRules.CloseAfterScoreSheet();
    sheet.Visible = false;
}

// Back from a game, "&Sons" shows the switch as the game window's
// "&Sons Actifs" may have left it: the two items are one switch.
void Program::ShowMainWindow() {
    TickSoundSwitch(main.SoundsTicked, settings.SoundOff);
    main.Visible = true;
}

// The sheet does all its work while it loads, before it is shown: a new
// record is written to the settings file at once.
void Program::ShowFastScoreSheet() {
    fastSheet = FastScoreSheet({values.WordsFound, values.WordsToFind, values.TimePenalty},
                               settings.FastRecords, platform);
    SaveNewRecord(fastSheet);
    Open(fastSheetWindow);
}

void Program::ShowFaultlessScoreSheet() {
    faultlessSheet = FaultlessScoreSheet(values.WordsFound, settings.FaultlessRecords, platform);
    SaveNewRecord(faultlessSheet);
    Open(faultlessSheetWindow);
}

// A failed write has shown its message; the record stays in memory and on
// the sheet.
void Program::SaveNewRecord(const ScoreSheet& sheet) {
    if (sheet.RecordEntered) {
        // The colours are those already in the settings, so choices still pending in the colour
        // window are not passed along with a record.
        SaveSettings(settings, settings.ScreenColour, settings.TextBackColour, settings.TextColour,
                     platform);
    }
}

void Program::OpenColourWindow() {
    colourRules.Open();
}

void Program::ConfirmColours() {
    colourRules.Ok(settings, game);
}

void Program::SaveColours() {
    colourRules.Save(settings);
}

void Program::QuitProgram() {
    // Set before Unload, so that anything it sets off already finds the program ended. The windows
    // are hidden after it, and the platform is told last.
    ended = true;
    gameRules.Unload();
    main.Visible = false;
    about.Visible = false;
    colours.Visible = false;
    fastSheetWindow.Visible = false;
    faultlessSheetWindow.Visible = false;
    platform.EndProgram();
}
