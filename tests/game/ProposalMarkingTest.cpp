#include <gtest/gtest.h>

#include "game/ProposalMarking.h"
#include "support/CellMarks.h"
#include "support/FakePlatform.h"

namespace {

struct MarkingCase {
    const char* secret;
    const char* proposal;  // '.' stands for an empty box
    const char* marks;     // W well placed, P present, A absent
};

std::array<std::string, 5> Boxes(const char* proposal) {
    std::array<std::string, 5> boxes;
    for (int c = 0; c < 5; ++c) {
        boxes[c] = proposal[c] == '.' ? "" : std::string(1, proposal[c]);
    }
    return boxes;
}

std::string Letters(const std::array<Mark, 5>& marks) {
    std::string letters;
    for (Mark mark : marks) {
        CellState cell;
        cell.Mark = mark;
        letters += MarkLetter(cell);
    }
    return letters;
}

// Marks the proposal in row 2 and returns the row's marks.
std::string MarkRow(const MarkingCase& test, FakePlatform& platform, GameTableState& window) {
    SettingsState settings;
    window.CurrentRow = 2;
    window.Text1 = Boxes(test.proposal);
    ProposalMarking(window, settings, platform).MarkProposal(test.secret);
    std::string marks;
    for (const CellState& cell : window.Cells[1]) {
        marks += MarkLetter(cell);
    }
    return marks;
}

}  // namespace

TEST(ProposalMarking, MarksEachLetterByTheRule) {
    const MarkingCase cases[] = {
        {"ARBRE", "ARBRE", "WWWWW"},
        {"ARBRE", "RARES", "PPAPA"},
        {"ARBRE", "ERRER", "PWAAA"},
        {"TERRE", "RRRRR", "AAWWA"},
        {"SALLE", "ALLEE", "PPWAW"},
        {"SALLE", "LILAS", "PAWPP"},
        // A letter the word holds twice, proposed once elsewhere: one present.
        {"ARBRE", "RXXXX", "PAAAA"},
        // Once R is marked, a later R is refused even if the word has another.
        {"ARBRE", "RXXXR", "PAAAA"},
        {"ABCDE", "EDCBA", "PPWPP"},
        {"ABCDE", "FGHIJ", "AAAAA"},
        // Empty boxes match nothing, not even each other.
        {"ABCDE", "A.C.E", "WAWAW"},
        {"ABCDE", ".....", "AAAAA"},
        // Letters are compared by their plain capitals: an E is the word's É.
        {"PORT\xC9", "PORTE", "WWWWW"},
        {"\xC9L\xC8VE", "EEEEE", "WAWAW"},
        {"\xC9L\xC8VE", "VELLE", "PPPAW"},
        // A character of the word that is no letter matches nothing.
        {"AB1DE", "AB.DE", "WWAWW"},
    };
    for (const MarkingCase& test : cases) {
        SCOPED_TRACE(std::string(test.secret) + " / " + test.proposal);
        const ProposalMarks marks = MarkLetters(Boxes(test.proposal), test.secret);
        EXPECT_EQ(Letters(marks.Marks), test.marks);
        std::string found;
        for (int k = 0; k < 5; ++k) {
            found += test.marks[k] == 'W' ? test.secret[k] : '*';  // as the word holds it
        }
        EXPECT_EQ(marks.Found, found);

        FakePlatform platform;
        GameTableState window;
        EXPECT_EQ(MarkRow(test, platform, window), test.marks) << "the row shows the marks";
    }
}

TEST(ProposalMarking, CopiesTheProposalAndPlaysOneSoundPerMark) {
    FakePlatform platform;
    GameTableState window;
    MarkRow({"SALLE", "LIL.S", ""}, platform, window);
    EXPECT_EQ(window.Cells[1][0].Caption, "L");
    EXPECT_EQ(window.Cells[1][3].Caption, "");
    EXPECT_EQ(platform.Sounds, (std::vector<std::string>{"jaune.son", "rien.son", "rouge.son",
                                                         "rien.son", "jaune.son"}));
}

// The player sees the row revealed letter by letter: each repaint shows the
// marks made so far, and each sound follows the repaint of its mark.
TEST(ProposalMarking, RepaintsEachMarkBeforeItsSound) {
    struct StepPlatform : FakePlatform {
        const GameTableState* window = nullptr;
        std::vector<std::string> Steps;
        void Refresh() override {
            std::string row;
            for (const CellState& cell : window->Cells[1]) {
                row += cell.Caption.empty() ? "." : cell.Caption;
                row += MarkLetter(cell);
            }
            Steps.push_back(row);
        }
        void PlaySoundSync(const std::string& fileName) override { Steps.push_back(fileName); }
    };
    StepPlatform platform;
    GameTableState window;
    platform.window = &window;
    MarkRow({"SALLE", "LIL.S", ""}, platform, window);
    EXPECT_EQ(platform.Steps, (std::vector<std::string>{
                                  "L.I.L...S.",
                                  "LPI.L...S.",
                                  "jaune.son",
                                  "rien.son",
                                  "LPIAL...S.",
                                  "LPIALW..S.",
                                  "rouge.son",
                                  "rien.son",
                                  "LPIALW.AS.",
                                  "LPIALW.ASP",
                                  "jaune.son",
                              }));
}

TEST(ProposalMarking, KeepsTheWellPlacedLettersForLaterRows) {
    FakePlatform platform;
    GameTableState window;
    MarkRow({"ARBRE", "ERRER", "PWAAA"}, platform, window);
    EXPECT_EQ(window.KnownLetters, "*R***");
    MarkRow({"ARBRE", "AXXXE", "WAAAW"}, platform, window);
    EXPECT_EQ(window.KnownLetters, "AR**E");
}

TEST(ProposalMarking, PlaysNothingWithSoundsOff) {
    FakePlatform platform;
    GameTableState window;
    SettingsState settings;
    settings.SoundOff = -1;
    window.Text1 = {"A", "R", "B", "R", "E"};
    ProposalMarking(window, settings, platform).MarkProposal("ARBRE");
    EXPECT_TRUE(platform.Sounds.empty());
    EXPECT_TRUE(platform.Pauses.empty());
}
