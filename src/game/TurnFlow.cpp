/*
 * Carries a complete proposal through its marking, the decision between next row, found word and
 * missed word, and the preparation of the row that follows. SubmitProposal records the result,
 * then hands a found or missed word to WordFound or WordMissed, which pause, raise the counters
 * and draw the next word. The state can change hands during a pause, so these methods note
 * GameNumber first and stop with GameGone when it no longer matches or the table is no longer
 * loaded. GameGone also comes back when no word is left for a game that goes on.
 */
#include "game/TurnFlow.h"

#include <string>

#include "base/Platform.h"
#include "game/LetterFolding.h"
#include "game/ProposalMarking.h"
#include "scores/Scores.h"
#include "wordlist/WordFile.h"

namespace {

constexpr int AttemptsPerWord = 5;
constexpr double PauseAfterWord = 2.0;

}  // namespace

TurnFlow::TurnFlow(GameTableState& state, GameValues& values, const SettingsState& settings,
                   Platform& platform, GameTableHost& host, GameLoad& load)
    : state(state),
      values(values),
      settings(settings),
      platform(platform),
      host(host),
      load(load) {}

ProposalOutcome TurnFlow::SubmitProposal() {
    const std::uint32_t game = state.GameNumber;
    state.FlowRunning = true;
    state.FocusedBox = 0;
    state.LastResult.reset();  // the previous one is not told again
    ProposalResult result;
    // Taken with the marks before the loop below empties the boxes.
    result.Letters = state.Text1;
    result.Marks = ProposalMarking(state, settings, platform).MarkProposal(values.SecretWord).Marks;
    result.Attempt = state.CurrentRow;
    result.Word = values.SecretWord;

    std::string proposal;
    for (auto& box : state.Text1) {
        proposal += box;
        box.clear();
    }

    // Tested before the row count, so a right proposal on row 5 is a found word, not a missed one.
    if (LetterFolding::SameLetters(proposal, values.SecretWord)) {
        result.Outcome = ProposalOutcome::WordFound;
        // The counts run ahead of `values`, which are raised only after the pause: with 3 found of
        // 4 proposed, the result says 4 of 5 while `values` still holds 3 and 4.
        result.WordsFound = values.WordsFound + 1;
        result.WordsProposed = values.WordsProposed + 1;
    } else if (state.CurrentRow == AttemptsPerWord) {
        result.Outcome = ProposalOutcome::WordMissed;
        result.WordsFound = values.WordsFound;
        result.WordsProposed = values.WordsProposed + 1;
    }
    state.LastResult = result;

    ProposalOutcome outcome = result.Outcome;
    if (outcome == ProposalOutcome::WordFound) {
        outcome = WordFound();
    } else if (outcome == ProposalOutcome::WordMissed) {
        outcome = WordMissed();
    }
    // CurrentRow and FlowRunning are left alone here, since the state may already belong to
    // another game.
    if (outcome == ProposalOutcome::GameGone) {
        return outcome;
    }
    if (outcome == ProposalOutcome::NextRow) {
        ++state.CurrentRow;
    } else {
        state.CurrentRow = 1;
    }
    load.PrefillRow(state.CurrentRow);
    // Checked again after the prefill, so that the flag is cleared only for the game that set it.
    if (!GameGone(game)) {
        state.FlowRunning = false;
    }
    return outcome;
}

ProposalOutcome TurnFlow::WordFound() {
    const std::uint32_t game = state.GameNumber;
    state.KnownLetters = "*****";
    platform.Pause(PauseAfterWord);
    if (GameGone(game)) {
        return ProposalOutcome::GameGone;
    }
    ++values.WordsFound;
    SetCounter(state, GameLabel::Label10, values.WordsFound);
    platform.Refresh();

    values.TimePenalty =
        AddWordTime(values.TimePenalty, values.WordStartTime, platform.TimeOfDay());
    if (settings.SoundOff == 0) {
        // CurrentRow is still the row of the found word: SubmitProposal goes back to row 1 only
        // after this method returns.
        values.TimePenalty = SubtractSoundAllowance(values.TimePenalty, state.CurrentRow);
    }
    SetCounter(state, GameLabel::Label11, values.TimePenalty, " s");
    LabelState& penalty = state.Label(GameLabel::Label11);
    // A penalty of exactly 0 keeps the label's present colour, unless the player's text colour
    // below replaces it.
    if (values.TimePenalty < 0) {
        penalty.Fore = Green;
    } else if (values.TimePenalty > 0) {
        penalty.Fore = Black;
    }
    if (settings.TextColour != 0) {
        penalty.Fore = settings.TextColour;
    }

    // WordsFound is already raised, so the comparison tells whether this word was the last one to
    // find.
    if (!DrawNextWord(values.WordsFound == values.WordsToFind)) {
        return ProposalOutcome::GameGone;
    }
    ++values.WordsProposed;
    SetCounter(state, GameLabel::Label9, values.WordsProposed);
    if (values.WordsFound == values.WordsToFind) {
        EndFastGame();
        return ProposalOutcome::WordFound;
    }
    load.ClearGrid();
    RestartWordClock();
    return ProposalOutcome::WordFound;
}

ProposalOutcome TurnFlow::WordMissed() {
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
        // One byte goes in each cell. A word of four bytes leaves the last cell empty; with a
        // shorter one substr throws.
        cell.Caption = values.SecretWord.substr(c, 1);
        cell.Mark.reset();
        cell.Revealed = true;
    }
    platform.Refresh();
    platform.Pause(PauseAfterWord);
    if (GameGone(game)) {
        return ProposalOutcome::GameGone;
    }
    // Outside a fast game the first missed word ends the game, so an empty list does not matter
    // there.
    if (!DrawNextWord(!load.FastGame())) {
        return ProposalOutcome::GameGone;
    }
    ++values.WordsProposed;
    SetCounter(state, GameLabel::Label9, values.WordsProposed);
    if (!load.FastGame()) {
        EndFaultlessGame();
        return ProposalOutcome::WordMissed;
    }
    load.ClearGrid();
    return ProposalOutcome::WordMissed;
}

// The next word is drawn even when the game is about to end; when the list
// has no word left, a game that goes on is left for the main window, while
// one that ends still reaches its score sheet.
bool TurnFlow::DrawNextWord(bool gameEnding) {
    // DrawWord stands first so that it runs even when the game is ending; with the operands
    // swapped, the draw would be skipped.
    if (load.DrawWord() || gameEnding) {
        return true;
    }
    load.ReturnToMenu();
    return false;
}

void TurnFlow::EndFastGame() {
    state.Visible = false;
    host.ShowFastScoreSheet();
}

void TurnFlow::EndFaultlessGame() {
    state.Visible = false;
    host.ShowFaultlessScoreSheet();
}

void TurnFlow::RestartWordClock() {
    values.WordStartTime = StartWordClock(platform);
}
