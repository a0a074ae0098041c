#include "scores/ScoreSheet.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "settings/SettingsFile.h"
#include "settings/SettingsState.h"
#include "support/FakePlatform.h"
#include "support/FileMessages.h"
#include "support/TempFolder.h"

namespace {

// A fast game of ten words.
FastGameCounters FastGame(int wordsFound, int timePenalty) {
    return {static_cast<std::int16_t>(wordsFound), 10, static_cast<std::int16_t>(timePenalty)};
}

std::int16_t FaultlessGame(int wordsFound) {
    return static_cast<std::int16_t>(wordsFound);
}

SettingsState Colours() {
    SettingsState settings;
    settings.ScreenColour = 255;
    settings.TextBackColour = 65280;
    settings.TextColour = 16711680;
    settings.SoundOff = -1;
    return settings;
}

std::string EmptyLines(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) {
        lines += "\r\n";
    }
    return lines;
}

const std::string OldFile = "old file\r\n";

TEST(ScoreSheet, FastGameOnAnEmptyTable) {
    TempFolder folder;
    TempFolder::Write(SettingsFileName, OldFile);
    FakePlatform platform;
    platform.InputAnswers.push_back("Ren\xC3\xA9");
    SettingsState settings = Colours();

    ScoreSheet sheet = LoadFastScoreSheet(FastGame(10, 37), settings, platform);

    EXPECT_EQ(sheet.Label4, "400");
    EXPECT_EQ(sheet.Label8, "18.5");
    EXPECT_EQ(sheet.Label9, "0");
    EXPECT_EQ(sheet.Label12, "381.5");
    EXPECT_TRUE(sheet.RecordEntered);
    EXPECT_EQ(platform.Inputs.size(), 1u);
    EXPECT_EQ(settings.FastRecords[0].Name, "Ren\xE9");
    EXPECT_EQ(settings.FastRecords[0].Score, " 381.5");
    EXPECT_EQ(sheet.Label14, (std::array<std::string, 3>{"Ren\xE9", "", ""}));
    EXPECT_EQ(sheet.Label15, (std::array<std::string, 3>{" 381.5", "", ""}));
    EXPECT_TRUE(settings.FaultlessRecords[0].Name.empty());
    EXPECT_EQ(TempFolder::Read(SettingsFileName),
              " 255\r\n 65280\r\n 16711680\r\n-1\r\nRen\xE9\r\n 381.5\r\n" + EmptyLines(10));
    EXPECT_TRUE(platform.Messages.empty());
}

TEST(ScoreSheet, FastGameOverEightHundredSecondsNeverEntersTheTable) {
    TempFolder folder;
    TempFolder::Write(SettingsFileName, OldFile);
    FakePlatform platform;
    SettingsState settings = Colours();

    ScoreSheet sheet = LoadFastScoreSheet(FastGame(10, 801), settings, platform);

    EXPECT_EQ(sheet.Label8, "400.5");
    EXPECT_EQ(sheet.Label12, "-0.5");
    EXPECT_FALSE(sheet.RecordEntered);
    EXPECT_TRUE(platform.Inputs.empty());
    EXPECT_EQ(sheet.Label14, (std::array<std::string, 3>{}));
    EXPECT_EQ(TempFolder::Read(SettingsFileName), OldFile);
}

TEST(ScoreSheet, FastGameEqualToEntryThreeChangesNothing) {
    TempFolder folder;
    TempFolder::Write(SettingsFileName, OldFile);
    FakePlatform platform;
    SettingsState settings = Colours();
    settings.FastRecords = {{{"Anne", "390"}, {"Bruno", "385"}, {"Chlo\xE9", "381.5"}}};

    ScoreSheet sheet = LoadFastScoreSheet(FastGame(10, 37), settings, platform);

    EXPECT_FALSE(sheet.RecordEntered);
    EXPECT_TRUE(platform.Inputs.empty());
    EXPECT_EQ(sheet.Label14, (std::array<std::string, 3>{"Anne", "Bruno", "Chlo\xE9"}));
    EXPECT_EQ(sheet.Label15, (std::array<std::string, 3>{"390", "385", "381.5"}));
    EXPECT_EQ(TempFolder::Read(SettingsFileName), OldFile);
}

TEST(ScoreSheet, FaultlessGameEndedOnTheFirstWord) {
    TempFolder folder;
    TempFolder::Write(SettingsFileName, OldFile);
    FakePlatform platform;
    SettingsState settings = Colours();

    ScoreSheet sheet = LoadFaultlessScoreSheet(FaultlessGame(0), settings, platform);

    EXPECT_EQ(sheet.Label4, "0");
    EXPECT_FALSE(sheet.RecordEntered);
    EXPECT_TRUE(platform.Inputs.empty());
    EXPECT_EQ(sheet.Label15, (std::array<std::string, 3>{}));
    EXPECT_EQ(TempFolder::Read(SettingsFileName), OldFile);
}

TEST(ScoreSheet, FaultlessRecordIsStoredWithItsBlank) {
    TempFolder folder;
    FakePlatform platform;
    platform.InputAnswers.push_back("Zo\xC3\xA9");
    SettingsState settings = Colours();
    settings.FaultlessRecords = {{{"Anne", "9"}, {"Bruno", "5"}, {"", ""}}};
    settings.FastRecords[0] = {"Paul", "381.5"};

    ScoreSheet sheet = LoadFaultlessScoreSheet(FaultlessGame(7), settings, platform);

    EXPECT_EQ(sheet.Label4, "7");
    EXPECT_TRUE(sheet.RecordEntered);
    EXPECT_EQ(sheet.Label14, (std::array<std::string, 3>{"Anne", "Zo\xE9", ""}));
    EXPECT_EQ(sheet.Label15, (std::array<std::string, 3>{"9", " 7", ""}));
    EXPECT_EQ(settings.FastRecords[0].Name, "Paul");

    SettingsState reloaded;
    ASSERT_TRUE(LoadSettings(reloaded, platform));
    EXPECT_EQ(reloaded.FaultlessRecords[1].Name, "Zo\xE9");
    EXPECT_EQ(reloaded.FaultlessRecords[1].Score, "7");
    EXPECT_EQ(reloaded.FastRecords[0].Score, "381.5");
    EXPECT_EQ(reloaded.SoundOff, -1);
    EXPECT_EQ(reloaded.TextColour, 16711680);
}

// A record whose file cannot be written stays in memory and on the sheet.
TEST(ScoreSheet, FailedSaveKeepsTheNewRecord) {
    TempFolder folder;
    std::filesystem::create_directory(SettingsFileName);
    FakePlatform platform;
    platform.InputAnswers.push_back("Lu");
    SettingsState settings = Colours();

    ScoreSheet sheet = LoadFastScoreSheet(FastGame(10, 0), settings, platform);

    EXPECT_TRUE(sheet.RecordEntered);
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text, SettingsWriteError);
    EXPECT_EQ(settings.FastRecords[0].Name, "Lu");
    EXPECT_EQ(settings.FastRecords[0].Score, " 400");
    EXPECT_EQ(sheet.Label14[0], "Lu");
}

}  // namespace
