/*
 * Starts a game in the shared GameTableState and GameValues, and ends one. Load rebuilds the whole
 * state, zeroes the counters, clears the grid and draws a secret word, and only then prefills the
 * first row, because the hints are copied out of that word. Load and Unload both move GameNumber
 * on, so a flow that kept the earlier number can tell that its game is gone.
 */
#include "game/GameLoad.h"

#include <optional>
#include <string>
#include <utility>

#include "base/Cp1252.h"
#include "base/Platform.h"
#include "game/GameColours.h"
#include "settings/SoundSwitch.h"
#include "wordlist/WordFile.h"

namespace {

// Captions hold Windows-1252 while the literals here are UTF-8. A text that cannot be converted
// becomes an empty string.
std::string Text(std::string_view utf8) {
    return Cp1252::FromUtf8(utf8).value_or(std::string());
}

}  // namespace

GameLoad::GameLoad(GameTableState& state, GameValues& values, const SettingsState& settings,
                   Platform& platform, GameTableHost& host)
    : state(state), values(values), settings(settings), platform(platform), host(host) {}

bool GameLoad::FastGame() const {
    return values.GameKind == GameMode::Fast;
}

bool GameLoad::Load() {
    // Both ways out below have to switch the busy pointer off again.
    platform.SetBusyPointer(true);
    // A window opened again starts from its design.
    const std::uint32_t game = state.GameNumber + 1;
    // The reset puts GameNumber back to 0, so the next number is worked out before it and stored
    // after it.
    state = GameTableState{};
    state.GameNumber = game;
    state.Loaded = true;

    TickSoundSwitch(state.SoundsTicked, settings.SoundOff);
    if (settings.ScreenColour != 0) {
        state.Background = settings.ScreenColour;
    }
    // TextBackColour decides whether the text colours apply: at 0 the captions keep their
    // defaults, even if TextColour is set.
    if (settings.TextBackColour != 0) {
        ColourCaptions(state, settings.ScreenColour, settings.TextColour);
    }
    values.WordsFound = 0;
    values.WordsProposed = 0;
    values.TimePenalty = 0;
    state.KnownLetters = "*****";
    SetCounter(state, GameLabel::Label10, 0);
    SetCounter(state, GameLabel::Label9, 0);
    SetCounter(state, GameLabel::Label11, 0, " s");
    ClearGrid();
    state.CurrentRow = 1;

    // Loaded is already true here, so a failed draw has to go through Unload. Starting from game
    // 7, Load sets 8 and Unload leaves 9.
    if (!DrawWord()) {
        Unload();
        platform.SetBusyPointer(false);
        return false;
    }
    PrefillRow(1);

    const bool fast = FastGame();
    for (GameLabel label :
         {GameLabel::Label6, GameLabel::Label8, GameLabel::Label9, GameLabel::Label11}) {
        state.Label(label).Visible = fast;
    }
    state.Label(GameLabel::Label21).Visible = !fast;
    state.Label(GameLabel::Label22).Visible = !fast;
    if (!fast) {
        const RecordEntry& best = settings.FaultlessRecords[0];
        state.Label(GameLabel::Label21).Caption = "Record : " + best.Score;
        state.Label(GameLabel::Label22).Caption = Text("Réalisé par ") + best.Name;
    }
    platform.SetBusyPointer(false);
    state.Visible = true;
    state.FocusedBox = 0;
    return true;
}

void GameLoad::Unload() {
    state.Loaded = false;
    state.Visible = false;
    state.FlowRunning = false;
    ++state.GameNumber;
}

void GameLoad::ReturnToMenu() {
    // Unload clears Loaded, so a second call does not show the main window again.
    if (!state.Loaded) {
        return;
    }
    state.Visible = false;
    host.ShowMainWindow();
    Unload();
}

bool GameLoad::DrawWord() {
    std::optional<DrawnWord> drawn = DrawSecretWord(platform);
    // Without a word, SecretWord and WordStartTime keep their former values.
    if (!drawn) {
        return false;
    }
    values.SecretWord = std::move(drawn->Word);
    values.WordStartTime = drawn->StartTime;
    return true;
}

void GameLoad::ClearGrid() {
    for (auto& row : state.Cells) {
        for (auto& cell : row) {
            cell.Caption.clear();
            cell.Mark.reset();
        }
    }
    if (settings.TextBackColour != 0) {
        ColourCells(state, settings.TextBackColour);
        for (auto& row : state.Cells) {
            for (auto& cell : row) {
                cell.Fore = settings.TextColour;
            }
        }
    } else {
        ColourCells(state, White);
    }
    state.Text1.fill(std::string());
}

// Rows count from 1 to 5, cells from 0 to 4.
void GameLoad::PrefillRow(int row) {
    auto& cells = state.Cells[row - 1];
    const std::string& word = values.SecretWord;
    // substr(3, 1) throws on a word of fewer than three characters, so a short word gets no hints
    // at all.
    if (word.size() < 5) {
        return;
    }
    cells[0].Caption = word.substr(0, 1);
    if (FastGame()) {
        cells[3].Caption = word.substr(3, 1);
    }
    // For TABLE, the proposal TALON leaves KnownLetters at "TA***": row 2 then shows T and A, and
    // in the fast game also the L of the fourth cell.
    if (row >= 2) {
        for (int p = 0; p < 5; ++p) {
            if (state.KnownLetters[p] != '*') {
                cells[p].Caption = state.KnownLetters.substr(p, 1);
            }
        }
    }
}

void SetCounter(GameTableState& state, GameLabel label, int value, std::string_view suffix) {
    state.Label(label).Caption = std::to_string(value) + std::string(suffix);
}
