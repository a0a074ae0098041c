#include <gtest/gtest.h>

#include "game/ProposalMarking.h"
#include "support/FakePlatform.h"

namespace {

struct MarkingCase {
    const char* secret;
    const char* proposal;  // '.' stands for an empty box
    const char* marks;     // W well placed, P present, A absent
};

std::string MarkRow(const MarkingCase& test, FakePlatform& platform, GameWindowState& window) {
    SettingsState settings;
    window.CurrentRow = 2;
    for (int c = 0; c < 5; ++c) {
        window.Text1[c] = test.proposal[c] == '.' ? "" : std::string(1, test.proposal[c]);
    }
    ProposalMarking(window, settings, platform).MarkProposal(test.secret);
    std::string marks;
    for (const CellState& cell : window.Cells[1]) {
        marks += cell.Back == Red ? 'W' : cell.Back == Yellow ? 'P' : 'A';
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
    };
    for (const MarkingCase& test : cases) {
        FakePlatform platform;
        GameWindowState window;
        EXPECT_EQ(MarkRow(test, platform, window), test.marks)
            << test.secret << " / " << test.proposal;
        EXPECT_TRUE(window.MarkedLetters.empty());
    }
}

TEST(ProposalMarking, CopiesTheProposalAndPlaysOneSoundPerMark) {
    FakePlatform platform;
    GameWindowState window;
    MarkRow({"SALLE", "LIL.S", ""}, platform, window);
    EXPECT_EQ(window.Cells[1][0].Caption, "L");
    EXPECT_EQ(window.Cells[1][3].Caption, "");
    EXPECT_EQ(platform.Sounds,
              (std::vector<std::string>{"jaune.son", "rien.son", "rouge.son", "rien.son", "jaune.son"}));
    // A repaint before each sound of a mark, after each absence, and after the copy.
    EXPECT_EQ(platform.Refreshes, 6);
}

TEST(ProposalMarking, KeepsTheWellPlacedLettersForLaterRows) {
    FakePlatform platform;
    GameWindowState window;
    MarkRow({"ARBRE", "ERRER", "PWAAA"}, platform, window);
    EXPECT_EQ(window.KnownLetters, "*R***");
    MarkRow({"ARBRE", "AXXXE", "WAAAW"}, platform, window);
    EXPECT_EQ(window.KnownLetters, "AR**E");
}

TEST(ProposalMarking, PlaysNothingWithSoundsOff) {
    FakePlatform platform;
    GameWindowState window;
    SettingsState settings;
    settings.SoundOff = -1;
    window.Text1 = {"A", "R", "B", "R", "E"};
    ProposalMarking(window, settings, platform).MarkProposal("ARBRE");
    EXPECT_TRUE(platform.Sounds.empty());
    EXPECT_TRUE(platform.Pauses.empty());
}
