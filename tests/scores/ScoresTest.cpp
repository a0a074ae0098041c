/*
 * Checks the arithmetic and text rules behind the scores, mostly through tables of cases run in a
 * loop. Scores are kept as text in the record table, so the reading of numbers, their writing and
 * the entering of records depend on one another: a text written with its blank must read back as
 * the same number. The expected values are whole numbers, halves or short texts, which allows
 * exact comparison without a tolerance.
 */
#include "scores/Scores.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/FakePlatform.h"

namespace {

TEST(Scores, ScoreNumberReadsTheNumberAtTheStart) {
    struct Case {
        std::string Text;
        double Number;
    };
    // Leading blanks are skipped, then the longest number at the start counts. A comma ends it, so
    // "12,5" gives 12, and a text without a number at its start gives 0.
    const Case cases[] = {
        {"", 0},        {"   ", 0},   {" 381.5", 381.5}, {"381.5", 381.5},
        {"  400", 400}, {"-50", -50}, {" -0.5", -0.5},   {"18.5 points", 18.5},
        {"7", 7},       {"abc", 0},   {"-", 0},          {"x12", 0},
        {"+3", 3},      {".5", 0.5},  {"12,5", 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScoreNumber(c.Text), c.Number) << '"' << c.Text << '"';
    }
}

TEST(Scores, ScoreTextHasNoTrailingZeros) {
    struct Case {
        double Value;
        std::string Text;
    };
    // Negative zero must lose its sign, or a score of nothing would show as "-0".
    const Case cases[] = {
        {400, "400"}, {18.5, "18.5"}, {381.5, "381.5"}, {-50, "-50"}, {0, "0"},
        {-0.0, "0"},  {0.5, "0.5"},   {-0.5, "-0.5"},   {7, "7"},     {16384, "16384"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScoreText(c.Value), c.Text) << c.Value;
    }
}

TEST(Scores, RecordScoreTextHasABlankUnlessNegative) {
    EXPECT_EQ(RecordScoreText(381.5), " 381.5");
    EXPECT_EQ(RecordScoreText(7), " 7");
    EXPECT_EQ(RecordScoreText(0), " 0");
    EXPECT_EQ(RecordScoreText(-12.5), "-12.5");
    // The leading blank must not disturb reading, because stored records are compared as numbers
    // later.
    EXPECT_EQ(ScoreNumber(RecordScoreText(381.5)), 381.5);
}

TEST(Scores, FastScoreFormulas) {
    struct Case {
        int WordsFound, WordsToFind, TimePenalty;
        FastScore Expected;
    };
    // Each found word earns 40, each missing word costs 40 and each second costs a half. For 7 of
    // 10 words with a penalty of 20: 280 - 10 - 120 = 150. The total is not held at 0, so a
    // penalty of 1000 gives 400 - 500 = -100.
    const Case cases[] = {
        {10, 10, 37, {400, 18.5, 0, 381.5}}, {10, 10, 0, {400, 0, 0, 400}},
        {10, 10, 800, {400, 400, 0, 0}},     {10, 10, 801, {400, 400.5, 0, -0.5}},
        {10, 10, 1000, {400, 500, 0, -100}}, {7, 10, 20, {280, 10, 120, 150}},
    };
    for (const Case& c : cases) {
        FastScore score = ComputeFastScore(c.WordsFound, c.WordsToFind, c.TimePenalty);
        SCOPED_TRACE(testing::Message()
                     << c.WordsFound << "/" << c.WordsToFind << " penalty " << c.TimePenalty);
        EXPECT_EQ(score.FoundPoints, c.Expected.FoundPoints);
        EXPECT_EQ(score.TimePoints, c.Expected.TimePoints);
        EXPECT_EQ(score.ErrorPoints, c.Expected.ErrorPoints);
        EXPECT_EQ(score.Total, c.Expected.Total);
    }
}

TEST(Scores, TimePenaltySteps) {
    struct WordTimeCase {
        std::int16_t penalty;
        std::int32_t start;
        double now;
        std::int16_t expected;
    };
    // The elapsed time is rounded and added to the penalty. A clock behind its start gets a day of
    // 86400 seconds: 8 - 86390 + 86400 = 18. By the same rule half a second short becomes 86399.5,
    // which is cut to 32767, as is 32760 + 100.
    const WordTimeCase wordTimes[] = {
        {0, 36000, 36020.4, 20},
        {0, 36000, 36018.5, 18},  // a half goes to the even neighbour
        {0, 36000, 36019.5, 20},
        {0, 86390, 8.0, 18},             // across midnight
        {0, 86399, 0.5, 2},              // 1.5 s across midnight, to the even neighbour
        {0, 36000, 35999.5, 32767},      // the clock half a second short of its start: a day
        {32760, 36000, 36100.0, 32767},  // kept within 16 bits
    };
    for (const WordTimeCase& c : wordTimes) {
        SCOPED_TRACE(testing::Message() << c.penalty << " from " << c.start << " to " << c.now);
        EXPECT_EQ(AddWordTime(c.penalty, c.start, c.now), c.expected);
    }
    struct AllowanceCase {
        std::int16_t penalty;
        int attempts;
        std::int16_t expected;
    };
    // Each attempt takes off 1.25 seconds before rounding: 20 - 3 x 1.25 = 16.25 gives 16. The
    // result may go below zero, and -32767 - 6.25 is held at -32768, the lowest 16-bit value.
    const AllowanceCase allowances[] = {
        {20, 3, 16},  // 16.25
        {18, 1, 17},  // 16.75
        {0, 2, -2},   // -2.5 goes to the even neighbour
        {1, 5, -5},   // -5.25: a penalty can become a bonus
        {-32767, 5, -32768},
    };
    for (const AllowanceCase& c : allowances) {
        SCOPED_TRACE(testing::Message() << c.penalty << " after " << c.attempts << " attempts");
        EXPECT_EQ(SubtractSoundAllowance(c.penalty, c.attempts), c.expected);
    }
}

// An empty score also empties the name, so such an entry is wholly blank, like one never filled.
RecordTable TableOf(const std::string& a, const std::string& b, const std::string& c) {
    return {{{a.empty() ? "" : "Anne", a},
             {b.empty() ? "" : "Bruno", b},
             {c.empty() ? "" : "Chlo\xE9", c}}};
}

TEST(Scores, EnterRecordCases) {
    struct Case {
        const char* What;
        RecordTable Before;
        double Score;
        std::optional<std::string> Answer;  // empty: the box is cancelled
        RecordTable After;
        bool Entered;
    };
    // The new score replaces the first entry it strictly beats, and the other entries stay where
    // they are. A score of 300 passes 390 and its equal 300, then replaces 200; 395 replaces 390,
    // and Anne's record is lost instead of moving to second place.
    const Case cases[] = {
        {"beats entry 3 only, equal to entry 2",
         TableOf(" 390", " 300", " 200"),
         300,
         "Marie",
         {{{"Anne", " 390"}, {"Bruno", " 300"}, {"Marie", "new"}}},
         true},
        {"beats entry 1: nothing moves down",
         TableOf(" 390", " 300", " 200"),
         395,
         "Paul",
         {{{"Paul", "new"}, {"Bruno", " 300"}, {"Chlo\xE9", " 200"}}},
         true},
        {"equal to entry 3", TableOf(" 390", " 300", " 200"), 200, "Zo\xC3\xA9",
         TableOf(" 390", " 300", " 200"), false},
        {"below every entry", TableOf("390", "300", "200"), 150.5, "X",
         TableOf("390", "300", "200"), false},
        {"empty table, score 0", TableOf("", "", ""), 0, "X", TableOf("", "", ""), false},
        {"empty table, negative score", TableOf("", "", ""), -0.5, "X", TableOf("", "", ""), false},
        {"empty table, score 0.5",
         TableOf("", "", ""),
         0.5,
         "Ana",
         {{{"Ana", "new"}, {"", ""}, {"", ""}}},
         true},
        {"cancel stores an empty name",
         TableOf(" 10", "", ""),
         4,
         std::nullopt,
         {{{"Anne", " 10"}, {"", "new"}, {"", ""}}},
         true},
        {"half points beat",
         TableOf("381", "", ""),
         381.5,
         "Lu",
         {{{"Lu", "new"}, {"", ""}, {"", ""}}},
         true},
        {"a non-numeric score counts as 0",
         TableOf("abc", "", ""),
         1,
         "Lu",
         {{{"Lu", "new"}, {"", ""}, {"", ""}}},
         true},
        {"the name is made Windows-1252",
         TableOf("", "", ""),
         5,
         "Zo\xC3\xA9 \xC5\x81uk\r\n",
         {{{"Zo\xE9 Luk  ", "new"}, {"", ""}, {"", ""}}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        FakePlatform platform;
        // With nothing queued, the fake platform stands for a cancelled box: the score is still
        // entered, under an empty name.
        if (c.Answer) {
            platform.InputAnswers.push_back(*c.Answer);
        }
        RecordTable table = c.Before;
        // The text "new" differs from the number on purpose: the number decides the place, and the
        // text is stored exactly as given.
        EXPECT_EQ(EnterRecord(table, c.Score, "new", platform), c.Entered);
        for (std::size_t entry = 0; entry < 3; ++entry) {
            // In the Windows-1252 case the letter outside that set becomes a plain L, and the
            // carriage return and line feed become one blank each.
            EXPECT_EQ(table[entry].Name, c.After[entry].Name) << "entry " << entry + 1;
            EXPECT_EQ(table[entry].Score, c.After[entry].Score) << "entry " << entry + 1;
        }
        // An assertion that stops the test, because the lines below read the first input, which
        // must exist. It also checks that a score that does not enter opens no box.
        ASSERT_EQ(platform.Inputs.size(), c.Entered ? 1u : 0u);
        if (c.Entered) {
            EXPECT_EQ(platform.Inputs[0].Prompt, "Entrez votre nom...");
            EXPECT_EQ(platform.Inputs[0].Title, "Meilleur score");
            EXPECT_EQ(platform.Inputs[0].DefaultText, "");
        }
        EXPECT_TRUE(platform.Messages.empty());
    }
}

}  // namespace
