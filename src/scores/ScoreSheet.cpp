/*
 * Turns a finished game's counters into the texts of its score sheet. Each sheet gets its own rows
 * first, then EnterAndShowRecords tests the score against the caller's record table and copies the
 * names and scores over.
 */
#include "scores/ScoreSheet.h"

#include "scores/Scores.h"

namespace {

// Steps 4 and 5 shared by both sheets: the record test and the table.
void EnterAndShowRecords(ScoreSheet& sheet, RecordTable& table, double score, Platform& platform) {
    // The test comes before the copy because it may change the table, and the sheet must show the
    // new entry. The labels hold three places, so the table may have no more.
    sheet.RecordEntered = EnterRecord(table, score, RecordScoreText(score), platform);
    for (std::size_t entry = 0; entry < table.size(); ++entry) {
        sheet.Label14[entry] = table[entry].Name;
        sheet.Label15[entry] = table[entry].Score;
    }
}

}  // namespace

ScoreSheet FastScoreSheet(const FastGameCounters& counters, RecordTable& records,
                          Platform& platform) {
    ScoreSheet sheet;
    FastScore score =
        ComputeFastScore(counters.WordsFound, counters.WordsToFind, counters.TimePenalty);
    sheet.Label4 = ScoreText(score.FoundPoints);
    sheet.Label8 = ScoreText(score.TimePoints);
    sheet.Label9 = ScoreText(score.ErrorPoints);
    sheet.Label12 = ScoreText(score.Total);
    EnterAndShowRecords(sheet, records, score.Total, platform);
    return sheet;
}

ScoreSheet FaultlessScoreSheet(std::int16_t wordsFound, RecordTable& records, Platform& platform) {
    ScoreSheet sheet;
    sheet.Label4 = ScoreText(wordsFound);
    EnterAndShowRecords(sheet, records, wordsFound, platform);
    return sheet;
}
