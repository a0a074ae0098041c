/*
 * Builds the score sheets of fast and faultless games and checks their labels together with the
 * record table passed in, which is changed in place when a score enters it. Each test starts from
 * its own settings and a fake platform that hands out queued names and keeps a list of the input
 * boxes asked for. An empty list therefore shows that the player was not asked for a name.
 */
#include "scores/ScoreSheet.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "settings/SettingsState.h"
#include "support/FakePlatform.h"

namespace {

// A fast game of ten words.
FastGameCounters FastGame(int wordsFound, int timePenalty) {
    return {static_cast<std::int16_t>(wordsFound), 10, static_cast<std::int16_t>(timePenalty)};
}

std::int16_t FaultlessGame(int wordsFound) {
    return static_cast<std::int16_t>(wordsFound);
}

TEST(ScoreSheet, FastGameOnAnEmptyTable) {
    FakePlatform platform;
    platform.InputAnswers.push_back("Ren\xC3\xA9");
    SettingsState settings;

    ScoreSheet sheet = FastScoreSheet(FastGame(10, 37), settings.FastRecords, platform);

    // Ten words at 40 points give 400, half of the 37 seconds is 18.5, and no word was missed: 400
    // - 18.5 - 0 = 381.5.
    EXPECT_EQ(sheet.Label4, "400");
    EXPECT_EQ(sheet.Label8, "18.5");
    EXPECT_EQ(sheet.Label9, "0");
    EXPECT_EQ(sheet.Label12, "381.5");
    EXPECT_TRUE(sheet.RecordEntered);
    EXPECT_EQ(platform.Inputs.size(), 1u);
    // The platform answers in UTF-8, and the table keeps Windows-1252: the two bytes C3 A9 become
    // the single byte E9.
    EXPECT_EQ(settings.FastRecords[0].Name, "Ren\xE9");
    EXPECT_EQ(settings.FastRecords[0].Score, " 381.5");
    EXPECT_EQ(sheet.Label14, (std::array<std::string, 3>{"Ren\xE9", "", ""}));
    EXPECT_EQ(sheet.Label15, (std::array<std::string, 3>{" 381.5", "", ""}));
    EXPECT_TRUE(settings.FaultlessRecords[0].Name.empty());
    EXPECT_TRUE(platform.Messages.empty());
}

TEST(ScoreSheet, FastGameOverEightHundredSecondsNeverEntersTheTable) {
    FakePlatform platform;
    SettingsState settings;

    ScoreSheet sheet = FastScoreSheet(FastGame(10, 801), settings.FastRecords, platform);

    EXPECT_EQ(sheet.Label8, "400.5");
    // 400 - 400.5 = -0.5, which does not beat an empty entry, since that counts as 0.
    EXPECT_EQ(sheet.Label12, "-0.5");
    EXPECT_FALSE(sheet.RecordEntered);
    EXPECT_TRUE(platform.Inputs.empty());
    EXPECT_EQ(sheet.Label14, (std::array<std::string, 3>{}));
}

TEST(ScoreSheet, FastGameEqualToEntryThreeChangesNothing) {
    FakePlatform platform;
    SettingsState settings;
    // The third score equals the new one as a number, though a new record would be written with a
    // leading blank. A tie does not enter.
    settings.FastRecords = {{{"Anne", "390"}, {"Bruno", "385"}, {"Chlo\xE9", "381.5"}}};

    ScoreSheet sheet = FastScoreSheet(FastGame(10, 37), settings.FastRecords, platform);

    EXPECT_FALSE(sheet.RecordEntered);
    EXPECT_TRUE(platform.Inputs.empty());
    EXPECT_EQ(sheet.Label14, (std::array<std::string, 3>{"Anne", "Bruno", "Chlo\xE9"}));
    EXPECT_EQ(sheet.Label15, (std::array<std::string, 3>{"390", "385", "381.5"}));
}

TEST(ScoreSheet, FaultlessGameEndedOnTheFirstWord) {
    FakePlatform platform;
    SettingsState settings;

    ScoreSheet sheet = FaultlessScoreSheet(FaultlessGame(0), settings.FaultlessRecords, platform);

    EXPECT_EQ(sheet.Label4, "0");
    EXPECT_FALSE(sheet.RecordEntered);
    EXPECT_TRUE(platform.Inputs.empty());
    EXPECT_EQ(sheet.Label15, (std::array<std::string, 3>{}));
}

TEST(ScoreSheet, FaultlessRecordTakesItsPlaceWithItsBlank) {
    FakePlatform platform;
    platform.InputAnswers.push_back("Zo\xC3\xA9");
    SettingsState settings;
    settings.FaultlessRecords = {{{"Anne", "9"}, {"Bruno", "5"}, {"", ""}}};
    settings.FastRecords[0] = {"Paul", "381.5"};

    ScoreSheet sheet = FaultlessScoreSheet(FaultlessGame(7), settings.FaultlessRecords, platform);

    EXPECT_EQ(sheet.Label4, "7");
    EXPECT_TRUE(sheet.RecordEntered);
    // 7 does not beat 9 but beats 5, so it overwrites entry 2. Bruno is dropped and not moved to
    // the empty third place.
    EXPECT_EQ(sheet.Label14, (std::array<std::string, 3>{"Anne", "Zo\xE9", ""}));
    EXPECT_EQ(sheet.Label15, (std::array<std::string, 3>{"9", " 7", ""}));
    EXPECT_EQ(settings.FaultlessRecords[1].Score, " 7");
    EXPECT_EQ(settings.FastRecords[0].Name, "Paul");
}

}  // namespace
