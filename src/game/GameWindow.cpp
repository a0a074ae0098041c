#include "game/GameWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "game/ProposalMarking.h"
#include "platform/Platform.h"
#include "settings/Cp1252.h"
#include "wordlist/WordFile.h"

namespace {

constexpr int AttemptsPerWord = 5;
constexpr double PauseAfterWord = 2.0;
constexpr double SoundAllowancePerAttempt = 1.25;
constexpr double SecondsPerDay = 86400.0;

// The nearest whole number, halves to even, kept within 16 bits.
std::int16_t NearestInt16(double value) {
    const double rounded = std::nearbyint(value);
    return static_cast<std::int16_t>(std::clamp(
        rounded, double(std::numeric_limits<std::int16_t>::min()),
        double(std::numeric_limits<std::int16_t>::max())));
}

// Seconds from a whole-second start to now, both times of day: a clock
// that crossed midnight still counts the real time.
double SecondsSince(std::int32_t start, double now) {
    double elapsed = now - start;
    if (elapsed < 0) {
        elapsed += SecondsPerDay;
    }
    return elapsed;
}

std::string Text(std::string_view utf8) { return Cp1252::FromUtf8(utf8).value_or(std::string()); }

}  // namespace

GameWindow::GameWindow(GameWindowState& state, GameValues& values, SettingsState& settings,
                       Platform& platform, GameWindowHost& host)
    : state(state), values(values), settings(settings), platform(platform), host(host) {}

bool GameWindow::FastGame() const { return values.GameKind != FaultlessGameKind; }

bool GameWindow::Show() {
    if (state.Loaded) {
        state.Visible = true;
        return true;
    }
    platform.SetBusyPointer(true);
    // A window opened again starts from its design.
    const std::uint32_t game = state.GameNumber + 1;
    state = GameWindowState{};
    state.GameNumber = game;
    state.Loaded = true;

    if (settings.SoundOff == 0) {
        state.SoundsTicked = true;
    } else if (settings.SoundOff == -1) {
        state.SoundsTicked = false;
    }
    if (settings.ScreenColour != 0) {
        state.Background = settings.ScreenColour;
    }
    if (settings.TextBackColour != 0) {
        for (auto& label : state.Labels) {
            label.Back = settings.ScreenColour;
            label.Fore = settings.TextColour;
        }
    }
    values.WordsFound = 0;
    values.WordsProposed = 0;
    values.TimePenalty = 0;
    state.KnownLetters = "*****";
    SetCounter(GameLabel::Label10, 0);
    SetCounter(GameLabel::Label9, 0);
    SetCounter(GameLabel::Label11, 0, " s");
    ClearGrid();
    state.CurrentRow = 1;

    if (!DrawSecretWord(values, platform)) {
        Unload();
        platform.SetBusyPointer(false);
        return false;
    }
    PrefillRow(1);

    const bool fast = FastGame();
    for (GameLabel label : {GameLabel::Label6, GameLabel::Label8, GameLabel::Label9,
                            GameLabel::Label11}) {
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

void GameWindow::ReturnToMenu() {
    if (!state.Loaded) {
        return;
    }
    state.Visible = false;
    host.ShowMainWindow();
    Unload();
}

void GameWindow::CloseAfterScoreSheet() { Unload(); }

void GameWindow::Unload() {
    state.Loaded = false;
    state.Visible = false;
    state.FlowRunning = false;
    ++state.GameNumber;
}

void GameWindow::Quit() { host.QuitProgram(); }

void GameWindow::ToggleSounds() {
    settings.SoundOff = state.SoundsTicked ? -1 : 0;
    state.SoundsTicked = !state.SoundsTicked;
}

void GameWindow::OpenColours() { host.OpenColourWindow(); }

void GameWindow::ClearEntry() {
    if (state.FlowRunning) {
        return;
    }
    state.Text1.fill(std::string());
    SetFocus(0);
}

void GameWindow::SetFocus(int box) { EntryFocused(box); }

void GameWindow::EntryFocused(int box) {
    state.FocusedBox = state.Text1[0].empty() ? 0 : box;
}

void GameWindow::EntryChanged(int box, std::string_view typed) {
    if (state.FlowRunning || !state.Loaded || box < 0 || box > 4) {
        return;
    }
    std::string letter;
    if (!typed.empty()) {
        // The first character only, and only if the word file can hold it.
        std::size_t length = 1;
        while (length < typed.size() && (static_cast<unsigned char>(typed[length]) & 0xC0) == 0x80) {
            ++length;
        }
        auto converted = Cp1252::FromUtf8(typed.substr(0, length));
        if (!converted || converted->size() != 1 || static_cast<unsigned char>((*converted)[0]) < 0x20) {
            return;
        }
        letter = *converted;
    }
    if (letter.empty() && state.Text1[box].empty()) {
        return;  // nothing changed
    }
    state.Text1[box] = Cp1252::ToCapitals(letter);
    if (box < 4) {
        SetFocus(box + 1);
    } else {
        SubmitProposal();
    }
}

void GameWindow::EntryKeyDown(int box, EntryKey key) {
    if (state.FlowRunning || !state.Loaded || box < 0 || box > 4) {
        return;
    }
    if (key == EntryKey::Backspace && box > 0) {
        state.Text1[box - 1].clear();
        state.Text1[box].clear();
        SetFocus(box - 1);
        return;
    }
    // Backspace in the first box, and Delete, erase the box's own letter.
    EntryChanged(box, {});
}

void GameWindow::ClearGrid() {
    for (auto& row : state.Cells) {
        for (auto& cell : row) {
            cell.Caption.clear();
            cell.Mark.reset();
            cell.Revealed = false;
            if (settings.TextBackColour != 0) {
                cell.Back = settings.TextBackColour;
                cell.Fore = settings.TextColour;
            } else {
                cell.Back = White;
            }
        }
    }
    state.Text1.fill(std::string());
}

void GameWindow::PrefillRow(int row) {
    auto& cells = state.Cells[row - 1];
    const std::string& word = values.SecretWord;
    if (word.size() < 5) {
        return;
    }
    cells[0].Caption = word.substr(0, 1);
    if (FastGame()) {
        cells[3].Caption = word.substr(3, 1);
    }
    if (row >= 2) {
        for (int p = 0; p < 5; ++p) {
            if (state.KnownLetters[p] != '*') {
                cells[p].Caption = state.KnownLetters.substr(p, 1);
            }
        }
    }
}

void GameWindow::SetCounter(GameLabel label, int value, std::string_view suffix) {
    state.Label(label).Caption = std::to_string(value) + std::string(suffix);
}

void GameWindow::SubmitProposal() {
    const std::uint32_t game = state.GameNumber;
    state.FlowRunning = true;
    SetFocus(0);
    ProposalMarking(state, settings, platform).MarkProposal(values.SecretWord);

    std::string proposal;
    for (auto& box : state.Text1) {
        proposal += box;
        box.clear();
    }
    state.FocusedBox = 0;

    if (proposal == values.SecretWord) {
        if (!WordFound()) {
            return;
        }
        state.CurrentRow = 1;
    } else if (state.CurrentRow == AttemptsPerWord) {
        if (!WordMissed()) {
            return;
        }
        state.CurrentRow = 1;
    } else {
        ++state.CurrentRow;
    }
    PrefillRow(state.CurrentRow);
    if (!GameGone(game)) {
        state.FlowRunning = false;
    }
}

bool GameWindow::WordFound() {
    const std::uint32_t game = state.GameNumber;
    state.KnownLetters = "*****";
    platform.Pause(PauseAfterWord);
    if (GameGone(game)) {
        return false;
    }
    ++values.WordsFound;
    SetCounter(GameLabel::Label10, values.WordsFound);
    platform.Refresh();

    values.TimePenalty = NearestInt16(values.TimePenalty +
                                      SecondsSince(values.WordStartTime, platform.TimeOfDay()));
    if (settings.SoundOff == 0) {
        values.TimePenalty =
            NearestInt16(values.TimePenalty - state.CurrentRow * SoundAllowancePerAttempt);
    }
    SetCounter(GameLabel::Label11, values.TimePenalty, " s");
    LabelState& penalty = state.Label(GameLabel::Label11);
    if (values.TimePenalty < 0) {
        penalty.Fore = Green;
    } else if (values.TimePenalty > 0) {
        penalty.Fore = Black;
    }
    if (settings.TextColour != 0) {
        penalty.Fore = settings.TextColour;
    }

    if (!DrawNextWord(values.WordsFound == values.WordsToFind)) {
        return false;
    }
    ++values.WordsProposed;
    SetCounter(GameLabel::Label9, values.WordsProposed);
    if (values.WordsFound == values.WordsToFind) {
        EndFastGame();
        return true;
    }
    ClearGrid();
    RestartWordClock();
    return true;
}

bool GameWindow::WordMissed() {
    const std::uint32_t game = state.GameNumber;
    state.KnownLetters = "*****";
    // Each cell moves up with its look but the text colour.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            CellState& cell = state.Cells[r][c];
            const Colour fore = cell.Fore;
            cell = state.Cells[r + 1][c];
            cell.Fore = fore;
        }
    }
    for (int c = 0; c < 5; ++c) {
        CellState& cell = state.Cells[4][c];
        cell.Caption = values.SecretWord.substr(c, 1);
        cell.Mark.reset();
        cell.Revealed = true;
    }
    platform.Refresh();
    platform.Pause(PauseAfterWord);
    if (GameGone(game)) {
        return false;
    }
    if (!DrawNextWord(!FastGame())) {
        return false;
    }
    ++values.WordsProposed;
    SetCounter(GameLabel::Label9, values.WordsProposed);
    if (!FastGame()) {
        EndFaultlessGame();
        return true;
    }
    ClearGrid();
    return true;
}

// The next word is drawn even when the game is about to end; when the list
// has no word left, a game that goes on is left for the main window, while
// one that ends still reaches its score sheet.
bool GameWindow::DrawNextWord(bool gameEnding) {
    if (DrawSecretWord(values, platform) || gameEnding) {
        return true;
    }
    ReturnToMenu();
    return false;
}

void GameWindow::EndFastGame() {
    state.Visible = false;
    host.ShowFastScoreSheet();
}

void GameWindow::EndFaultlessGame() {
    state.Visible = false;
    host.ShowFaultlessScoreSheet();
}

void GameWindow::RestartWordClock() {
    values.WordStartTime = static_cast<std::int32_t>(std::nearbyint(platform.TimeOfDay()));
}
