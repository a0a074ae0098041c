/*
 * Checks the conversion between a settings state and the text of its file, in memory and without
 * touching a disk. FormatSettings writes sixteen lines: three colours, SoundOff, then name and
 * score of the two record tables in turn. ParseSettings reads them back in that order and stops at
 * the first bad line, ParseColours needs only the first three, and ReadsWhole tells whether a save
 * could replace the bytes without losing anything. FieldsOf turns a state into a list in the order
 * of the lines, so whole states can be compared and a partly read one can be put together.
 */
#include "settings/SettingsText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "support/SettingsFields.h"

namespace {

// Covers the cases the format must keep apart: a positive and a negative colour, a comma, quotes,
// two blanks in a row, bytes above 127 and a record with both texts empty. The last score has no
// blank in front, to show that a score is written as it stands.
SettingsState SampleState() {
    SettingsState s;
    s.ScreenColour = 12632256;
    // RGB keeps blue in the third byte, so this is 128 * 65536 = 8388608, the second line of
    // SampleFile.
    s.TextBackColour = RGB(0, 0, 128);
    s.TextColour = -2147483643;
    s.SoundOff = -1;
    s.FastRecords = {{{"H\xE9l\xE8ne", " 381.5"}, {"Dupont, Jean", " 300"}, {"", ""}}};
    // The last name below is split in two because a hex escape takes in all hex digits that
    // follow, and the d of "dipe" is one.
    s.FaultlessRecords = {{{"\"Le Roi\" des mots", " 12"},
                           {"A  B", " 7"},
                           {"\x8C"
                            "dipe",
                            "3"}}};
    return s;
}

// A state that no file line gives, to see what a failed read left alone.
SettingsState BeforeState() {
    SettingsState s;
    s.ScreenColour = 111;
    s.TextBackColour = 222;
    s.TextColour = 333;
    s.SoundOff = 444;
    for (std::size_t entry = 0; entry < 3; ++entry) {
        s.FastRecords[entry] = {"old fast name", "old fast score"};
        s.FaultlessRecords[entry] = {"old faultless name", "old faultless score"};
    }
    return s;
}

// The last line gets an end as well, so a caller that wants a text without it must cut it off. A
// vector of twelve empty strings gives twelve empty lines.
std::string Lines(const std::vector<std::string>& lines, std::string_view end = "\r\n") {
    std::string out;
    for (const std::string& line : lines) {
        out += line;
        out += end;
    }
    return out;
}

// The file of SampleState, written by hand: the fixture the format must give.
const std::string SampleFile =
    " 12632256\r\n"
    " 8388608\r\n"
    "-2147483643\r\n"
    "-1\r\n"
    "H\xE9l\xE8ne\r\n"
    " 381.5\r\n"
    "\"Le Roi\" des mots\r\n"
    " 12\r\n"
    "Dupont, Jean\r\n"
    " 300\r\n"
    "A  B\r\n"
    " 7\r\n"
    "\r\n"
    "\r\n"
    "\x8C"
    "dipe\r\n"
    "3\r\n";

TEST(SettingsText, FormatWritesSixteenInterleavedLines) {
    SettingsState s = SampleState();
    EXPECT_EQ(FormatSettings(s, s.ScreenColour, s.TextBackColour, s.TextColour), SampleFile);
}

TEST(SettingsText, ColoursComeFromTheArgumentsNotTheState) {
    SettingsState s = SampleState();
    std::string bytes = FormatSettings(s, 0, -5, 2147483647);
    // The first "-1" line is SoundOff, so the cut leaves just the three colour lines.
    EXPECT_EQ(bytes.substr(0, bytes.find("-1\r\n")), " 0\r\n-5\r\n 2147483647\r\n");
}

TEST(SettingsText, RoundTripKeepsEveryValue) {
    SettingsState written = SampleState();
    SettingsState read;
    ASSERT_TRUE(ParseSettings(
        FormatSettings(written, written.ScreenColour, written.TextBackColour, written.TextColour),
        read));
    SettingsFields expected = FieldsOf(written);
    // Score texts lose the leading blank they were written with.
    for (std::string& field : expected) {
        // The check for an empty field comes first because front() may not be called on an empty
        // string, and the third fast record has empty texts.
        if (!field.empty() && field.front() == ' ') {
            field.erase(0, 1);
        }
    }
    EXPECT_EQ(FieldsOf(read), expected);
}

TEST(SettingsText, EmptyRecordsStillGiveSixteenLines) {
    SettingsState empty;
    std::string bytes = FormatSettings(empty, 0, 0, 0);
    EXPECT_EQ(bytes, " 0\r\n 0\r\n 0\r\n 0\r\n" + Lines(std::vector<std::string>(12)));
    // Starting from old texts shows that an empty line really clears a field; with a default
    // state, a field that was skipped would look the same.
    SettingsState read = BeforeState();
    EXPECT_TRUE(ParseSettings(bytes, read));
    EXPECT_EQ(FieldsOf(read), FieldsOf(empty));
}

TEST(SettingsText, ScoreWrittenWithBlankIsReadWithoutIt) {
    SettingsState s;
    s.FaultlessRecords[0] = {"Zo\xE9", " 7"};
    std::string first = FormatSettings(s, 0, 0, 0);
    EXPECT_NE(first.find("\r\n 7\r\n"), std::string::npos);
    SettingsState read;
    ASSERT_TRUE(ParseSettings(first, read));
    EXPECT_EQ(read.FaultlessRecords[0].Score, "7");
    EXPECT_EQ(read.FaultlessRecords[0].Name, "Zo\xE9");
    std::string second = FormatSettings(read, 0, 0, 0);
    // The blank is not put back, so the line " 7" becomes "7" once the file has been loaded and
    // saved again.
    EXPECT_NE(second.find("\r\n7\r\n"), std::string::npos);
}

TEST(SettingsText, UnusualSoundOffIsKeptAndWrittenBack) {
    SettingsState read;
    ASSERT_TRUE(
        ParseSettings(Lines({"0", "0", "0", "5"}) + Lines(std::vector<std::string>(12)), read));
    // SoundOff is kept as a number and not reduced to on or off.
    EXPECT_EQ(read.SoundOff, 5);
    // Four lines of four bytes each, a blank, a digit, CR and LF, make up the 16 bytes compared.
    EXPECT_EQ(FormatSettings(read, 0, 0, 0).substr(0, 16), " 0\r\n 0\r\n 0\r\n 5\r\n");
}

TEST(SettingsText, AcceptedLineForms) {
    struct Case {
        const char* What;
        std::string Bytes;
    };
    const std::vector<std::string> lines = {"1", "2", "3", "-1", "a", "1", "b", "2",
                                            "c", "3", "d", "4",  "e", "5", "f", "6"};
    std::string lfOnly = Lines(lines, "\n");
    std::string noLastEnd = Lines(lines);
    // Takes away the final CR LF, leaving the 6 as the last byte.
    noLastEnd.resize(noLastEnd.size() - 2);
    // All cases must give the same values as the plain CR LF file, so CR CR LF has to count as one
    // line end and the blanks around names and numbers must go. Being accepted here does not mean
    // that a save may replace the file: ReadsWhole refuses the one with an extra line.
    const Case cases[] = {
        {"CR LF", Lines(lines)},
        {"LF alone", lfOnly},
        {"mixed line ends", Lines({"1", "2"}, "\n") + Lines({"3", "-1", "a", "1", "b", "2"}) +
                                Lines({"c", "3", "d", "4", "e", "5", "f", "6"}, "\n")},
        {"last line without line end", noLastEnd},
        {"blanks around numbers and texts",
         Lines({"  1", "2  ", "\t3\t", " -1 ", "  a", "1  ", " b ", "2", "c", "3", "d", "4", "e",
                "5", "f", "6"})},
        {"plus sign",
         Lines({"+1", "2", "3", "-1", "a", "1", "b", "2", "c", "3", "d", "4", "e", "5", "f", "6"})},
        {"lines after the sixteenth", Lines(lines) + "extra\r\n"},
        {"CR alone", Lines(lines, "\r")},
        {"CR CR LF", Lines(lines, "\r\r\n")},
        {"CR CR LF, LF and CR LF",
         Lines({"1", "2", "3", "-1"}, "\n") + Lines({"a", "1", "b", "2"}, "\r\r\n") +
             Lines({"c", "3", "d", "4"}, "\n") + Lines({"e", "5", "f", "6"})},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" + Lines(lines)},
        {"DOS end-of-file mark", Lines(lines) + "\x1A"},
        {"DOS end-of-file mark right after the last line", noLastEnd + "\x1A"},
        {"DOS end-of-file mark after CR alone", Lines(lines, "\r") + "\x1A"},
    };
    for (const Case& c : cases) {
        SettingsState read;
        EXPECT_TRUE(ParseSettings(c.Bytes, read)) << c.What;
        EXPECT_EQ(read.ScreenColour, 1) << c.What;
        EXPECT_EQ(read.TextBackColour, 2) << c.What;
        EXPECT_EQ(read.TextColour, 3) << c.What;
        EXPECT_EQ(read.SoundOff, -1) << c.What;
        // The fields checked run from the first line to the sixteenth, so a line end counted twice
        // or missed would shift some of them and show.
        EXPECT_EQ(read.FastRecords[0].Name, "a") << c.What;
        EXPECT_EQ(read.FaultlessRecords[0].Name, "b") << c.What;
        EXPECT_EQ(read.FastRecords[1].Name, "c") << c.What;
        EXPECT_EQ(read.FaultlessRecords[2].Name, "f") << c.What;
        EXPECT_EQ(read.FaultlessRecords[2].Score, "6") << c.What;
    }
}

// A CR alone inside a line of a file with LF line ends is a byte of that
// line: the lines after it stay in place, a score line stays a score.
TEST(SettingsText, ACrAloneEndsALineOnlyInAFileWithoutLf) {
    // If the CR inside "Ali\rce" ended a line, "ce" would become the score and the rest would move
    // down by one. The CR at the end of "c\rc\r" joins the line end instead: it gives CR CR LF in
    // one file and CR LF in the other, so the name read is "c\rc" in both.
    const std::vector<std::string> lines = {"1",      "2", "3", "-1", "Ali\rce", "381", "b", "2",
                                            "c\rc\r", "3", "d", "4",  "e",       "5",   "f", "6"};
    for (const char* end : {"\r\n", "\n"}) {
        SettingsState read;
        ASSERT_TRUE(ParseSettings(Lines(lines, end), read)) << end;
        EXPECT_EQ(read.FastRecords[0].Name, "Ali\rce");
        EXPECT_EQ(read.FastRecords[0].Score, "381");
        EXPECT_EQ(read.FaultlessRecords[0].Name, "b");
        EXPECT_EQ(read.FastRecords[1].Name, "c\rc");
        EXPECT_EQ(read.FastRecords[1].Score, "3");
        EXPECT_EQ(read.FaultlessRecords[2].Score, "6");
        // A save would write the CR as a blank: the file is kept first.
        EXPECT_FALSE(ReadsWhole(Lines(lines, end)));
    }
}

// Empty lines in a CR-only file are lines, as in any other.
TEST(SettingsText, EmptyLinesWithCrAlone) {
    SettingsState read = BeforeState();
    EXPECT_TRUE(ParseSettings(
        Lines({"1", "2", "3", "0", "", "", "b", "", "", "", "", "", "", "", "f", "6"}, "\r"),
        read));
    EXPECT_EQ(read.FastRecords[0].Name, "");
    EXPECT_EQ(read.FaultlessRecords[0].Name, "b");
    EXPECT_EQ(read.FaultlessRecords[2].Name, "f");
    EXPECT_EQ(read.FaultlessRecords[2].Score, "6");
}

// After a byte-order mark, a UTF-8 text is taken back to Windows-1252; bytes
// that are not UTF-8 are taken as they are.
TEST(SettingsText, AByteOrderMarkedFileIsReadFromUtf8) {
    std::vector<std::string> lines = {"1",
                                      "2",
                                      "3",
                                      "0",
                                      "H\xC3\xA9l\xC3\xA8ne",
                                      " 381.5",
                                      "\xC5\x92"
                                      "dipe",
                                      "3",
                                      "",
                                      "",
                                      "",
                                      "",
                                      "",
                                      "",
                                      "",
                                      ""};
    SettingsState read;
    // Two bytes in the file become one in the state: C3 A9 gives E9, and C5 92 gives 8C.
    ASSERT_TRUE(ParseSettings("\xEF\xBB\xBF" + Lines(lines), read));
    EXPECT_EQ(read.FastRecords[0].Name, "H\xE9l\xE8ne");
    EXPECT_EQ(read.FaultlessRecords[0].Name,
              "\x8C"
              "dipe");

    // The byte E9 followed by a plain letter is not valid UTF-8, and this one line decides for the
    // whole text: the C5 92 two lines further down now stays as two bytes.
    lines[4] = "H\xE9l\xE8ne";
    ASSERT_TRUE(ParseSettings("\xEF\xBB\xBF" + Lines(lines), read));
    EXPECT_EQ(read.FastRecords[0].Name, "H\xE9l\xE8ne");
    EXPECT_EQ(read.FaultlessRecords[0].Name,
              "\xC5\x92"
              "dipe");

    // The text is valid UTF-8 again, but Windows-1252 has no place for the letter C5 81, so the
    // plain L stands in for it.
    lines[4] = "\xC5\x81ukasz";
    ASSERT_TRUE(ParseSettings("\xEF\xBB\xBF" + Lines(lines), read));
    EXPECT_EQ(read.FastRecords[0].Name, "Lukasz");
}

// What a save may replace without losing anything.
TEST(SettingsText, ReadsWholeTable) {
    const std::vector<std::string> lines = {"1", "2", "3", "0", "a", "1", "b", "2",
                                            "c", "3", "d", "4", "e", "5", "f", "6"};
    struct Case {
        const char* What;
        std::string Bytes;
        bool Whole;
    };
    // The question is whether writing the values back would lose anything. A tab in or after a
    // name would not come back, while one before a number carries nothing. A Ctrl-Z followed by a
    // line end is no end mark but a seventeenth line that is not blank.
    const Case cases[] = {
        {"sixteen lines", Lines(lines), true},
        {"CR alone", Lines(lines, "\r"), true},
        {"no last line end", Lines(lines).substr(0, Lines(lines).size() - 2), true},
        {"blank lines after", Lines(lines) + "\r\n  \r\n\t\n", true},
        {"byte-order mark", "\xEF\xBB\xBF" + Lines(lines), true},
        {"DOS end-of-file mark", Lines(lines) + "\x1A", true},
        {"a Ctrl-Z that does not end the file", Lines(lines) + "\x1A\r\n", false},
        {"empty", "", false},
        {"fifteen lines", Lines({lines.begin(), lines.end() - 1}), false},
        {"a line after the sixteenth", Lines(lines) + "Marie\r\n", false},
        {"a bad number", "x" + Lines(lines), false},
        {"a tab inside a name",
         Lines({"1", "2", "3", "0", "a\tb", "1", "b", "2", "c", "3", "d", "4", "e", "5", "f", "6"}),
         false},
        {"a tab after a name",
         Lines({"1", "2", "3", "0", "a", "1", "b\t", "2", "c", "3", "d", "4", "e", "5", "f", "6"}),
         false},
        {"a tab before a number",
         Lines({"\t1", "2", "3", "0", "a", "1", "b", "2", "c", "3", "d", "4", "e", "5", "f", "6"}),
         true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadsWhole(c.Bytes), c.Whole) << c.What;
    }
    std::vector<std::string> outside = lines;
    outside[4] = "\xC5\x81ukasz";
    EXPECT_FALSE(ReadsWhole("\xEF\xBB\xBF" + Lines(outside)))
        << "the name would be written back as Lukasz";
    // This letter has a Windows-1252 byte, E9, so nothing would be lost.
    outside[4] = "\xC3\xA9";
    EXPECT_TRUE(ReadsWhole("\xEF\xBB\xBF" + Lines(outside)));
}

TEST(SettingsText, ColoursTakeTheWholeInt32Range) {
    // The lowest value is built by a subtraction because 2147483648 does not fit an int, and the
    // minus sign is applied only after the literal has been read.
    const Colour colours[] = {-2147483647 - 1, -2147483643, -1, 0, 16777215, 2147483647};
    for (Colour colour : colours) {
        SettingsState s;
        SettingsState read;
        ASSERT_TRUE(ParseSettings(FormatSettings(s, colour, colour, colour), read)) << colour;
        EXPECT_EQ(read.ScreenColour, colour);
        EXPECT_EQ(read.TextBackColour, colour);
        EXPECT_EQ(read.TextColour, colour);
    }
}

// Each way the file can be broken: the read stops at the bad line, the values
// before it are new, the others are as they were.
TEST(SettingsText, BrokenFilesStopAtTheBadLine) {
    struct Case {
        const char* What;
        std::string Bytes;
        std::size_t ValuesRead;
    };
    // Gives a good file with one line replaced. Lines before the index stay readable, so in the
    // cases below ValuesRead equals the index of the replaced line.
    auto withLine = [](std::size_t index, std::string line) {
        std::vector<std::string> lines = {"1", "2", "3", "0", "a", "1", "b", "2",
                                          "c", "3", "d", "4", "e", "5", "f", "6"};
        lines[index] = std::move(line);
        return Lines(lines);
    };
    // The numbers out of range lie just one past the limits: 2147483648 and -2147483649 for a
    // colour, 32768 and -32769 for SoundOff, which has only 16 bits. A blank line is no number
    // either, and so does not count as 0.
    const Case cases[] = {
        {"empty file", "", 0},
        {"four lines", Lines({"1", "2", "3", "0"}), 4},
        {"fifteen lines",
         Lines({"1", "2", "3", "0", "a", "1", "b", "2", "c", "3", "d", "4", "e", "5", "f"}), 15},
        {"text in a colour line", withLine(1, "bleu"), 1},
        {"number followed by text", withLine(0, "12abc"), 0},
        {"empty colour line", withLine(2, ""), 2},
        {"blank colour line", withLine(2, "   "), 2},
        {"decimal colour", withLine(0, "1.5"), 0},
        {"two numbers on a line", withLine(0, "1 2"), 0},
        {"sign alone", withLine(0, "-"), 0},
        {"colour above int32", withLine(1, "2147483648"), 1},
        {"colour below int32", withLine(1, "-2147483649"), 1},
        {"SoundOff above int16", withLine(3, "32768"), 3},
        {"SoundOff below int16", withLine(3, "-32769"), 3},
        {"text in SoundOff", withLine(3, "oui"), 3},
    };
    for (const Case& c : cases) {
        SettingsState read = BeforeState();
        EXPECT_FALSE(ParseSettings(c.Bytes, read)) << c.What;
        SettingsState all;
        ParseSettings(withLine(0, "1"), all);
        SettingsFields expected = FieldsOf(BeforeState());
        SettingsFields fromFile = FieldsOf(all);
        // The first ValuesRead fields come from the file and the rest from BeforeState. With 15
        // values read, only the last score keeps its old text; with 0, nothing changes.
        for (std::size_t i = 0; i < c.ValuesRead; ++i) {
            expected[i] = fromFile[i];
        }
        EXPECT_EQ(FieldsOf(read), expected) << c.What;
    }
}

// A last line end followed by an empty line is a sixteenth line, empty.
// A text longer than any the game writes is a read failure; the longest is
// read and written back whole.
TEST(SettingsText, TextsAreReadUpToTheLongest) {
    SettingsState s;
    s.FaultlessRecords[2].Name = std::string(LongestSettingsText, 'N');
    const std::string longest = FormatSettings(s, 0, 0, 0);
    SettingsState read;
    ASSERT_TRUE(ParseSettings(longest, read));
    EXPECT_EQ(read.FaultlessRecords[2].Name, s.FaultlessRecords[2].Name);
    EXPECT_TRUE(ReadsWhole(longest));

    // One byte more is refused by the parser. FormatSettings still writes it, so keeping texts
    // within the limit is up to whoever fills the state.
    s.FaultlessRecords[2].Name += 'N';
    EXPECT_FALSE(ParseSettings(FormatSettings(s, 0, 0, 0), read));
}

TEST(SettingsText, AnEmptyLastLineCounts) {
    SettingsState read = BeforeState();
    // The text ends in "f", CR LF, CR LF: the second line end closes an empty sixteenth line,
    // which is a valid score. With only one line end after "f" there would be fifteen lines, and
    // the read would fail.
    EXPECT_TRUE(ParseSettings(
        Lines({"1", "2", "3", "0", "a", "1", "b", "2", "c", "3", "d", "4", "e", "5", "f", ""}),
        read));
    EXPECT_EQ(read.FaultlessRecords[2].Name, "f");
    EXPECT_EQ(read.FaultlessRecords[2].Score, "");
}

TEST(SettingsText, ControlBytesInTextsAreWrittenAsBlanks) {
    SettingsState s;
    // CR and LF are replaced one by one, so the name comes back with two blanks between a and b.
    s.FastRecords[0].Name = "a\r\nb";
    // The length is given because the name holds a zero byte, where a plain C string would end.
    // The 7F at the end becomes a blank too, which the read then trims, leaving "c d e".
    s.FastRecords[1].Name = std::string("c\0d\te\x7F", 6);
    s.FastRecords[1].Score = "\n";
    std::string bytes = FormatSettings(s, 0, 0, 0);
    // Sixteen LF are the line ends alone; a line break left inside a text would add one and shift
    // the lines after it.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 16);
    SettingsState read;
    ASSERT_TRUE(ParseSettings(bytes, read));
    EXPECT_EQ(read.FastRecords[0].Name, "a  b");
    EXPECT_EQ(read.FastRecords[1].Name, "c d e");
    EXPECT_EQ(read.FastRecords[1].Score, "");
}

TEST(SettingsText, ColoursAreHandedOnAsRead) {
    std::vector<Colour> applied;
    // One callback serves all three parses, so the list is cleared between them.
    auto apply = [&](Colour colour) { applied.push_back(colour); };
    EXPECT_TRUE(ParseColours(Lines({" 255", "-2147483643", " 65280"}), apply));
    EXPECT_EQ(applied, (std::vector<Colour>{255, -2147483643, 65280}));

    applied.clear();
    EXPECT_FALSE(ParseColours(Lines({" 1", " 2", "vert"}), apply));
    // The callback runs as each line is read, so 1 and 2 have been handed on before "vert" makes
    // the parse fail. A caller must expect a false result with some colours already applied.
    EXPECT_EQ(applied, (std::vector<Colour>{1, 2}));

    applied.clear();
    // The text may also just end too early: one good line is handed on, then the missing second
    // one gives false.
    EXPECT_FALSE(ParseColours(" 1\n", apply));
    EXPECT_EQ(applied, (std::vector<Colour>{1}));
}

}  // namespace
