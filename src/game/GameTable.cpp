#include "game/GameTable.h"

#include "settings/SoundSwitch.h"

GameTable::GameTable(GameTableState& state, GameValues& values, SettingsState& settings,
                     Platform& platform, GameTableHost& host)
    : state(state),
      settings(settings),
      host(host),
      load(state, values, settings, platform, host),
      flow(state, values, settings, platform, host, load),
      entry(state, values, flow) {}

bool GameTable::Show() {
    if (state.Loaded) {
        state.Visible = true;
        return true;
    }
    return load.Load();
}

void GameTable::Quit() {
    host.QuitProgram();
}

void GameTable::ToggleSounds() {
    ToggleSoundSwitch(state.SoundsTicked, settings.SoundOff);
}

void GameTable::OpenColours() {
    host.OpenColourWindow();
}

void GameTable::EntryWritten(int box, std::string_view typed) {
    // Keys reach only a window on screen; a tool can write into the boxes of
    // the window hidden behind a score sheet, whose game is over.
    if (!state.Visible || box < 0 || box > 4) {
        return;
    }
    entry.EntryFocused(box);
    entry.EntryChanged(state.FocusedBox, typed);
}
