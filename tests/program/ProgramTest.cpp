/*
 * Plays the whole program through its public calls, with real word and settings files in a
 * temporary folder and a fake platform in place of dialogs and clock. The usual path is Start,
 * StartGame, words typed through the game's rules until a score sheet opens, then LeaveScoreSheet
 * back to the main window. Settings live in memory from Start on and reach the disk when a record
 * is entered. Answers to prompts are queued before the step that asks for them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/SafeFile.h"
#include "program/Program.h"
#include "settings/SettingsFile.h"
#include "support/FakePlatform.h"
#include "support/FileMessages.h"
#include "support/SettingsFileText.h"
#include "support/TempFolder.h"
#include "support/TypeIntoRules.h"
#include "support/WordFiles.h"
#include "wordlist/WordFile.h"

namespace {

// The program is built before SetUp runs and before a test writes its settings, so the files are
// read from Start on and not by the constructor. The word list holds two words, and XXXXX, typed
// as a wrong guess, is neither of them.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override { WriteWords({"ARBRE", "SALLE"}); }
    // The fourth line is the sound switch, and it is stored inverted: "0" means sounds on, "-1"
    // means sounds off.
    void WriteSettings(const std::string& fourthLine) {
        SettingsLines lines;
        lines.SoundOff = fourthLine;
        WriteSettingsFile(lines);
    }
    void Type(const std::string& word) { TypeIntoRules(program.GameRules(), program.Game(), word); }

    TempFolder folder;
    FakePlatform platform;
    Program program{platform};
};

}  // namespace

TEST_F(ProgramTest, StartsWithoutSettingsFileOnTheMainWindowWithSoundsOn) {
    program.Start();
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text, SettingsReadError);
    EXPECT_TRUE(program.Main().Visible);
    EXPECT_TRUE(program.Main().SoundsTicked);
    EXPECT_EQ(program.Settings().SoundOff, 0);
}

TEST_F(ProgramTest, SoundSwitchFollowsTheFile) {
    WriteSettings("-1");
    program.Start();
    EXPECT_TRUE(platform.Messages.empty());
    EXPECT_FALSE(program.Main().SoundsTicked);
    program.ToggleSounds();
    EXPECT_TRUE(program.Main().SoundsTicked);
    EXPECT_EQ(program.Settings().SoundOff, 0);
}

// "&Sons Actifs" in the game window and "&Sons" in the main window are one
// switch: back in the main window, its tick shows what the game window set.
TEST_F(ProgramTest, TheMainWindowsSoundTickFollowsTheGameWindowsSwitch) {
    WriteSettings("0");
    program.Start();
    program.StartGame(GameMode::Fast);
    program.GameRules().ToggleSounds();
    program.GameRules().ReturnToMenu();
    EXPECT_EQ(program.Settings().SoundOff, -1);
    EXPECT_FALSE(program.Main().SoundsTicked);
    program.ToggleSounds();
    EXPECT_EQ(program.Settings().SoundOff, 0) << "one click turns the sounds on again";

    // Through the score sheet of a game, too.
    program.StartGame(GameMode::Faultless);
    program.GameRules().ToggleSounds();
    // Five wrong guesses use up the attempts, and in this mode one missed word ends the game and
    // opens its sheet.
    for (int attempt = 0; attempt < 5; ++attempt) {
        Type("XXXXX");
    }
    program.LeaveScoreSheet(GameMode::Faultless);
    EXPECT_TRUE(program.Main().Visible);
    EXPECT_FALSE(program.Main().SoundsTicked);
}

// A fast game has a fixed length of 10 words. A faultless game has no such goal, shown by -1, and
// lasts until a word is missed.
TEST_F(ProgramTest, BothModesSetTheGameKindAndWordsToFind) {
    WriteSettings("0");
    program.Start();
    program.StartGame(GameMode::Fast);
    EXPECT_EQ(program.Values().GameKind, GameMode::Fast);
    EXPECT_EQ(program.Values().WordsToFind, 10);
    EXPECT_TRUE(program.Game().Visible);
    EXPECT_FALSE(program.Main().Visible);
    program.GameRules().ReturnToMenu();
    EXPECT_TRUE(program.Main().Visible);
    program.StartGame(GameMode::Faultless);
    EXPECT_EQ(program.Values().GameKind, GameMode::Faultless);
    EXPECT_EQ(program.Values().WordsToFind, -1);
}

TEST_F(ProgramTest, NoWordToDrawKeepsTheMainWindow) {
    // Replaces the two words from SetUp with an empty list. The game must then give its one
    // message without hiding the main window, or the player would be left with no window at all.
    WriteWords({});
    WriteSettings("0");
    program.Start();
    program.StartGame(GameMode::Fast);
    EXPECT_TRUE(program.Main().Visible);
    EXPECT_FALSE(program.Game().Loaded);
    EXPECT_EQ(platform.Messages.size(), 1u);
}

TEST_F(ProgramTest, AFastGameEndsOnItsSheetWithANewRecordSaved) {
    WriteSettings("-1");
    program.Start();
    program.StartGame(GameMode::Fast);
    // Queued ahead, because typing the last word ends the game and asks for the name at once. The
    // record table is empty, so the score enters at the top. The name is typed in UTF-8 but kept
    // and written in Latin-1, where é is the single byte E9.
    platform.InputAnswers.push_back("Zoé");
    for (int word = 0; word < 10; ++word) {
        platform.Now += 3.7;  // 3.7 s a word, the pause included
        // The secret word is read again on each pass, since finding one draws the next.
        Type(program.Values().SecretWord);
    }
    EXPECT_TRUE(program.FastSheetWindow().Visible);
    EXPECT_FALSE(program.Game().Visible);
    EXPECT_FALSE(program.Main().Visible);
    ASSERT_EQ(platform.Inputs.size(), 1u);
    EXPECT_EQ(platform.Inputs[0].Title, "Meilleur score");
    EXPECT_EQ(program.FastSheet().Label4, "400");
    EXPECT_EQ(program.Settings().FastRecords[0].Name, "Zo\xE9");
    const std::string file = TempFolder::Read(SettingsFileName);
    EXPECT_NE(file.find("Zo\xE9\r\n"), std::string::npos);

    program.LeaveScoreSheet(GameMode::Fast);
    EXPECT_TRUE(program.Main().Visible);
    EXPECT_FALSE(program.Game().Loaded);
    EXPECT_FALSE(program.FastSheetWindow().Visible);
}

// The new record is written at once in place of the entry it beat, with the
// colours, the sound switch and the other table as the file held them.
TEST_F(ProgramTest, AFaultlessRecordIsWrittenWithTheRestOfTheFile) {
    // Records holds name and score in pairs, the fast table first and the faultless one after it.
    // Seven words beat Bruno's 5, so the last pair alone is replaced and the empty pair before it
    // stays empty. The comparison covers the whole file, down to the space written before the 7.
    SettingsLines lines{.Screen = " 255",
                        .TextBack = " 65280",
                        .Text = " 16711680",
                        .SoundOff = "-1",
                        .Records = {"Paul", "381.5", "Anne", "9", "", "", "Bruno", "5"}};
    WriteSettingsFile(lines);
    program.Start();
    program.StartGame(GameMode::Faultless);
    platform.InputAnswers.push_back("Zoé");
    for (int word = 0; word < 7; ++word) {
        Type(program.Values().SecretWord);
    }
    for (int attempt = 0; attempt < 5; ++attempt) {
        Type("XXXXX");
    }
    ASSERT_TRUE(program.FaultlessSheetWindow().Visible);
    EXPECT_EQ(program.FaultlessSheet().Label14[1], "Zo\xE9");
    lines.Records = {"Paul", "381.5", "Anne", "9", "", "", "Zo\xE9", " 7"};
    EXPECT_EQ(TempFolder::Read(SettingsFileName), SettingsFileText(lines));
    EXPECT_TRUE(platform.Messages.empty());
}

// A record whose file cannot be written stays in memory and on the sheet.
TEST_F(ProgramTest, AFailedRecordSaveKeepsTheRecord) {
    WriteSettings("-1");
    program.Start();
    program.StartGame(GameMode::Fast);
    // The file is swapped for a directory after Start has read it, so that reading works and the
    // later write is the one step that fails.
    std::filesystem::remove(SettingsFileName);
    std::filesystem::create_directory(SettingsFileName);
    platform.InputAnswers.push_back("Lu");
    for (int word = 0; word < 10; ++word) {
        Type(program.Values().SecretWord);
    }
    ASSERT_TRUE(program.FastSheetWindow().Visible);
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text, SettingsWriteError);
    EXPECT_EQ(program.Settings().FastRecords[0].Name, "Lu");
    EXPECT_EQ(program.FastSheet().Label14[0], "Lu");
}

// No word found gives a score of 0, which does not qualify even for an empty table: no name is
// asked for and the file keeps its bytes.
TEST_F(ProgramTest, AFaultlessGameEndedOnItsFirstWordEntersNothing) {
    WriteSettings("-1");
    const std::string before = TempFolder::Read(SettingsFileName);
    program.Start();
    program.StartGame(GameMode::Faultless);
    for (int attempt = 0; attempt < 5; ++attempt) {
        Type("XXXXX");
    }
    EXPECT_TRUE(program.FaultlessSheetWindow().Visible);
    EXPECT_EQ(program.FaultlessSheet().Label4, "0");
    EXPECT_TRUE(platform.Inputs.empty());
    EXPECT_EQ(TempFolder::Read(SettingsFileName), before);
}

// The sound switch is changed first, so there is something in memory that a write on quitting
// would carry into the file.
TEST_F(ProgramTest, QuitEndsEverythingWithoutWriting) {
    WriteSettings("0");
    const std::string before = TempFolder::Read(SettingsFileName);
    program.Start();
    program.ToggleSounds();
    program.StartGame(GameMode::Fast);
    program.GameRules().Quit();
    EXPECT_TRUE(program.Ended());
    EXPECT_TRUE(platform.Ended);
    EXPECT_FALSE(program.Game().Visible);
    EXPECT_FALSE(program.Main().Visible);
    EXPECT_EQ(TempFolder::Read(SettingsFileName), before);
}

TEST_F(ProgramTest, WordEditorSwitchesTheViewsAndSavesTheList) {
    WriteSettings("0");
    program.Start();
    program.OpenWordEditor();
    EXPECT_TRUE(program.Main().EditingView);
    EXPECT_EQ(program.Editor().Entries(), (std::vector<std::string>{"ARBRE", "SALLE"}));
    program.StartGame(GameMode::Fast);  // unavailable while editing
    EXPECT_FALSE(program.Game().Loaded);

    // Two answers for a single AddWord: "abcd" is turned down and the question comes again, then
    // "terre" is taken and stored in capitals. Both answers must be queued before the call.
    platform.InputAnswers = {"abcd", "terre"};
    program.AddWord();
    EXPECT_EQ(platform.Messages.back().Text, "Mot ajouté !");
    program.SelectWord(0);
    program.RemoveWord();
    program.SaveWords();
    EXPECT_FALSE(program.Main().EditingView);
    // Saving empties the editor's list, so the entries checked next, after reopening, come from
    // the word file.
    EXPECT_TRUE(program.Editor().Entries().empty());
    program.OpenWordEditor();
    EXPECT_EQ(program.Editor().Entries(), (std::vector<std::string>{"SALLE", "TERRE"}));
    program.CancelWords();
    EXPECT_FALSE(program.Main().EditingView);
}

// The word tool imports a list while the editor is open: "Sauver..." asks,
// and "Non" keeps the imported list with the editor open on its own.
TEST_F(ProgramTest, SavingOverAnImportedListAsksAndNoKeepsTheEditorOpen) {
    WriteSettings("0");
    program.Start();
    program.OpenWordEditor();
    const std::string imported = WordFileBytes({"PLUIE", "NEIGE", "VENTS"});
    ASSERT_TRUE(ReplaceFileSafely(WordFileName, imported));
    // The first answer is "Non", the second "Oui". The refusal does not settle the matter for
    // good: the next save asks again, and only then does the editor's list replace the imported
    // one.
    platform.QuestionAnswers = {false, true};
    program.SaveWords();
    ASSERT_EQ(platform.Questions.size(), 1u);
    EXPECT_TRUE(program.Main().EditingView);
    EXPECT_EQ(TempFolder::Read(WordFileName), imported);
    EXPECT_EQ(program.Editor().Entries(), (std::vector<std::string>{"ARBRE", "SALLE"}));
    program.SaveWords();
    EXPECT_EQ(platform.Questions.size(), 2u);
    EXPECT_FALSE(program.Main().EditingView);
    EXPECT_EQ(TempFolder::Read(WordFileName), WordFileBytes({"ARBRE", "SALLE"}));
}

// A second request while the box is open counts as a raise, not an opening. After closing, the
// next request is an opening again.
TEST_F(ProgramTest, AboutBoxIsOneWindowBroughtForward) {
    program.Start();
    program.OpenAbout();
    program.OpenAbout();
    EXPECT_TRUE(program.About().Visible);
    EXPECT_EQ(program.About().Openings, 1u);
    EXPECT_EQ(program.About().RaiseRequests, 1u);
    program.CloseAbout();
    program.OpenAbout();
    EXPECT_EQ(program.About().Openings, 2u);
}

TEST_F(ProgramTest, HelpCallsTheHelpEngineWithTheHelpFile) {
    program.Start();
    program.OpenHelp();
    EXPECT_EQ(platform.HelpFiles, std::vector<std::string>{"quintelle.hlp"});
}
