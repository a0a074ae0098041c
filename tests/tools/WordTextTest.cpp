/*
 * Checks the rule that turns typed UTF-8 text into a five-character Windows-1252 word, and that
 * the record format can hold whatever the rule accepts. The first test pins single decisions of
 * CheckWordText in a table. The second feeds it each of the 256 byte values and sends the accepted
 * words through EncodeWord and DecodeWord under several record numbers.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Cp1252.h"
#include "wordlist/WordFile.h"
#include "wordlist/WordText.h"

namespace {

// Word stays empty for a refused text, so each refusal case also checks that no partial word is
// handed back.
struct TextCase {
    const char* Name;
    std::string Utf8;
    WordCheck Check;
    std::string Word;  // Windows-1252, when Check is Word
};

TEST(WordText, ATextBecomesAWordOfFiveCapitalsAsTheEditorAddsIt) {
    // Length is counted in characters after decoding: "ééééé" is ten bytes and passes. Nothing is
    // trimmed, so "abcde " is six characters and too long.
    const std::vector<TextCase> cases = {
        {"small letters become capitals", "abcde", WordCheck::Word, "ABCDE"},
        {"capitals stay", "ABCDE", WordCheck::Word, "ABCDE"},
        {"accented small letters become accented capitals", "éléve", WordCheck::Word,
         "\xC9L\xC9VE"},
        {"œ and ÿ have capitals in Windows-1252", "cœurÿ", WordCheck::Word, "C\x8CUR\x9F"},
        {"the highest byte a capital can have is still stored", "÷÷÷÷÷", WordCheck::Word,
         "\xF7\xF7\xF7\xF7\xF7"},
        {"spaces and digits are kept", "12 45", WordCheck::Word, "12 45"},
        {"a leading space is not trimmed", " abcd", WordCheck::Word, " ABCD"},
        {"five letters and a trailing space", "abcde ", WordCheck::WrongLength, ""},
        {"four letters", "abcd", WordCheck::WrongLength, ""},
        {"six letters", "abcdef", WordCheck::WrongLength, ""},
        {"empty text", "", WordCheck::WrongLength, ""},
        {"five accented letters are five characters, not ten bytes", "ééééé", WordCheck::Word,
         "\xC9\xC9\xC9\xC9\xC9"},
        {"a letter outside Windows-1252", "őrült", WordCheck::UnknownCharacter, ""},
        {"an accent typed as a combining mark", "e\xCC\x81lan", WordCheck::UnknownCharacter, ""},
        {"a tab", "ab\tde", WordCheck::UnknownCharacter, ""},
        {"a carriage return", "abcd\r", WordCheck::UnknownCharacter, ""},
        {"a NUL byte", std::string("ab\0de", 5), WordCheck::UnknownCharacter, ""},
        {"malformed UTF-8", "abc\xC3", WordCheck::UnknownCharacter, ""},
        {"five spaces are five characters", "     ", WordCheck::Word, "     "},
    };
    for (const TextCase& c : cases) {
        CheckedWord checked = CheckWordText(c.Utf8);
        EXPECT_EQ(checked.Check, c.Check) << c.Name;
        EXPECT_EQ(checked.Word, c.Word) << c.Name;
    }
}

// Whatever the rule accepts must be stored and read back unchanged on both
// sides of the series threshold.
TEST(WordText, EveryAcceptedCharacterIsStoredAndReadBackAtAnyRecordNumber) {
    int accepted = 0;
    // An int counter can pass 0xFF and end the loop; an unsigned char would wrap to 0 and run
    // forever.
    for (int byte = 0; byte <= 0xFF; ++byte) {
        std::string word(5, static_cast<char>(byte));
        CheckedWord checked = CheckWordText(Cp1252::ToUtf8(word));
        if (checked.Check != WordCheck::Word) {
            continue;
        }
        ++accepted;
        // The first and last record numbers, and the two that meet at the threshold.
        for (std::int16_t number :
             {std::int16_t{1}, std::int16_t(SeriesThreshold - 1), SeriesThreshold, MaxRecords}) {
            std::optional<WordRecord> record = EncodeWord(checked.Word, number);
            // Ends the test before an empty optional is dereferenced.
            ASSERT_TRUE(record) << "byte " << byte << " at record " << number;
            // Compared with the checked word, not the typed one, because small letters have become
            // capitals: "aaaaa" must come back as "AAAAA".
            EXPECT_EQ(DecodeWord(*record, number), checked.Word)
                << "byte " << byte << " at record " << number;
        }
    }
    // Without this the test would pass with nothing checked if the rule refused every byte.
    EXPECT_GT(accepted, 150);
}

}  // namespace
