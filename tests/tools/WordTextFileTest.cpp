/*
 * Checks the reading and writing of word lists as text: ParseWordText turns UTF-8 lines into
 * Windows-1252 words plus refused lines, FormatWordText goes the other way, and PrintableText
 * makes a string fit to show on a terminal. Tables of named cases drive the parser and
 * PrintableText, while single examples pin the limits on what is kept and the quoting of a refused
 * line. The export tests tie the two directions together: what FormatWordText writes must parse
 * back to the same list, and a word for which that fails is refused instead.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WordTextFile.h"
#include "wordlist/WordFile.h"

namespace {

using Words = std::vector<std::string>;

struct Refusal {
    std::size_t Number;
    LineProblem Problem;
    bool operator==(const Refusal&) const = default;
};

// Serves the refusals of both ParseWordText and FormatWordText and keeps their order, so the
// expected lists must be in line order too.
std::vector<Refusal> RefusalsOf(const std::vector<RefusedLine>& refused) {
    std::vector<Refusal> refusals;
    for (const RefusedLine& line : refused) {
        refusals.push_back({line.Number, line.Problem});
    }
    return refusals;
}

// A text and all that parsing it must give. Bytes is a std::string because one case holds a NUL,
// where a plain C string would end. When MalformedLine is set, Expected and Refused are empty even
// if good lines come first: one malformed line rejects the whole text.
struct ParseCase {
    const char* Name;
    std::string Bytes;
    Words Expected;  // Windows-1252
    std::vector<Refusal> Refused;
    std::optional<std::size_t> MalformedLine;
};

TEST(WordTextFile, EveryLineIsReadAsATypedWord) {
    const std::vector<ParseCase> cases = {
        {"LF line ends", "abcde\nfghij\n", {"ABCDE", "FGHIJ"}, {}, {}},
        {"no final line end", "abcde\nfghij", {"ABCDE", "FGHIJ"}, {}, {}},
        {"CR LF line ends", "abcde\r\nfghij\r\n", {"ABCDE", "FGHIJ"}, {}, {}},
        {"a byte-order mark",
         "\xEF\xBB\xBF"
         "abcde\n",
         {"ABCDE"},
         {},
         {}},
        {"accented letters", "élève\ncœurs\n", {"\xC9L\xC8VE", "C\x8CURS"}, {}, {}},
        {"empty text", "", {}, {}, {}},
        {"only a line end", "\n", {}, {{1, LineProblem::WrongLength}}, {}},
        {"an empty line in the middle",
         "abcde\n\nfghij\n",
         {"ABCDE", "FGHIJ"},
         {{2, LineProblem::WrongLength}},
         {}},
        {"every line counts in the numbers",
         "abcd\nabcde\nabcdef\n     \nab\tde\nőrült\n",
         {"ABCDE", "     "},
         {{1, LineProblem::WrongLength},
          {3, LineProblem::WrongLength},
          {5, LineProblem::UnknownCharacter},
          {6, LineProblem::UnknownCharacter}},
         {}},
        {"CR line ends", "abcde\rfghij\r", {"ABCDE", "FGHIJ"}, {}, {}},
        {"a DOS end-of-file mark", "abcde\r\nfghij\r\n\x1A", {"ABCDE", "FGHIJ"}, {}, {}},
        {"a DOS end-of-file mark right after a word", "abcde\x1A", {"ABCDE"}, {}, {}},
        {"a Ctrl-Z that does not end the text",
         "\x1A\nabcde\n",
         {"ABCDE"},
         {{1, LineProblem::UnknownCharacter}},
         {}},
        {"CR CR LF line ends, as from a text converted twice",
         "abcde\r\r\nfghij\r\r\n",
         {"ABCDE", "FGHIJ"},
         {},
         {}},
        {"two CRs end two lines",
         "abcde\r\rfghij",
         {"ABCDE", "FGHIJ"},
         {{2, LineProblem::WrongLength}},
         {}},
        {"a CR inside a line ends it",
         "abc\rd\n",
         {},
         {{1, LineProblem::WrongLength}, {2, LineProblem::WrongLength}},
         {}},
        {"a NUL byte", std::string("ab\0de\n", 6), {}, {{1, LineProblem::UnknownCharacter}}, {}},
        {"Windows-1252 bytes are not UTF-8", "abcde\n\xE9l\xE8ve\nfghij\n", {}, {}, 2},
        {"a truncated sequence at the end", "abcde\nabcd\xC3", {}, {}, 2},
        {"an overlong form",
         "\xC1\xA1"
         "bcde\n",
         {},
         {},
         1},
        {"an encoded surrogate",
         "\xED\xA0\x80"
         "bcde\n",
         {},
         {},
         1},
    };
    for (const ParseCase& c : cases) {
        ImportedText text = ParseWordText(c.Bytes);
        // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the case
        // name tells which one failed.
        EXPECT_EQ(text.Words, c.Expected) << c.Name;
        EXPECT_EQ(RefusalsOf(text.Refused), c.Refused) << c.Name;
        EXPECT_EQ(text.MalformedLine, c.MalformedLine) << c.Name;
    }
}

TEST(WordTextFile, AHugeTextIsCountedButOnlyAScreenfulIsKept) {
    std::string text;
    // The bad lines come first, so their line numbers run from 1 to QuotedRefusals + 5 and the
    // numbers of the kept ones can be foretold.
    for (std::size_t i = 0; i < QuotedRefusals + 5; ++i) {
        text += "abc\n";
    }
    for (int i = 0; i < MaxRecords + 3; ++i) {
        text += "abcde\n";
    }
    ImportedText imported = ParseWordText(text);
    EXPECT_EQ(imported.RefusedCount, QuotedRefusals + 5);
    // Must stop the test on failure, since back() on an empty vector is undefined.
    ASSERT_EQ(imported.Refused.size(), QuotedRefusals);
    // The first refusals are the ones kept: the last of them is line QuotedRefusals, not the last
    // bad line of the text.
    EXPECT_EQ(imported.Refused.back().Number, QuotedRefusals);
    // The count goes on past the limit that Words stops at, so a caller can tell how many words
    // did not fit.
    EXPECT_EQ(imported.WordCount, static_cast<std::size_t>(MaxRecords) + 3);
    EXPECT_EQ(imported.Words.size(), static_cast<std::size_t>(MaxRecords));
}

TEST(WordTextFile, ALongLineIsRefusedForWhatItHolds) {
    const std::string letters(100000, 'a');
    // The single leading byte puts each "é" at an odd offset, so a cut at any even offset after
    // it, such as 4096, falls between the two bytes of a character. That must not make the line
    // look malformed.
    std::string accents = "a";  // then two bytes each, from an odd place
    for (int i = 0; i < 5000; ++i) {
        accents += "é";
    }
    // These lines are all far too long, yet length is the reason given only when nothing worse is
    // found: an unknown character outranks it wherever it stands, and malformed UTF-8 rejects the
    // text, including the good "abcde" after it.
    const std::vector<ParseCase> cases = {
        {"letters only", letters, {}, {{1, LineProblem::WrongLength}}, {}},
        {"accented letters, however the line is cut to be checked",
         accents,
         {},
         {{1, LineProblem::WrongLength}},
         {}},
        {"a character the game does not know, far in",
         letters + "ő" + letters,
         {},
         {{1, LineProblem::UnknownCharacter}},
         {}},
        {"a control character at the very end",
         letters + "\x01",
         {},
         {{1, LineProblem::UnknownCharacter}},
         {}},
        {"malformed UTF-8 far in", letters + "\xFF\nabcde\n", {}, {}, 1},
    };
    for (const ParseCase& c : cases) {
        ImportedText text = ParseWordText(c.Bytes);
        EXPECT_EQ(text.Words, c.Expected) << c.Name;
        EXPECT_EQ(RefusalsOf(text.Refused), c.Refused) << c.Name;
        EXPECT_EQ(text.MalformedLine, c.MalformedLine) << c.Name;
    }
}

TEST(WordTextFile, ARefusedLineIsQuotedSafelyForATerminal) {
    ImportedText text = ParseWordText("\x1B[31mabcdefghijklmnopqrstuvwxyz0123456789\n");
    ASSERT_EQ(text.Refused.size(), 1u);
    // Thirty characters are kept before the ellipsis: five for "?[31m" and the 25 letters from a
    // to y. The escape character becomes a question mark, so the rest is plain text.
    EXPECT_EQ(text.Refused[0].Shown, "?[31mabcdefghijklmnopqrstuvwxy…");
}

TEST(WordTextFile, ExportedWordsReadBackAsTheSameList) {
    // Holds what a careless round trip would lose: a repeated word, a leading space, an inner
    // space, and bytes above 0x7F that take two bytes each in UTF-8.
    const Words words = {"ABCDE", "\xC9L\xC8VE", "C\x8CUR\x9F",         "12 45",
                         " ABCD", "ABCDE",       "\xF7\xF7\xF7\xF7\xF7"};
    ExportedText text = FormatWordText(words);
    EXPECT_EQ(text.Bytes, "ABCDE\nÉLÈVE\nCŒURŸ\n12 45\n ABCD\nABCDE\n÷÷÷÷÷\n");
    EXPECT_TRUE(text.Refused.empty());
    ImportedText back = ParseWordText(text.Bytes);
    EXPECT_EQ(back.Words, words);
    EXPECT_TRUE(back.Refused.empty());
}

TEST(WordTextFile, AWordThatWouldNotReadBackIsLeftOutOfTheExport) {
    // "abcde" would come back as capitals, and "AB\nDE" would come back as two short lines. The
    // explicit length 5 keeps the NUL and the letters after it.
    const Words words = {"ABCDE", "abcde", "AB\nDE", "FGHIJ", std::string("AB\0DE", 5)};
    ExportedText text = FormatWordText(words);
    EXPECT_EQ(text.Bytes, "ABCDE\nFGHIJ\n");
    // Here the number is the word's place in the list, counted from 1. Accepted words count too,
    // so the last refusal is 5 and not 4.
    EXPECT_EQ(RefusalsOf(text.Refused), (std::vector<Refusal>{{2, LineProblem::NotCapitals},
                                                              {3, LineProblem::UnknownCharacter},
                                                              {5, LineProblem::UnknownCharacter}}));
    ASSERT_EQ(text.Refused.size(), 3u);
    EXPECT_EQ(text.Refused[0].Shown, "abcde");
    EXPECT_EQ(text.Refused[1].Shown, "AB?DE");
}

TEST(WordTextFile, PrintableTextHidesWhatATerminalWouldObey) {
    struct Case {
        const char* Name;
        std::string Utf8;
        // Counted in characters, without the ellipsis: "abcdef" with 3 gives "abc…", four
        // characters in all. npos means no limit.
        std::size_t Max;
        std::string Shown;
    };
    // A well-formed control character gets one mark however many bytes it takes, so C2 9B becomes
    // a single "?", while malformed bytes get one each.
    const std::vector<Case> cases = {
        {"plain text", "abc", std::string::npos, "abc"},
        {"accents", "élève", std::string::npos, "élève"},
        {"escape", "a\x1B[2J", std::string::npos, "a?[2J"},
        {"DEL", "a\x7F", std::string::npos, "a?"},
        {"a C1 control sequence introducer",
         "a\xC2\x9B"
         "2J",
         std::string::npos, "a?2J"},
        {"malformed bytes, one mark each", "a\xFF\xFE", std::string::npos, "a??"},
        {"cut after the maximum", "abcdef", 3, "abc…"},
        {"not cut at exactly the maximum", "abc", 3, "abc"},
        {"characters, not bytes, are counted", "ééééé", 4, "éééé…"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrintableText(c.Utf8, c.Max), c.Shown) << c.Name;
    }
}

}  // namespace
