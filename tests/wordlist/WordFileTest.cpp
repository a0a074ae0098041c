/*
 * Checks counting, reading, writing and drawing on a real mots.dat in a temporary folder, through
 * the functions that the word editor's tests also lean on. Each test prepares the bytes, calls one
 * operation with a fake platform, then looks at the result, the messages shown and the file left
 * behind. StoredWords supplies valid, blank and undecodable records, numbered by position. Two
 * boundaries come back throughout: the series threshold, where the addends change, and the limit
 * of 32767 records.
 */
#include <filesystem>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/FakePlatform.h"
#include "support/FileMessages.h"
#include "support/PlayerProcess.h"
#include "support/TempFolder.h"
#include "wordlist/StoredWords.h"
#include "wordlist/WordFile.h"

namespace {

namespace fs = std::filesystem;

const std::string NoWord = "Aucun mot à trouver dans le fichier de mots 'mots.dat' !";

// Remembers whether the hourglass pointer was shown at all.
struct PointerPlatform : FakePlatform {
    // BusyDepth is back at 0 once an operation ends, so the highest depth is kept to prove that
    // the pointer was shown meanwhile.
    int DeepestBusy = 0;
    void SetBusyPointer(bool busy) override {
        FakePlatform::SetBusyPointer(busy);
        DeepestBusy = std::max(DeepestBusy, BusyDepth);
    }
};

void ExpectOneMessage(const FakePlatform& platform, const std::string& text, MessageStyle style,
                      const std::string& title) {
    // Exactly one message is required, so a test that checks twice has to clear the list in
    // between. The ASSERT leaves this helper before Messages[0] is read from an empty list.
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text, text);
    EXPECT_EQ(platform.Messages[0].Style, style);
    EXPECT_EQ(platform.Messages[0].Title, title);
}

std::string RecordBytes(std::string_view word, std::int16_t number) {
    // The word must be one that can be stored under this number, because the result is
    // dereferenced unchecked. The number matters: it selects the addends.
    WordRecord record = *EncodeWord(word, number);
    return std::string(record.begin(), record.end());
}

class WordFile : public ::testing::Test {
protected:
    TempFolder Folder;
    PointerPlatform Platform;
};

// Counting.

TEST_F(WordFile, CountOfAnEmptyFileIsZero) {
    TempFolder::Write(WordFileName, "");
    EXPECT_EQ(CountWords(Platform), 0);
    EXPECT_TRUE(Platform.Messages.empty());
}

TEST_F(WordFile, CountCreatesAMissingFileEmpty) {
    EXPECT_EQ(CountWords(Platform), 0);
    // Counting is not a pure query: it leaves an empty file where there was none.
    EXPECT_TRUE(fs::is_regular_file(WordFileName));
    EXPECT_EQ(fs::file_size(WordFileName), 0u);
}

TEST_F(WordFile, CountTakesWholeRecordsBlankOnesIncluded) {
    // 5 + 5 + 2 = 12 bytes make two whole records; the two leftover bytes are ignored.
    TempFolder::Write(WordFileName, StoredWords().Word("ABCDE").Blank().Raw("XY").Bytes);
    ShowWordCount(Platform);
    ExpectOneMessage(Platform, "Nombre de mots disponibles : 2", MessageStyle::Information,
                     "Données");
}

TEST_F(WordFile, CountStopsAt32767Records) {
    // 200000 bytes hold 40000 records, but the count is capped at 32767.
    TempFolder::Write(WordFileName, std::string(5 * 40000, 'A'));
    EXPECT_EQ(CountWords(Platform), 32767);
}

TEST_F(WordFile, CountOfAFolderNamedLikeTheFileShowsTheOpenMessage) {
    fs::create_directory(WordFileName);
    // The result is an optional, so this asks for no value at all; a count of 0 would fail the
    // check.
    EXPECT_FALSE(CountWords(Platform));
    ExpectOneMessage(Platform, WordsReadError, MessageStyle::Exclamation, "Erreur !");
    Platform.Messages.clear();
    // With no count to show, the read error stands alone and no "Nombre de mots" message follows
    // it.
    ShowWordCount(Platform);
    ExpectOneMessage(Platform, WordsReadError, MessageStyle::Exclamation, "Erreur !");
}

TEST_F(WordFile, CountReadsAReadOnlyFile) {
    RUN_AS_PLAYER(Folder);
    TempFolder::Write(WordFileName, StoredWords().Word("ABCDE").Bytes);
    // Although counting creates a missing file, it must not need write access to one that exists.
    fs::permissions(WordFileName, fs::perms::owner_read);
    EXPECT_EQ(CountWords(Platform), 1);
    EXPECT_TRUE(Platform.Messages.empty());
}

// Reading.

TEST_F(WordFile, ReadGivesTheWordsInFileOrderWithoutBlanksOrGarbage) {
    // Skipped records still use up their numbers, so the second ZEBRE is decoded as record 5.
    // Order and duplicates are kept, and the three trailing bytes make no record.
    TempFolder::Write(
        WordFileName,
        StoredWords().Word("ZEBRE").Blank().Word("ABCDE").Garbage().Word("ZEBRE").Raw("ABC").Bytes);
    EXPECT_EQ(ReadWordList(Platform), (std::vector<std::string>{"ZEBRE", "ABCDE", "ZEBRE"}));
    EXPECT_TRUE(Platform.Messages.empty());
}

TEST_F(WordFile, ReadOfAnEmptyOrMissingFileGivesNoWord) {
    // The first read finds no file and creates it; the second one reads that empty file.
    EXPECT_TRUE(ReadWordList(Platform).empty());
    EXPECT_TRUE(fs::exists(WordFileName));
    EXPECT_TRUE(ReadWordList(Platform).empty());
    EXPECT_TRUE(Platform.Messages.empty());
}

TEST_F(WordFile, ReadOfAFolderNamedLikeTheFileGivesNoWord) {
    fs::create_directory(WordFileName);
    EXPECT_TRUE(ReadWordList(Platform).empty());
    ExpectOneMessage(Platform, WordsReadError, MessageStyle::Exclamation, "Erreur !");
}

TEST_F(WordFile, ReadOfALongFileLetsTheWindowsRepaintNowAndThen) {
    TempFolder::Write(WordFileName, StoredWords().NumberedWords(MaxRecords).Bytes);
    EXPECT_EQ(ReadWordList(Platform).size(), 32767u);
    EXPECT_GT(Platform.RepaintPasses, 0);
    // 32767 / 100 gives 327: repainting must happen, but less than once per hundred records.
    EXPECT_LT(Platform.RepaintPasses, MaxRecords / 100);
}

TEST_F(WordFile, ReadTakesTheFirst32767RecordsOfALargerFile) {
    StoredWords file;
    // The 7233 records of padding lie past the limit, so none of them may show up in the list.
    file.NumberedWords(MaxRecords).Raw(std::string(5 * (40000 - MaxRecords), 'Z'));
    TempFolder::Write(WordFileName, file.Bytes);
    EXPECT_EQ(ReadWordList(Platform), NumberedWordList(MaxRecords));
}

// Writing.

TEST_F(WordFile, WrittenWordsReadBackAcrossTheSeriesThreshold) {
    // 1005 words put records 1000 to 1005 in the second series, so writing and reading must switch
    // addends at the same record.
    std::vector<std::string> words = NumberedWordList(SeriesThreshold + 5);
    ASSERT_TRUE(WriteWordList(words, Platform));
    EXPECT_EQ(fs::file_size(WordFileName), words.size() * 5);
    EXPECT_EQ(ReadWordList(Platform), words);
    EXPECT_TRUE(Platform.Messages.empty());
}

TEST_F(WordFile, WriteLeavesOnlyTheFileInTheFolder) {
    TempFolder::Write(WordFileName, StoredWords().Word("ABCDE").Bytes);
    // An unusual set of permissions, to show that saving carries them over to the file it leaves.
    fs::permissions(WordFileName,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(WriteWordList({"FGHIJ"}, Platform));
    std::vector<fs::path> entries(fs::directory_iterator(Folder.Path), {});
    // A single entry means that no temporary or backup file stays behind after the save.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].filename(), WordFileName);
    EXPECT_EQ(fs::status(WordFileName).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(WordFile, AnEmptyListLeavesAnEmptyFile) {
    TempFolder::Write(WordFileName, StoredWords().Word("ABCDE").Bytes);
    // An empty list is a valid one: the write succeeds and the old word is gone.
    ASSERT_TRUE(WriteWordList({}, Platform));
    EXPECT_EQ(fs::file_size(WordFileName), 0u);
}

TEST_F(WordFile, AnEmptyEntryShowsVideAndTakesNoRecordNumber) {
    ASSERT_TRUE(WriteWordList({"ABCDE", "", "FGHIJ"}, Platform));
    ExpectOneMessage(Platform, "vide", MessageStyle::OkOnly, "Quintelle");
    // Numbers go to the records written, not to the positions in the list: FGHIJ is third in the
    // list but is encoded as record 2.
    EXPECT_EQ(TempFolder::Read(WordFileName), RecordBytes("ABCDE", 1) + RecordBytes("FGHIJ", 2));
}

TEST_F(WordFile, AWordPast255IsNotWritten) {
    // Even the smallest addend, 2, takes 0xFF to 257, which no byte can hold. Only that word is
    // left out; the others are written and the call still succeeds.
    ASSERT_TRUE(WriteWordList({"ABCDE", "\xFF\xFF\xFF\xFF\xFF", "FGHIJ"}, Platform));
    ExpectOneMessage(Platform,
                     "Le mot 'ÿÿÿÿÿ' ne peut pas être enregistré dans le fichier de mots : il "
                     "n'est pas écrit.",
                     MessageStyle::OkOnly, "Erreur !");
    EXPECT_EQ(ReadWordList(Platform), (std::vector<std::string>{"ABCDE", "FGHIJ"}));
}

TEST_F(WordFile, MoreThan32767WordsAreNotWritten) {
    std::string old = StoredWords().Word("ABCDE").Bytes;
    TempFolder::Write(WordFileName, old);
    // One word too many refuses the whole list instead of cutting it, and the old file stays as it
    // was.
    EXPECT_FALSE(WriteWordList(NumberedWordList(MaxRecords + 1), Platform));
    ExpectOneMessage(Platform,
                     "Le fichier de mots ne peut pas contenir plus de 32767 mots : la liste "
                     "n'est pas enregistrée.",
                     MessageStyle::Exclamation, "Erreur !");
    EXPECT_EQ(TempFolder::Read(WordFileName), old);
}

TEST_F(WordFile, WriteOverAFolderNamedLikeTheFileFails) {
    fs::create_directory(WordFileName);
    EXPECT_FALSE(WriteWordList({"ABCDE"}, Platform));
    ExpectOneMessage(Platform, WordsWriteError, MessageStyle::Exclamation, "Erreur !");
    // The folder in the way must not be removed or replaced to make room for the file.
    EXPECT_TRUE(fs::is_directory(WordFileName));
}

TEST_F(WordFile, AReadOnlyFileIsLeftWhole) {
    RUN_AS_PLAYER(Folder);
    std::string old = StoredWords().Word("ABCDE").Word("FGHIJ").Bytes;
    TempFolder::Write(WordFileName, old);
    // The folder itself stays writable, so swapping in a new file would get round this permission;
    // the write has to fail all the same.
    fs::permissions(WordFileName, fs::perms::owner_read);
    EXPECT_FALSE(WriteWordList({"KLMNO"}, Platform));
    ExpectOneMessage(Platform, WordsWriteError, MessageStyle::Exclamation, "Erreur !");
    EXPECT_EQ(TempFolder::Read(WordFileName), old);
}

// The file itself may be written: it is rewritten in place.
TEST_F(WordFile, AFileInAReadOnlyFolderIsRewritten) {
    RUN_AS_PLAYER(Folder);
    TempFolder::Write(WordFileName, StoredWords().Word("ABCDE").Word("FGHIJ").Bytes);
    // Without write permission on the folder no second file can be created there, which leaves
    // only rewriting the existing one.
    fs::permissions(Folder.Path, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(WriteWordList({"KLMNO"}, Platform));
    EXPECT_TRUE(Platform.Messages.empty());
    EXPECT_EQ(TempFolder::Read(WordFileName), StoredWords().Word("KLMNO").Bytes);
    // Removing a folder's contents takes write permission on it, so it is given back before the
    // test ends.
    fs::permissions(Folder.Path, fs::perms::owner_all);
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder.Path), {}), 1);
}

// Drawing.

class Draw : public WordFile {
protected:
    // The checks that each failed draw shares: no word, one message and a busy pointer that was
    // undone on the way out. No message may be pending when it is called.
    void ExpectNoDraw(const std::string& message) {
        EXPECT_FALSE(DrawSecretWord(Platform));
        ExpectOneMessage(Platform, message, MessageStyle::Exclamation, "Erreur !");
        EXPECT_EQ(Platform.BusyDepth, 0);
    }
};

TEST_F(Draw, PicksRecordKOfTheFile) {
    TempFolder::Write(WordFileName, StoredWords().Word("ABCDE").Word("FGHIJ").Word("KLMNO").Bytes);
    // Scripts the random number: records count from 1, so 2 means FGHIJ. RandomCounts below shows
    // the range that was asked for, here all 3 records.
    Platform.RandomAnswers = {2};
    const std::optional<DrawnWord> drawn = DrawSecretWord(Platform);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->Word, "FGHIJ");
    EXPECT_EQ(Platform.RandomCounts, std::vector<int>{3});
    EXPECT_EQ(drawn->StartTime, 36000);
    EXPECT_EQ(Platform.DeepestBusy, 1);
    EXPECT_EQ(Platform.BusyDepth, 0);
    EXPECT_TRUE(Platform.Messages.empty());
}

TEST_F(Draw, DecodesRecordKWithItsOwnNumber) {
    TempFolder::Write(WordFileName,
                      StoredWords().NumberedWords(SeriesThreshold - 1).Word("SERIE").Bytes);
    // SERIE sits at record 1000, the first of the second series; decoding it with any number below
    // 1000 would give other letters.
    Platform.RandomAnswers = {SeriesThreshold};
    const std::optional<DrawnWord> drawn = DrawSecretWord(Platform);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->Word, "SERIE");
}

TEST_F(Draw, CountsOnlyTheFirst32767Records) {
    StoredWords file;
    file.NumberedWords(MaxRecords).Raw(std::string(5 * (40000 - MaxRecords), 'Z'));
    TempFolder::Write(WordFileName, file.Bytes);
    Platform.RandomAnswers = {MaxRecords};
    const std::optional<DrawnWord> drawn = DrawSecretWord(Platform);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(Platform.RandomCounts, std::vector<int>{32767});
    // Record 32767 has index 32766, whose word is "ABWMG"; the padding after it does not widen the
    // range drawn from.
    EXPECT_EQ(drawn->Word, StoredWords::NumberedWord(MaxRecords - 1));
}

TEST_F(Draw, ABlankOrUndecodableRecordDrawsAgainAmongTheWords) {
    // Records: ABCDE, blank, garbage, FGHIJ, blank.
    TempFolder::Write(WordFileName,
                      StoredWords().Word("ABCDE").Blank().Garbage().Word("FGHIJ").Blank().Bytes);
    for (int k : {2, 3, 5}) {
        Platform.RandomCounts.clear();
        // The first answer hits a record without a word. The second draw is then made among the 2
        // real words only, so answer 2 means the second word, FGHIJ, although it is record 4.
        Platform.RandomAnswers = {k, 2};
        const std::optional<DrawnWord> drawn = DrawSecretWord(Platform);
        ASSERT_TRUE(drawn) << "record " << k;
        EXPECT_EQ(drawn->Word, "FGHIJ") << "record " << k;
        // Exactly two draws, over 5 records and then over 2 words: one miss is enough to settle
        // the matter.
        EXPECT_EQ(Platform.RandomCounts, (std::vector<int>{5, 2})) << "record " << k;
    }
    EXPECT_TRUE(Platform.Messages.empty());
}

TEST_F(Draw, StartTimeIsTheNearestWholeSecondHalfToEven) {
    TempFolder::Write(WordFileName, StoredWords().Word("ABCDE").Bytes);
    // Halves go to the even neighbour: 36000.5 gives 36000 but 36001.5 gives 36002. At the top,
    // 86399.5 becomes 86400 and does not wrap to 0.
    const std::vector<std::pair<double, std::int32_t>> cases = {
        {36000.0, 36000}, {36000.4, 36000}, {36000.5, 36000}, {36000.6, 36001},
        {36001.5, 36002}, {0.2, 0},         {86399.5, 86400},
    };
    for (auto [now, expected] : cases) {
        Platform.Now = now;
        const std::optional<DrawnWord> drawn = DrawSecretWord(Platform);
        ASSERT_TRUE(drawn);
        EXPECT_EQ(drawn->StartTime, expected) << "at " << now;
    }
}

TEST_F(Draw, AnEmptyFileHasNoWordToDraw) {
    TempFolder::Write(WordFileName, "");
    ExpectNoDraw(NoWord);
    // With no records, no random number is asked for, as there would be no range to draw from.
    EXPECT_TRUE(Platform.RandomCounts.empty());
}

TEST_F(Draw, AMissingFileHasNoWordToDraw) {
    ExpectNoDraw(NoWord);
    // The draw fails, yet it leaves an empty file behind, as counting and reading do.
    EXPECT_TRUE(fs::exists(WordFileName));
}

TEST_F(Draw, AFileOfBlanksAndGarbageHasNoWordToDraw) {
    // Three whole records are there to be counted, but none holds a word, so the message is the
    // same as for an empty file.
    TempFolder::Write(WordFileName, StoredWords().Blank().Garbage().Blank().Raw("AB").Bytes);
    ExpectNoDraw(NoWord);
}

TEST_F(Draw, AFolderNamedLikeTheFileShowsTheOpenMessage) {
    fs::create_directory(WordFileName);
    // A file that cannot be opened is told apart from one without words by its message.
    ExpectNoDraw(WordsReadError);
}

}  // namespace
