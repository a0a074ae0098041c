// Leaving a game at any moment, through the program's own code: "&Retour au
// Menu" (the close box does the same) and "&Quitter" at every step of a word
// (each letter of each attempt, both pauses, the last word's pause) leave the
// program consistent: no game goes on hidden, the main window is back (or the
// program has ended), and no file is written.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ProgramDriving.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsText.h"
#include "support/FakePlatform.h"
#include "support/TempFolder.h"
#include "wordlist/WordFile.h"

namespace {

// The draw always takes the first record: every word is ARBRE.
const std::vector<std::string> Words = {"ARBRE", "SALLE", "TERRE"};
const std::string Secret = "ARBRE";
const std::string Wrong = "AIMER";

enum class Leave { ReturnToMenu, Quit };

// Where in a game the player leaves.
struct Moment {
    std::string Name;
    GameMode Mode = GameMode::Fast;
    int WordsBefore = 0;     // words found before the word left
    int AttemptsBefore = 0;  // wrong attempts of that word before the moment
    int Letters = 0;         // letters of the next attempt typed before leaving
    // Leaving inside the pause that this attempt brings (found or missed),
    // rather than while typing it.
    enum { WhileTyping, PauseAfterFound, PauseAfterMissed } When = WhileTyping;
    bool StartsAnotherGame = false;  // the player starts a game during the pause
};

struct LeavingCase {
    Moment At;
    Leave How;
};

std::ostream& operator<<(std::ostream& out, const LeavingCase& test) {
    return out << test.At.Name << (test.How == Leave::Quit ? "Quit" : "Menu");
}

class Leaving : public ::testing::TestWithParam<LeavingCase> {
protected:
    void SetUp() override {
        TempFolder::Write(WordFileName, WordFileBytes(Words));
        TempFolder::Write(SettingsFileName, QuietSettingsText());
        wordsBefore = TempFolder::Read(WordFileName);
        settingsBefore = TempFolder::Read(SettingsFileName);
        program.Start();
    }

    void DoLeave(Leave how) {
        if (how == Leave::Quit) {
            program.GameRules().Quit();
        } else {
            program.GameRules().ReturnToMenu();
        }
    }

    // Plays up to the moment and leaves there; gives how many draws had been
    // made when the player left.
    void PlayUntilLeaving(const LeavingCase& test) {
        const Moment& at = test.At;
        program.StartGame(at.Mode);
        ASSERT_TRUE(program.Game().Loaded);
        for (int word = 0; word < at.WordsBefore; ++word) {
            TypeWord(program, Secret);
        }
        for (int attempt = 0; attempt < at.AttemptsBefore; ++attempt) {
            TypeWord(program, Wrong);
        }
        if (at.When == Moment::WhileTyping) {
            TypeWord(program, Secret.substr(0, std::size_t(at.Letters)));
            drawsAtLeaving = platform.RandomCounts.size();
            DoLeave(test.How);
            return;
        }
        platform.DuringPause = [this, &test] {
            drawsAtLeaving = platform.RandomCounts.size();
            foundAtLeaving = program.Values().WordsFound;
            DoLeave(test.How);
            if (test.At.StartsAnotherGame) {
                program.StartGame(GameMode::Fast);
                drawsAtLeaving = platform.RandomCounts.size();
                foundAtLeaving = program.Values().WordsFound;
            }
        };
        TypeWord(program, at.When == Moment::PauseAfterFound ? Secret : Wrong);
        EXPECT_EQ(platform.Pauses.size(), std::size_t(at.WordsBefore + 1))
            << "the pause of the moment came";
        EXPECT_EQ(program.Values().WordsFound, foundAtLeaving)
            << "the game went on after the pause";
    }

    void ExpectNothingWritten() {
        EXPECT_EQ(TempFolder::Read(WordFileName), wordsBefore);
        EXPECT_EQ(TempFolder::Read(SettingsFileName), settingsBefore);
        EXPECT_TRUE(platform.Inputs.empty()) << "a record was asked for";
        EXPECT_TRUE(platform.Messages.empty());
        EXPECT_EQ(platform.BusyDepth, 0);
    }

    void ExpectNoSheet() {
        EXPECT_FALSE(program.FastSheetWindow().Visible);
        EXPECT_FALSE(program.FaultlessSheetWindow().Visible);
    }

    // A fresh game of its own, as if none had been left.
    void ExpectFreshGame() {
        const GameTableState& game = program.Game();
        EXPECT_TRUE(game.Loaded && game.Visible);
        EXPECT_FALSE(game.FlowRunning);
        EXPECT_FALSE(program.Main().Visible);
        EXPECT_EQ(program.Values().WordsFound, 0);
        EXPECT_EQ(program.Values().WordsProposed, 0);
        EXPECT_EQ(program.Values().TimePenalty, 0);
        EXPECT_EQ(game.CurrentRow, 1);
        EXPECT_EQ(game.KnownLetters, "*****");
        EXPECT_EQ(game.Cells[0][0].Caption, "A");
        EXPECT_EQ(game.Cells[0][1].Caption, "");
        EXPECT_EQ(game.Cells[1][0].Caption, "");
        EXPECT_EQ(game.Text1, (std::array<std::string, 5>{}));
        // And it plays: the word found is counted once.
        TypeWord(program, Secret);
        EXPECT_EQ(program.Values().WordsFound, 1);
        EXPECT_EQ(program.Values().WordsProposed, 1);
        EXPECT_EQ(game.CurrentRow, 1);
    }

    TempFolder folder;
    FakePlatform platform;
    Program program{platform};
    std::string wordsBefore;
    std::string settingsBefore;
    std::size_t drawsAtLeaving = 0;
    int foundAtLeaving = 0;
};

TEST_P(Leaving, LeavesTheProgramConsistent) {
    const LeavingCase& test = GetParam();
    PlayUntilLeaving(test);
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_EQ(platform.RandomCounts.size(), drawsAtLeaving) << "a word was drawn after leaving";
    ExpectNothingWritten();
    ExpectNoSheet();
    if (test.How == Leave::Quit) {
        EXPECT_TRUE(program.Ended());
        EXPECT_TRUE(platform.Ended);
        EXPECT_FALSE(program.Main().Visible);
        EXPECT_FALSE(program.Game().Loaded || program.Game().Visible);
        return;
    }
    EXPECT_FALSE(program.Ended());
    if (test.At.StartsAnotherGame) {
        ExpectFreshGame();
        return;
    }
    EXPECT_TRUE(program.Main().Visible);
    EXPECT_FALSE(program.Game().Loaded || program.Game().Visible);
    // The window left takes no more letters: no game runs on hidden.
    const std::size_t soundsBefore = platform.Sounds.size();
    const std::array<std::string, 5> boxesLeft = program.Game().Text1;
    program.GameRules().EntryFocused(0);
    TypeWord(program, Secret);
    EXPECT_EQ(platform.Sounds.size(), soundsBefore);
    EXPECT_EQ(program.Game().Text1, boxesLeft);
    ExpectNoSheet();
    program.StartGame(test.At.Mode);
    ExpectFreshGame();
}

std::vector<LeavingCase> AllMoments() {
    std::vector<Moment> moments;
    for (int attempt = 0; attempt < 5; ++attempt) {
        for (int letters = 0; letters < 5; ++letters) {
            moments.push_back({.Name = "TypingAttempt" + std::to_string(attempt + 1) + "Letter" +
                                       std::to_string(letters),
                               .AttemptsBefore = attempt,
                               .Letters = letters});
        }
    }
    moments.push_back({.Name = "TypingTheLastWordOfAFastGame", .WordsBefore = 9, .Letters = 4});
    moments.push_back({.Name = "TypingInAFaultlessGame",
                       .Mode = GameMode::Faultless,
                       .WordsBefore = 3,
                       .AttemptsBefore = 4,
                       .Letters = 2});
    moments.push_back({.Name = "PauseAfterAFoundWord", .When = Moment::PauseAfterFound});
    moments.push_back({.Name = "PauseAfterTheLastWordOfAFastGame",
                       .WordsBefore = 9,
                       .When = Moment::PauseAfterFound});
    moments.push_back({.Name = "PauseAfterAMissedWordOfAFastGame",
                       .WordsBefore = 2,
                       .AttemptsBefore = 4,
                       .When = Moment::PauseAfterMissed});
    moments.push_back({.Name = "PauseAfterTheMissedWordEndingAFaultlessGame",
                       .Mode = GameMode::Faultless,
                       .WordsBefore = 2,
                       .AttemptsBefore = 4,
                       .When = Moment::PauseAfterMissed});
    moments.push_back({.Name = "PauseAfterAFoundWordThenANewGame",
                       .WordsBefore = 1,
                       .When = Moment::PauseAfterFound,
                       .StartsAnotherGame = true});
    moments.push_back({.Name = "PauseAfterAMissedWordThenANewGame",
                       .Mode = GameMode::Faultless,
                       .AttemptsBefore = 4,
                       .When = Moment::PauseAfterMissed,
                       .StartsAnotherGame = true});
    std::vector<LeavingCase> cases;
    for (const Moment& moment : moments) {
        for (Leave how : {Leave::ReturnToMenu, Leave::Quit}) {
            if (!(moment.StartsAnotherGame && how == Leave::Quit)) {
                cases.push_back({moment, how});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryStep, Leaving, ::testing::ValuesIn(AllMoments()),
                         [](const ::testing::TestParamInfo<LeavingCase>& info) {
                             return info.param.At.Name +
                                    (info.param.How == Leave::Quit ? "Quit" : "Menu");
                         });

// A program started on the test words with the sounds off and no record.
struct StartedQuietly {
    StartedQuietly() {
        TempFolder::Write(WordFileName, WordFileBytes(Words));
        TempFolder::Write(SettingsFileName, QuietSettingsText());
        Game.Start();
    }
    TempFolder Folder;
    FakePlatform Platform;
    Program Game{Platform};
};

// The record's name box closed with its cancel button: the record is kept
// with an empty name, saved, and the sheet leads back to the main window.
TEST(LeavingTheNameBox, CancellingStoresTheRecordWithAnEmptyNameAndSavesIt) {
    StartedQuietly started;
    FakePlatform& platform = started.Platform;
    Program& program = started.Game;
    program.StartGame(GameMode::Faultless);
    for (int word = 0; word < 3; ++word) {
        TypeWord(program, Secret);
    }
    for (int attempt = 0; attempt < 5; ++attempt) {
        TypeWord(program, Wrong);
    }
    ASSERT_EQ(platform.Inputs.size(), 1u);
    EXPECT_TRUE(program.FaultlessSheetWindow().Visible);
    EXPECT_EQ(program.Settings().FaultlessRecords[0].Name, "");
    EXPECT_EQ(program.Settings().FaultlessRecords[0].Score, " 3");
    const SettingsState& s = program.Settings();
    EXPECT_EQ(TempFolder::Read(SettingsFileName),
              FormatSettings(s, s.ScreenColour, s.TextBackColour, s.TextColour));
    program.LeaveScoreSheet(GameMode::Faultless);
    EXPECT_TRUE(program.Main().Visible);
    EXPECT_FALSE(program.Game().Loaded || program.FaultlessSheetWindow().Visible);
}

}  // namespace

namespace {

// Back to the menu during the pause of a found word, a new game started and
// its first word found before the old pause is over: the old game stops
// where it was, the new one counts its word once.
TEST(LeavingDuringAPause, ANewGamePlayedInsideTheOldPauseKeepsItsOwnCounts) {
    StartedQuietly started;
    FakePlatform& platform = started.Platform;
    Program& program = started.Game;
    program.StartGame(GameMode::Fast);
    TypeWord(program, Wrong);
    platform.DuringPause = [&] {
        program.GameRules().ReturnToMenu();
        program.StartGame(GameMode::Faultless);
        TypeWord(program, Wrong);
        TypeWord(program, Secret);  // a pause of its own, inside the old one
    };
    TypeWord(program, Secret);
    EXPECT_EQ(platform.Pauses.size(), 2u);
    EXPECT_EQ(program.Values().GameKind, GameMode::Faultless);
    EXPECT_EQ(program.Values().WordsFound, 1);
    EXPECT_EQ(program.Values().WordsProposed, 1);
    EXPECT_EQ(program.Game().CurrentRow, 1);
    EXPECT_FALSE(program.Game().FlowRunning);
    EXPECT_TRUE(program.Game().Visible);
    EXPECT_EQ(program.Game().Label(GameLabel::Label10).Caption, "1");
    TypeWord(program, Secret);
    EXPECT_EQ(program.Values().WordsFound, 2);
    EXPECT_TRUE(platform.Messages.empty());
}

}  // namespace
