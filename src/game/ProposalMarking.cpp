#include "game/ProposalMarking.h"

#include "platform/Platform.h"

ProposalMarking::ProposalMarking(GameWindowState& window, const SettingsState& settings,
                                 Platform& platform)
    : window(window), settings(settings), platform(platform) {}

void ProposalMarking::MarkProposal(std::string_view secretWord) {
    auto& row = window.Cells[window.CurrentRow - 1];
    for (int c = 0; c < 5; ++c) {
        row[c].Caption = window.Text1[c];
    }
    platform.Refresh();

    // An empty box is an empty letter, which matches nothing.
    auto guess = [this](int k) { return window.Text1[k].empty() ? '\0' : window.Text1[k][0]; };
    auto secret = [&secretWord](int k) { return k < int(secretWord.size()) ? secretWord[k] : '\0'; };

    window.MarkedLetters.clear();
    for (int k = 0; k < 5; ++k) {
        const char g = guess(k);
        if (g != '\0' && g == secret(k)) {
            MarkWellPlaced(k);
            window.KnownLetters[k] = g;
            window.MarkedLetters += g;
            continue;
        }
        bool present = false;
        for (int j = 0; j < 5 && !present; ++j) {
            const char s = secret(j);
            if (g != '\0' && s == g && !LetterAlreadyMarked(s) && guess(j) != s) {
                MarkPresent(k);
                window.MarkedLetters += s;
                present = true;
            }
        }
        if (!present) {
            MarkAbsent();
            platform.Refresh();
        }
    }
    window.MarkedLetters.clear();
}

bool ProposalMarking::LetterAlreadyMarked(char letter) const {
    return window.MarkedLetters.find(letter) != std::string::npos;
}

void ProposalMarking::MarkWellPlaced(int cell) {
    Cell(cell).Back = Red;
    platform.Refresh();
    PlayMarkSound("rouge.son");
}

void ProposalMarking::MarkPresent(int cell) {
    Cell(cell).Back = Yellow;
    platform.Refresh();
    PlayMarkSound("jaune.son");
}

void ProposalMarking::MarkAbsent() { PlayMarkSound("rien.son"); }

void ProposalMarking::PlayMarkSound(const std::string& fileName) {
    if (settings.SoundOff != -1) {
        platform.PlaySoundSync(fileName);
    }
}

CellState& ProposalMarking::Cell(int cell) { return window.Cells[window.CurrentRow - 1][cell]; }
