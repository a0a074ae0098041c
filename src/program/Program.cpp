#include "program/Program.h"

#include "platform/Platform.h"
#include "settings/SettingsFile.h"
#include "settings/SoundSwitch.h"
#include "wordlist/WordFile.h"

namespace {

void Open(Visibility& window) {
    if (window.Visible) {
        ++window.RaiseRequests;
        return;
    }
    window.Visible = true;
    ++window.Openings;
}

}  // namespace

Program::Program(Platform& platform)
    : GameWindowRules(Game, Values, Settings, platform, *this),
      ColourWindowRules(Colours, platform),
      Editor(platform),
      platform(platform) {}

void Program::Start() {
    if (LoadSettings(Settings, platform)) {
        TickSoundSwitch(Main.SoundsTicked, Settings.SoundOff);
    }
    Main.Visible = !ended;
}

void Program::StartGame(GameMode mode) {
    if (Main.EditingView || Game.Loaded) {
        return;
    }
    platform.SetBusyPointer(true);
    Values.GameKind = mode == GameMode::Fast ? "" : FaultlessGameKind;
    Values.WordsToFind = mode == GameMode::Fast ? 10 : -1;
    if (GameWindowRules.Show()) {
        Main.Visible = false;
    }
    platform.SetBusyPointer(false);
}

void Program::ToggleSounds() {
    ToggleSoundSwitch(Main.SoundsTicked, Settings.SoundOff);
}

void Program::ShowWordCount() { ::ShowWordCount(platform); }

void Program::OpenHelp() { platform.WinHelp("quintelle.hlp", HELP_CONTENTS, 0); }

void Program::OpenAbout() { Open(About); }

void Program::CloseAbout() { About.Visible = false; }

void Program::Quit() { QuitProgram(); }

void Program::OpenWordEditor() {
    if (Main.EditingView) {
        return;
    }
    platform.SetBusyPointer(true);
    Main.EditingView = true;
    Main.ListFilling = true;
    Editor.Fill();
    Main.ListFilling = false;
    ++Main.ListRevision;
    platform.SetBusyPointer(false);
    Editor.WarnIfFileTooLong();
}

void Program::CloseWordEditor() {
    Main.EditingView = false;
    Editor.Clear();
    ++Main.ListRevision;
}

void Program::SelectWord(int index) { Editor.Select(index); }

void Program::AddWord() {
    if (Main.EditingView && Editor.IsFilled() && Editor.Add()) {
        ++Main.ListRevision;
    }
}

void Program::RemoveWord() {
    if (Main.EditingView && Editor.IsFilled() && Editor.SelectedIndex() >= 0) {
        Editor.RemoveSelected();
        ++Main.ListRevision;
    }
}

void Program::SaveWords() {
    if (!Main.EditingView || !Editor.IsFilled()) {
        return;
    }
    platform.SetBusyPointer(true);
    if (Editor.Save()) {
        CloseWordEditor();
    }
    platform.SetBusyPointer(false);
}

void Program::CancelWords() {
    if (!Main.EditingView || !Editor.IsFilled()) {
        return;
    }
    platform.SetBusyPointer(true);
    CloseWordEditor();
    platform.SetBusyPointer(false);
}

void Program::LeaveScoreSheet(GameMode mode) {
    Visibility& sheet = mode == GameMode::Fast ? FastSheetWindow : FaultlessSheetWindow;
    if (!sheet.Visible) {
        return;
    }
    ShowMainWindow();
    GameWindowRules.CloseAfterScoreSheet();
    sheet.Visible = false;
}

void Program::ShowMainWindow() { Main.Visible = true; }

// The sheet does all its work while it loads, before it is shown.
void Program::ShowFastScoreSheet() {
    FastSheet = LoadFastScoreSheet(Values, Settings, platform);
    Open(FastSheetWindow);
}

void Program::ShowFaultlessScoreSheet() {
    FaultlessSheet = LoadFaultlessScoreSheet(Values, Settings, platform);
    Open(FaultlessSheetWindow);
}

void Program::OpenColourWindow() {
    if (ColourWindowRules.Open()) {
        ++ColourOpenings;
    } else {
        ++ColourRaiseRequests;
    }
}

void Program::QuitProgram() {
    ended = true;
    GameWindowRules.Unload();
    Main.Visible = false;
    About.Visible = false;
    Colours.Visible = false;
    FastSheetWindow.Visible = false;
    FaultlessSheetWindow.Visible = false;
    platform.EndProgram();
}
