#include "scores/ScoreSheet.h"

#include "scores/Scores.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsState.h"

namespace {

// Steps 4 to 6 shared by both sheets: the record test, the table, the file.
void EnterAndShowRecords(ScoreSheet& sheet, RecordTable& table, double score,
                         SettingsState& settings, Platform& platform) {
    sheet.RecordEntered = EnterRecord(table, score, RecordScoreText(score), platform);
    for (std::size_t entry = 0; entry < table.size(); ++entry) {
        sheet.Label14[entry] = table[entry].Name;
        sheet.Label15[entry] = table[entry].Score;
    }
    if (sheet.RecordEntered) {
        SaveSettings(settings, settings.ScreenColour, settings.TextBackColour, settings.TextColour,
                     platform);
    }
}

}  // namespace

ScoreSheet LoadFastScoreSheet(const FastGameCounters& counters, SettingsState& settings,
                              Platform& platform) {
    ScoreSheet sheet;
    FastScore score =
        ComputeFastScore(counters.WordsFound, counters.WordsToFind, counters.TimePenalty);
    sheet.Label4 = ScoreText(score.FoundPoints);
    sheet.Label8 = ScoreText(score.TimePoints);
    sheet.Label9 = ScoreText(score.ErrorPoints);
    sheet.Label12 = ScoreText(score.Total);
    EnterAndShowRecords(sheet, settings.FastRecords, score.Total, settings, platform);
    return sheet;
}

ScoreSheet LoadFaultlessScoreSheet(std::int16_t wordsFound, SettingsState& settings,
                                   Platform& platform) {
    ScoreSheet sheet;
    sheet.Label4 = ScoreText(wordsFound);
    EnterAndShowRecords(sheet, settings.FaultlessRecords, wordsFound, settings, platform);
    return sheet;
}
