// The stored form of mots.dat, byte for byte. Every player's saved list
// depends on these bytes: the scrambling's addends and its series threshold
// must never change, so the records below are written out by hand rather
// than made with EncodeWord.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FakePlatform.h"
#include "support/TempFolder.h"
#include "wordlist/WordFile.h"

namespace {

using Words = std::vector<std::string>;

// ARBRE, CHIEN, ÉCOLE, TABLE and ZÈBRE in Windows-1252.
const std::string Arbre = "ARBRE";
const std::string Chien = "CHIEN";
const std::string Ecole =
    "\xC9"
    "COLE";
const std::string Table = "TABLE";
const std::string Zebre =
    "Z\xC8"
    "BRE";

// Records numbered below 1000 add 4, 7, 2, 5, 3 to the five codes; from
// record 1000 on, 6, 3, 8, 1, 7.
const std::string ArbreFirstSeries = "\x45\x59\x44\x57\x48";
const std::string ChienFirstSeries = "\x47\x4F\x4B\x4A\x51";
const std::string EcoleFirstSeries = "\xCD\x4A\x51\x51\x48";
const std::string TableFirstSeries = "\x58\x48\x44\x51\x48";
const std::string ZebreFirstSeries = "\x5E\xCF\x44\x57\x48";
const std::string TableSecondSeries = "\x5A\x44\x4A\x4D\x4C";
const std::string ZebreSecondSeries = "\x60\xCB\x4A\x53\x4C";

const std::string BlankRecord = "     ";

// Records 4 to 998 of the fixture: blank slots up to the last record of the
// first series.
std::string BlankRecords(int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        bytes += BlankRecord;
    }
    return bytes;
}

// Record 1 ARBRE, 2 blank, 3 CHIEN, 4 to 998 blank, 999 ÉCOLE (the last of
// the first series), 1000 TABLE and 1001 ZÈBRE (the second series), 1002 a
// record that decodes to no word, then two leftover bytes.
std::string Fixture() {
    return ArbreFirstSeries + BlankRecord + ChienFirstSeries + BlankRecords(995) +
           EcoleFirstSeries + TableSecondSeries + ZebreSecondSeries +
           std::string("\x05\x02\x07\x00\x07", 5) + "AB";
}

class StoredBytes : public ::testing::Test {
protected:
    TempFolder Folder;
    FakePlatform Platform;
};

TEST_F(StoredBytes, TheFixtureReadsAsItsWords) {
    const std::string fixture = Fixture();
    ASSERT_EQ(fixture.size(), 1002u * 5 + 2);
    TempFolder::Write(WordFileName, fixture);

    EXPECT_EQ(ReadWordList(Platform), (Words{Arbre, Chien, Ecole, Table, Zebre}));
    EXPECT_EQ(CountWords(Platform), 1002);
    EXPECT_TRUE(Platform.Messages.empty());
}

TEST_F(StoredBytes, TheFixtureDrawsEachRecordAsItsWord) {
    TempFolder::Write(WordFileName, Fixture());
    const std::vector<std::pair<int, std::string>> draws = {
        {1, Arbre}, {3, Chien}, {999, Ecole}, {1000, Table}, {1001, Zebre}};
    for (const auto& [record, word] : draws) {
        Platform.RandomAnswers = {record};
        const std::optional<DrawnWord> drawn = DrawSecretWord(Platform);
        ASSERT_TRUE(drawn) << "record " << record;
        EXPECT_EQ(drawn->Word, word) << "record " << record;
    }
}

TEST_F(StoredBytes, WritingTheWordsGivesTheirBytes) {
    ASSERT_TRUE(WriteWordList({Arbre, Chien, Ecole, Table, Zebre}, Platform));
    EXPECT_EQ(TempFolder::Read(WordFileName), ArbreFirstSeries + ChienFirstSeries +
                                                  EcoleFirstSeries + TableFirstSeries +
                                                  ZebreFirstSeries);
}

TEST_F(StoredBytes, WritingAcrossTheSeriesThresholdGivesTheBytesOfBothSeries) {
    // ARBRE, 997 times CHIEN, then ÉCOLE at 999, TABLE at 1000, ZÈBRE at 1001.
    Words words{Arbre};
    std::string expected = ArbreFirstSeries;
    for (int i = 0; i < 997; ++i) {
        words.push_back(Chien);
        expected += ChienFirstSeries;
    }
    words.insert(words.end(), {Ecole, Table, Zebre});
    expected += EcoleFirstSeries + TableSecondSeries + ZebreSecondSeries;

    ASSERT_TRUE(WriteWordList(words, Platform));
    EXPECT_EQ(TempFolder::Read(WordFileName), expected);
    EXPECT_TRUE(Platform.Messages.empty());
}

}  // namespace
