/*
 * Opens the game window and passes its menu commands on. Show starts a new game through load only
 * when the window is not loaded; otherwise it just makes the window visible, so a game in progress
 * is kept.
 */
#include "game/GameWindow.h"

#include "settings/SoundSwitch.h"

GameWindow::GameWindow(GameWindowState& state, GameValues& values, SettingsState& settings,
                       Platform& platform, GameWindowHost& host)
    : state(state),
      settings(settings),
      host(host),
      load(state, values, settings, platform, host),
      flow(state, values, settings, platform, host, load),
      entry(state, flow) {}

bool GameWindow::Show() {
    if (state.Loaded) {
        state.Visible = true;
        return true;
    }
    return load.Load();
}

void GameWindow::Quit() { host.QuitProgram(); }

void GameWindow::ToggleSounds() {
    ToggleSoundSwitch(state.SoundsTicked, settings.SoundOff);
}

void GameWindow::OpenColours() { host.OpenColourWindow(); }
