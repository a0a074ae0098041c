#include "game/ProposalMarking.h"

#include "base/Platform.h"
#include "game/LetterFolding.h"

namespace {

// MarkedLetters holds a letter for every mark made so far in the proposal
// except absences: the proposal's letter for a well-placed mark, the word's
// matching letter for a present one.
bool LetterAlreadyMarked(const std::string& markedLetters, char letter) {
    return markedLetters.find(letter) != std::string::npos;
}

// A character as it is compared; '\0', which matches nothing, for an empty
// box.
char Plain(std::string_view text, int k) {
    if (k >= int(text.size())) {
        return '\0';
    }
    return LetterFolding::MatchedAs(text[k]);
}

}  // namespace

ProposalMarks MarkLetters(const std::array<std::string, 5>& proposal, std::string_view secretWord) {
    auto guess = [&proposal](int k) { return Plain(proposal[k], 0); };
    auto secret = [&secretWord](int k) { return Plain(secretWord, k); };

    ProposalMarks result;
    std::string markedLetters;
    for (int k = 0; k < 5; ++k) {
        const char g = guess(k);
        if (g != '\0' && g == secret(k)) {
            result.Marks[k] = Mark::WellPlaced;
            result.Found[k] = secretWord[k];  // as the word is stored
            markedLetters += g;
            continue;
        }
        result.Marks[k] = Mark::Absent;
        for (int j = 0; j < 5; ++j) {
            const char s = secret(j);
            if (g != '\0' && s == g && !LetterAlreadyMarked(markedLetters, s) && guess(j) != s) {
                result.Marks[k] = Mark::Present;
                markedLetters += s;
                break;
            }
        }
    }
    return result;
}

ProposalMarking::ProposalMarking(GameTableState& state, const SettingsState& settings,
                                 Platform& platform)
    : state(state), settings(settings), platform(platform) {}

ProposalMarks ProposalMarking::MarkProposal(std::string_view secretWord) {
    auto& row = state.Cells[state.CurrentRow - 1];
    for (int c = 0; c < 5; ++c) {
        row[c].Caption = state.Text1[c];
    }
    platform.Refresh();

    const ProposalMarks marks = MarkLetters(state.Text1, secretWord);
    for (int k = 0; k < 5; ++k) {
        switch (marks.Marks[k]) {
            case Mark::WellPlaced:
                MarkWellPlaced(k);
                state.KnownLetters[k] = marks.Found[k];
                break;
            case Mark::Present:
                MarkPresent(k);
                break;
            case Mark::Absent:
                MarkAbsent(k);
                platform.Refresh();
                break;
        }
    }
    return marks;
}

void ProposalMarking::MarkWellPlaced(int cell) {
    Cell(cell).Mark = Mark::WellPlaced;
    platform.Refresh();
    PlayMarkSound("rouge.son");
}

void ProposalMarking::MarkPresent(int cell) {
    Cell(cell).Mark = Mark::Present;
    platform.Refresh();
    PlayMarkSound("jaune.son");
}

// The cell keeps its colour; only its mark is noted.
void ProposalMarking::MarkAbsent(int cell) {
    Cell(cell).Mark = Mark::Absent;
    PlayMarkSound("rien.son");
}

void ProposalMarking::PlayMarkSound(const std::string& fileName) {
    if (settings.SoundOff != -1) {
        platform.PlaySoundSync(fileName);
    }
}

CellState& ProposalMarking::Cell(int cell) {
    return state.Cells[state.CurrentRow - 1][cell];
}
