/*
 * Drives the word editor against a real mots.dat in a temporary folder, with a fake platform that
 * hands out scripted answers and records the boxes shown. A typical test writes a file, fills the
 * editor from it, adds or removes entries, saves, then compares the editor's list with what
 * ReadWordList or the raw bytes give. Answers must be set before the call that asks for them.
 * Messages pile up on the shared platform, so tests clear them before the step they judge.
 */
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>
#include <unistd.h>

#include "base/Cp1252.h"
#include "base/SafeFile.h"
#include "support/FakePlatform.h"
#include "support/FileMessages.h"
#include "support/TempFolder.h"
#include "wordlist/StoredWords.h"
#include "wordlist/WordEditor.h"
#include "wordlist/WordFile.h"

namespace {

namespace fs = std::filesystem;

const std::string LengthMessage = "Votre mot doit comporter 5 lettres !";
const std::string CharacterMessage = "Votre mot contient un caractère que le jeu ne connaît pas !";
const std::string AddedMessage = "Mot ajouté !";

using Words = std::vector<std::string>;

class WordEditorTest : public ::testing::Test {
protected:
    TempFolder Folder;
    FakePlatform Platform;
    // Members are built in order of declaration, so Platform has to stay above the editor that is
    // bound to it.
    WordEditor Editor{Platform};

    void Open(const std::string& fileBytes) {
        TempFolder::Write(WordFileName, fileBytes);
        Editor.Fill();
        // Drops whatever filling reported, so that a test sees only the messages of its own steps.
        Platform.Messages.clear();
    }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const FakePlatform::Message& message : Platform.Messages) {
            texts.push_back(message.Text);
        }
        return texts;
    }
};

// One round of typing: Messages holds the expected texts in order, and an unset Added means that
// Add has to return false.
struct AddCase {
    const char* Name;
    std::deque<std::string> Answers;  // UTF-8, as typed; the box is then cancelled
    std::vector<std::string> Messages;
    std::optional<std::string> Added;  // Windows-1252
};

TEST_F(WordEditorTest, AddAsksUntilAWordOfFiveCharactersComes) {
    // Length is counted in characters, not bytes: "éléve" takes seven bytes in UTF-8 and passes as
    // five. The character check comes before the length check, so "abc\xC3", too short as well,
    // gets CharacterMessage.
    const std::vector<AddCase> cases = {
        {"four letters, then five small ones",
         {"abcd", "abcde"},
         {LengthMessage, AddedMessage},
         "ABCDE"},
        {"six characters", {"abcdef"}, {LengthMessage}, std::nullopt},
        {"five letters and a trailing space", {"abcde "}, {LengthMessage}, std::nullopt},
        {"a leading space is not trimmed either", {" abcd"}, {AddedMessage}, " ABCD"},
        {"spaces and digits", {"12 45"}, {AddedMessage}, "12 45"},
        {"accented small letters become accented capitals",
         {"éléve"},
         {AddedMessage},
         "\xC9L\xC9VE"},
        {"œ and ÿ have capitals in Windows-1252", {"cœurÿ"}, {AddedMessage}, "C\x8CUR\x9F"},
        {"ß and ÷ stay as they are",
         {"ßa÷bc"},
         {AddedMessage},
         "\xDF"
         "A\xF7"
         "BC"},
        {"a letter outside Windows-1252, then a word",
         {"őrült", "ORULT"},
         {CharacterMessage, AddedMessage},
         "ORULT"},
        {"a control character", {"ab\tde"}, {CharacterMessage}, std::nullopt},
        {"malformed UTF-8", {"abc\xC3"}, {CharacterMessage}, std::nullopt},
        {"cancelled at once", {}, {}, std::nullopt},
    };
    for (const AddCase& c : cases) {
        // Assigns into the same object, since the editor stays bound to it; boxes and messages of
        // the previous case go away.
        Platform = FakePlatform();
        Open(StoredWords().Word("ZEBRE").Bytes);
        Platform.InputAnswers = c.Answers;
        EXPECT_EQ(Editor.Add(), c.Added.has_value()) << c.Name;
        EXPECT_EQ(MessageTexts(), c.Messages) << c.Name;
        for (const FakePlatform::Message& message : Platform.Messages) {
            EXPECT_EQ(message.Style, MessageStyle::OkOnly) << c.Name;
            EXPECT_EQ(message.Title, message.Text == AddedMessage ? "Terminé !" : "Erreur !")
                << c.Name;
        }
        Words expected = {"ZEBRE"};
        if (c.Added) {
            expected.push_back(*c.Added);
        }
        EXPECT_EQ(Editor.Entries(), expected) << c.Name;
        // Each answer uses up one box, and a round without an added word ends with one more box,
        // the cancelled one. "abcd" then "abcde" makes 2 boxes; "abcdef" alone makes 1 + 1 = 2; no
        // answer at all makes 1.
        std::size_t boxes = c.Answers.size() + (c.Added ? 0 : 1);
        ASSERT_EQ(Platform.Inputs.size(), boxes) << c.Name;
        for (const FakePlatform::Input& input : Platform.Inputs) {
            EXPECT_EQ(input.Prompt, "Entrez le mot que vous désirez ajouter au jeu...");
            EXPECT_EQ(input.Title, "Ajout de Mot");
            EXPECT_EQ(input.DefaultText, "");
        }
    }
}

TEST_F(WordEditorTest, AddAcceptsAWordAlreadyInTheList) {
    // Duplicates are allowed: the typed word is compared with nothing, even once its capitals
    // match an existing entry.
    Open(StoredWords().Word("ABCDE").Bytes);
    Platform.InputAnswers = {"abcde"};
    EXPECT_TRUE(Editor.Add());
    EXPECT_EQ(Editor.Entries(), (Words{"ABCDE", "ABCDE"}));
}

TEST_F(WordEditorTest, EveryCharacterThatCanBeTypedIsAddedAndSaved) {
    // Enough words first for the added ones to straddle the series threshold.
    Open(StoredWords().NumberedWords(SeriesThreshold - 100).Bytes);
    // These 224 words take records 901 to 1124, on both sides of the threshold at 1000. The
    // tightest fit is ÷ (0xF7), which has no capital: it lands on record 1116, where the addend 8
    // brings it to 0xFF, the last value a byte can hold.
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        // The input box answers in UTF-8, so the Windows-1252 byte is converted first.
        Platform.InputAnswers = {Cp1252::ToUtf8(std::string(5, static_cast<char>(byte)))};
        ASSERT_TRUE(Editor.Add()) << "byte " << byte;
    }
    EXPECT_EQ(Editor.Entries().size(), SeriesThreshold - 100u + 0xE0u);
    ASSERT_TRUE(Editor.Save());
    // Compared with the editor's entries rather than the typed text, because small letters were
    // turned into capitals on the way in.
    EXPECT_EQ(ReadWordList(Platform), Editor.Entries());
}

TEST_F(WordEditorTest, RemoveTakesOutTheSelectedEntryOnly) {
    Open(StoredWords().Word("ABCDE").Word("FGHIJ").Word("KLMNO").Bytes);
    // -1 stands for no selection, which a fresh fill leaves; removing in that state must change
    // nothing.
    EXPECT_EQ(Editor.SelectedIndex(), -1);
    Editor.RemoveSelected();
    EXPECT_EQ(Editor.Entries().size(), 3u);
    Editor.Select(1);
    EXPECT_EQ(Editor.SelectedIndex(), 1);
    Editor.RemoveSelected();
    EXPECT_EQ(Editor.Entries(), (Words{"ABCDE", "KLMNO"}));
    // Removal also clears the selection, so a second call cannot take out the entry that moved
    // into the gap.
    EXPECT_EQ(Editor.SelectedIndex(), -1);
    // Two entries are left, with indexes 0 and 1, so index 2 is out of range and selects nothing.
    Editor.Select(2);
    EXPECT_EQ(Editor.SelectedIndex(), -1);
    EXPECT_TRUE(Platform.Messages.empty());
}

TEST_F(WordEditorTest, OpeningOnAMissingFileShowsAnEmptyListAndSavingLeavesAnEmptyFile) {
    // Open is not used here, so no file exists; that counts as an empty list, not as an error.
    Editor.Fill();
    EXPECT_TRUE(Editor.IsFilled());
    EXPECT_TRUE(Editor.Entries().empty());
    ASSERT_TRUE(Editor.Save());
    EXPECT_EQ(fs::file_size(WordFileName), 0u);
    EXPECT_TRUE(Platform.Messages.empty());
}

TEST_F(WordEditorTest, AnAddedWordIsLastAfterSaving) {
    Open(StoredWords().Word("ABCDE").Word("FGHIJ").Bytes);
    Platform.InputAnswers = {"zèbre"};
    ASSERT_TRUE(Editor.Add());
    ASSERT_TRUE(Editor.Save());
    // Emptying the editor first makes sure that the entries compared below come from the disk.
    Editor.Clear();
    Editor.Fill();
    EXPECT_EQ(Editor.Entries(), (Words{"ABCDE", "FGHIJ",
                                       "Z\xC8"
                                       "BRE"}));
    EXPECT_EQ(CountWords(Platform), 3);
}

TEST_F(WordEditorTest, AnAddedWordIsLostWhenTheEditorIsLeftWithoutSaving) {
    Open(StoredWords().Word("ABCDE").Bytes);
    Platform.InputAnswers = {"fghij"};
    ASSERT_TRUE(Editor.Add());
    // Clear forgets the list without writing it, and the editor then counts as not filled.
    Editor.Clear();
    EXPECT_FALSE(Editor.IsFilled());
    EXPECT_TRUE(Editor.Entries().empty());
    Editor.Fill();
    EXPECT_EQ(Editor.Entries(), Words{"ABCDE"});
}

TEST_F(WordEditorTest, RemovingTheFirstWordAndSavingKeepsEveryOtherWord) {
    // Every word moves up one record, some of them across the threshold.
    Open(StoredWords().NumberedWords(SeriesThreshold + 5).Bytes);
    // The copy has to be taken before the removal, which changes the list behind Entries(). Saving
    // must encode each word anew: the word of record 1000 moves to 999 and so from the addends 6,
    // 3, 8, 1, 7 to 4, 7, 2, 5, 3.
    Words expected(Editor.Entries().begin() + 1, Editor.Entries().end());
    Editor.Select(0);
    Editor.RemoveSelected();
    ASSERT_TRUE(Editor.Save());
    EXPECT_EQ(ReadWordList(Platform), expected);
}

TEST_F(WordEditorTest, SavingDropsTheBlankAndUndecodableRecords) {
    Open(StoredWords().Blank().Word("ABCDE").Garbage().Blank().Word("FGHIJ").Bytes);
    // The count takes all five records, while the editor lists only the two that decode to words.
    // After saving, FGHIJ has moved from record 5 to record 2.
    EXPECT_EQ(CountWords(Platform), 5);
    EXPECT_EQ(Editor.Entries(), (Words{"ABCDE", "FGHIJ"}));
    ASSERT_TRUE(Editor.Save());
    EXPECT_EQ(CountWords(Platform), 2);
    EXPECT_EQ(ReadWordList(Platform), (Words{"ABCDE", "FGHIJ"}));
}

TEST_F(WordEditorTest, SavingMoreThan32767WordsKeepsTheEditorOpen) {
    std::string full = StoredWords().NumberedWords(MaxRecords).Bytes;
    Open(full);
    Platform.InputAnswers = {"abcde"};
    // Add has no upper limit of its own: the list grows to 32768 entries, and it is Save that
    // refuses.
    ASSERT_TRUE(Editor.Add());
    Platform.Messages.clear();
    EXPECT_FALSE(Editor.Save());
    ASSERT_EQ(Platform.Messages.size(), 1u);
    EXPECT_EQ(Platform.Messages[0].Style, MessageStyle::Exclamation);
    EXPECT_EQ(Editor.Entries().size(), 32768u);
    // The refusal comes before anything is written, so the full file keeps its bytes.
    EXPECT_EQ(TempFolder::Read(WordFileName), full);
}

TEST_F(WordEditorTest, AFileOfMoreThan32767RecordsIsNeverSavedShort) {
    const std::string tooLong =
        "Le fichier de mots contient plus de 32767 mots : seuls les 32767 premiers sont "
        "montrés, et la liste ne pourra pas être enregistrée.";
    const std::string tooMany =
        "Le fichier de mots ne peut pas contenir plus de 32767 mots : la liste n'est pas "
        "enregistrée.";
    struct Case {
        int ExtraRecords;  // past the first 32767
        bool Saved;
    };
    // The extra records number 0, 1 and 40000 - 32767 = 7233: exactly at the limit, just past it
    // and far past it.
    for (Case c : {Case{0, true}, Case{1, false}, Case{40000 - MaxRecords, false}}) {
        SCOPED_TRACE(std::to_string(c.ExtraRecords) + " records past 32767");
        StoredWords file;
        // The padding's content does not matter, since reading stops before it; only its length of
        // five bytes per record counts.
        file.NumberedWords(MaxRecords).Raw(std::string(5 * c.ExtraRecords, 'Z'));
        TempFolder::Write(WordFileName, file.Bytes);
        Platform.Messages.clear();

        Editor.Fill();
        // The warning is a call of its own after filling, and must stay silent for a file of
        // exactly 32767 records.
        Editor.WarnIfFileTooLong();

        EXPECT_EQ(Editor.Entries().size(), 32767u);
        EXPECT_EQ(MessageTexts(), c.Saved ? Words{} : Words{tooLong});
        if (!c.Saved) {
            EXPECT_EQ(Platform.Messages[0].Style, MessageStyle::Exclamation);
        }
        // Even a list made shorter would drop the records past the limit.
        Editor.Select(0);
        Editor.RemoveSelected();
        Platform.Messages.clear();
        // With 32766 entries left the list itself would fit, so a refusal here comes from the
        // length of the file that was read.
        EXPECT_EQ(Editor.Save(), c.Saved);
        if (c.Saved) {
            EXPECT_TRUE(Platform.Messages.empty());
            EXPECT_EQ(CountWords(Platform), 32766);
        } else {
            EXPECT_EQ(MessageTexts(), Words{tooMany});
            EXPECT_EQ(TempFolder::Read(WordFileName), file.Bytes);
        }
        Editor.Clear();
    }
}

TEST_F(WordEditorTest, AFailedSaveKeepsTheList) {
    // A folder bearing the file's name makes both reading and writing fail.
    fs::create_directory(WordFileName);
    Editor.Fill();
    Platform.Messages.clear();
    Platform.InputAnswers = {"abcde"};
    // The editor counts as filled even though the read failed, otherwise Add would return false
    // here.
    ASSERT_TRUE(Editor.Add());
    Platform.Messages.clear();
    EXPECT_FALSE(Editor.Save());
    ASSERT_EQ(Platform.Messages.size(), 1u);
    EXPECT_EQ(Platform.Messages[0].Text, WordsWriteError);
    EXPECT_EQ(Editor.Entries(), Words{"ABCDE"});
    EXPECT_TRUE(Editor.IsFilled());
}

TEST_F(WordEditorTest, NothingIsDoneBeforeTheListIsFilled) {
    std::string old = StoredWords().Word("ABCDE").Bytes;
    // The file holds a word that the unfilled editor does not know about; a Save that went ahead
    // would replace it with an empty list.
    TempFolder::Write(WordFileName, old);
    Platform.InputAnswers = {"fghij"};
    EXPECT_FALSE(Editor.Add());
    EXPECT_TRUE(Platform.Inputs.empty());
    EXPECT_FALSE(Editor.Save());
    EXPECT_EQ(TempFolder::Read(WordFileName), old);
}

}  // namespace

// The word tool imports a list while the editor is open on the file: the
// editor's "Sauver..." asks before writing over it, and "Non" keeps the
// imported list and the editor open.
TEST_F(WordEditorTest, SavingOverAFileChangedSinceItWasReadAsksFirst) {
    const std::string opened = StoredWords().NumberedWords(3).Bytes;
    const std::string imported = StoredWords().NumberedWords(40).Bytes;
    // Answer is the reply to the overwrite question, true meaning write anyway; Asked tells
    // whether the question has to appear at all.
    struct Case {
        const char* What;
        std::function<void()> Change;
        bool Answer;
        bool Asked;
    };
    // The file may be swapped for another, rewritten in place or deleted; all three count as a
    // change. The unchanged case has a "no" ready, so it saves only if nothing is asked.
    const Case cases[] = {
        {"unchanged", [] {}, false, false},
        {"replaced, kept", [&] { ASSERT_TRUE(ReplaceFileSafely(WordFileName, imported)); }, false,
         true},
        {"replaced, overwritten", [&] { ASSERT_TRUE(ReplaceFileSafely(WordFileName, imported)); },
         true, true},
        {"rewritten in place", [&] { TempFolder::Write(WordFileName, imported); }, false, true},
        {"removed", [] { fs::remove(WordFileName); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Open(opened);
        Platform.InputAnswers = {"abcde"};
        ASSERT_TRUE(Editor.Add());
        Platform.Messages.clear();
        Platform.Questions.clear();
        c.Change();
        // Taken after the change, so a refused save is checked against the imported content and
        // not against what the editor opened.
        const std::string before = fs::exists(WordFileName) ? TempFolder::Read(WordFileName) : "";
        Platform.QuestionAnswers = {c.Answer};
        const bool saved = Editor.Save();
        EXPECT_EQ(Platform.Questions.size(), c.Asked ? 1u : 0u);
        EXPECT_EQ(saved, !c.Asked || c.Answer);
        if (saved) {
            // A separate platform for reading back, so that Platform.Messages below reflects the
            // save alone.
            FakePlatform reader;
            EXPECT_EQ(ReadWordList(reader).back(), "ABCDE");
        } else {
            EXPECT_EQ(fs::exists(WordFileName) ? TempFolder::Read(WordFileName) : "", before);
            EXPECT_EQ(Editor.Entries().back(), "ABCDE") << "the list stays for another try";
        }
        EXPECT_TRUE(Platform.Messages.empty());
        // The unchanged case leaves its answer unused, and it must not reach the next round.
        Platform.QuestionAnswers.clear();
    }
}
