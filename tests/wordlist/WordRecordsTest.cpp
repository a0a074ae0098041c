/*
 * Pins down how five-character words become five-byte records and back, and how lists of words are
 * packed into the bytes of a word file. A record's number, counted from 1, picks one of two
 * encodings, and SeriesThreshold is the first number of the second, so many tests probe both sides
 * of it. Single records are tested first; the list tests then build file images with StoredWords
 * and check numbering, skipping and the ceiling of 32767 records. The tests share no state and can
 * run in any order.
 */
#include <gtest/gtest.h>

#include "base/Cp1252.h"
#include "wordlist/StoredWords.h"
#include "wordlist/WordFile.h"
#include "wordlist/WordRecords.h"

namespace {

// The highest number still stored with the first series.
constexpr std::int16_t LastSeries1 = SeriesThreshold - 1;

std::string RecordBytes(const WordRecord& record) {
    return std::string(record.begin(), record.end());
}

TEST(WordRecords, WordsRoundTripOnBothSidesOfTheSeriesThreshold) {
    for (std::int16_t number : {std::int16_t{1}, LastSeries1, SeriesThreshold,
                                static_cast<std::int16_t>(SeriesThreshold + 1), MaxRecords}) {
        // In the last literal each \xC9 escape ends at L or V, which are not hex digits, so it is
        // five bytes long too.
        for (std::string word : {"ABCDE", "ZZZZZ", "12 45", "\xC9L\xC9VE"}) {
            std::optional<WordRecord> record = EncodeWord(word, number);
            // ASSERT rather than EXPECT, since the next line dereferences the record.
            ASSERT_TRUE(record) << word << " at " << number;
            EXPECT_EQ(DecodeWord(*record, number), word) << "at " << number;
        }
    }
}

TEST(WordRecords, TheSameWordIsStoredDifferentlyFromTheSeriesThresholdOn) {
    WordRecord before = *EncodeWord("ABCDE", LastSeries1);
    WordRecord after = *EncodeWord("ABCDE", SeriesThreshold);
    // Each position must differ by itself; one code shared by both series would fail here.
    for (std::size_t j = 0; j < RecordSize; ++j) {
        EXPECT_NE(before[j], after[j]) << "position " << j + 1;
    }
    // Numbers 1 and LastSeries1 give equal bytes, as do SeriesThreshold and MaxRecords: the side
    // of the threshold matters, not the number itself.
    EXPECT_EQ(*EncodeWord("ABCDE", 1), before);
    EXPECT_EQ(*EncodeWord("ABCDE", MaxRecords), after);
}

TEST(WordRecords, EveryCharacterThatCanBeTypedIsStoredWithin255) {
    // The editor takes bytes 0x20 to 0xFF and turns them into capitals.
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        // The counter is an int so that it can pass 0xFF and end the loop; it is narrowed to char
        // only here.
        std::string word = Cp1252::ToCapitals(std::string(5, static_cast<char>(byte)));
        for (std::int16_t number : {std::int16_t{1}, SeriesThreshold}) {
            std::optional<WordRecord> record = EncodeWord(word, number);
            ASSERT_TRUE(record) << "byte " << byte << " at " << number;
            EXPECT_EQ(DecodeWord(*record, number), word) << "byte " << byte;
            EXPECT_TRUE(CanStoreWordAnywhere(word)) << "byte " << byte;
        }
    }
}

TEST(WordRecords, ABytePast255CannotBeStored) {
    // A small ÿ, which the editor turns into Ÿ, would pass 255.
    EXPECT_FALSE(EncodeWord("\xFF\xFF\xFF\xFF\xFF", 1));
    EXPECT_FALSE(EncodeWord("\xFF\xFF\xFF\xFF\xFF", SeriesThreshold));
    // One unstorable character is enough to refuse the whole word.
    EXPECT_FALSE(CanStoreWordAnywhere("ABCD\xFF"));
}

TEST(WordRecords, OnlyFiveCharactersMakeARecord) {
    // Short and long words are refused, neither padded nor cut.
    EXPECT_FALSE(EncodeWord("", 1));
    EXPECT_FALSE(EncodeWord("ABCD", 1));
    EXPECT_FALSE(EncodeWord("ABCDEF", 1));
}

TEST(WordRecords, ACodeBelowZeroCannotBeDecoded) {
    WordRecord zeros{};
    // Zero codes must give no word in either series, rather than bytes wrapped round from below
    // zero.
    EXPECT_FALSE(DecodeWord(zeros, 1));
    EXPECT_FALSE(DecodeWord(zeros, SeriesThreshold));
    EXPECT_FALSE(WordOfRecord(zeros, 1));
}

TEST(WordRecords, ABlankRecordHoldsNoWord) {
    EXPECT_FALSE(WordOfRecord(BlankRecord, 1));
    EXPECT_FALSE(WordOfRecord(BlankRecord, SeriesThreshold));
    // A word of control characters would be stored as five spaces, and read
    // back as a blank: it cannot be stored.
    std::string lookalike = *DecodeWord(BlankRecord, 1);
    // DecodeWord reads the blank's bytes as ordinary codes and returns a word, while WordOfRecord
    // takes them for an empty place. Storing that word would therefore lose it.
    EXPECT_FALSE(CanStoreWord(lookalike, 1));
    EXPECT_FALSE(CanStoreWordAnywhere(lookalike));
}

TEST(WordRecords, RecordCountTakesWholeRecordsUpTo32767) {
    EXPECT_EQ(RecordCountOf(0), 0);
    EXPECT_EQ(RecordCountOf(4), 0);
    // 12 bytes are two records and two bytes over, which do not count.
    EXPECT_EQ(RecordCountOf(12), 2);
    EXPECT_EQ(RecordCountOf(5 * 32767), 32767);
    EXPECT_EQ(RecordCountOf(5 * 40000), 32767);
    // 2^40 / 5 is about 219.9 billion records, so the cap has to apply before the count is
    // narrowed to a small type.
    EXPECT_EQ(RecordCountOf(std::uintmax_t{1} << 40), 32767);
}

// One file image and the words it must give; Name goes into the failure message to tell the cases
// apart.
struct DecodeCase {
    const char* Name;
    std::string Bytes;
    std::vector<std::string> Words;
};

TEST(WordRecords, DecodeWordListKeepsTheWordsOfWholeDecodableRecords) {
    // Fillers take records 1 to SeriesThreshold - 2, which leaves exactly one number of the first
    // series for the blank.
    std::vector<std::string> fillers = NumberedWordList(SeriesThreshold - 2);
    std::vector<std::string> fillersThenWord = fillers;
    fillersThenWord.push_back("APRES");
    const std::vector<DecodeCase> cases = {
        {"empty", "", {}},
        {"shorter than a record", "ABCD", {}},
        {"12 bytes: two records",
         StoredWords().Word("ABCDE").Word("FGHIJ").Raw("XY").Bytes,
         {"ABCDE", "FGHIJ"}},
        {"blank records skipped", StoredWords().Blank().Word("ABCDE").Blank().Bytes, {"ABCDE"}},
        {"only blanks", StoredWords().Blank().Blank().Bytes, {}},
        {"undecodable skipped, the rest read",
         StoredWords().Word("ABCDE").Garbage().Word("FGHIJ").Bytes,
         {"ABCDE", "FGHIJ"}},
        // The blank takes the last number of series 1, so the next word is
        // decoded with the threshold's series.
        {"a blank uses up its record number",
         StoredWords().NumberedWords(SeriesThreshold - 2).Blank().Word("APRES").Bytes,
         fillersThenWord},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(DecodeWordList(c.Bytes), c.Words) << c.Name;
    }
}

TEST(WordRecords, DecodeWordListReadsTheFirst32767RecordsOnly) {
    StoredWords file;
    file.NumberedWords(MaxRecords);
    // Another 7233 records' worth of bytes makes 40000 in all; none of them may show up in the
    // list.
    file.Raw(std::string(5 * (40000 - MaxRecords), 'Z'));
    std::vector<std::string> words = DecodeWordList(file.Bytes);
    // Stops the test before back() is called on a list that might be empty.
    ASSERT_EQ(words.size(), 32767u);
    EXPECT_EQ(words.back(), StoredWords::NumberedWord(MaxRecords - 1));
}

TEST(WordRecords, DecodeWordListLetsTheWindowsRepaintEveryFewHundredRecords) {
    StoredWords file;
    file.NumberedWords(MaxRecords);
    int passes = 0;
    DecodeWordList(file.Bytes, [&passes] { ++passes; });
    // The integer division drops an incomplete last batch: no call is expected for it.
    EXPECT_EQ(passes, MaxRecords / RecordsBetweenRepaints);
}

TEST(WordRecords, EncodeWordListNumbersTheRecordsActuallyWritten) {
    // Entries 0, 2 and 4 take no record, so FGHIJ, at index 3, becomes record 2. The omissions
    // keep the indexes of the input.
    std::vector<std::string> words = {"", "ABCDE", "\xFF\xFF\xFF\xFF\xFF", "FGHIJ", ""};
    EncodedWordList list = EncodeWordList(words);
    EXPECT_FALSE(list.TooManyWords);
    EXPECT_EQ(list.RecordCount, 2);
    EXPECT_EQ(list.Bytes,
              RecordBytes(*EncodeWord("ABCDE", 1)) + RecordBytes(*EncodeWord("FGHIJ", 2)));
    using Omission = EncodedWordList::Omission;
    ASSERT_EQ(list.Omissions.size(), 3u);
    EXPECT_EQ(list.Omissions[0].Index, 0u);
    EXPECT_EQ(list.Omissions[0].Reason, Omission::EmptyEntry);
    EXPECT_EQ(list.Omissions[1].Index, 2u);
    EXPECT_EQ(list.Omissions[1].Reason, Omission::UnstorableWord);
    EXPECT_EQ(list.Omissions[2].Index, 4u);
    EXPECT_EQ(list.Omissions[2].Reason, Omission::EmptyEntry);
}

TEST(WordRecords, EncodeWordListRoundTripsAcrossTheSeriesThreshold) {
    // The last eleven words, records SeriesThreshold to SeriesThreshold + 10, use the second
    // series.
    std::vector<std::string> words = NumberedWordList(SeriesThreshold + 10);
    EncodedWordList list = EncodeWordList(words);
    EXPECT_EQ(list.Bytes.size(), words.size() * RecordSize);
    EXPECT_EQ(DecodeWordList(list.Bytes), words);
}

TEST(WordRecords, EncodeWordListRefusesMoreThan32767Records) {
    std::vector<std::string> words = NumberedWordList(MaxRecords);
    EXPECT_FALSE(EncodeWordList(words).TooManyWords);
    words.push_back("");  // an empty entry takes no record
    EXPECT_FALSE(EncodeWordList(words).TooManyWords);
    // The 32768th word to need a record: the result then holds no bytes at all, not a list cut
    // short.
    words.push_back("ABCDE");
    EncodedWordList list = EncodeWordList(words);
    EXPECT_TRUE(list.TooManyWords);
    EXPECT_TRUE(list.Bytes.empty());
}

}  // namespace
