/*
 * Holds the arithmetic of the scores and the record test. During a fast game the time penalty is
 * built up word by word as a 16-bit number; at the end ComputeFastScore turns it and the word
 * counts into points. Records are kept as text, so EnterRecord reads each one back through
 * ScoreNumber to compare.
 */
#include "scores/Scores.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "base/Cp1252.h"
#include "base/Platform.h"
#include "settings/NumberScan.h"

namespace {

constexpr double SoundAllowancePerAttempt = 1.25;
constexpr double SecondsPerDay = 86400.0;

std::int16_t NearestInt16(double value) {
    const double rounded = std::nearbyint(value);
    // Clamping comes before the cast, since converting a double outside the 16-bit range is
    // undefined.
    return static_cast<std::int16_t>(std::clamp(rounded,
                                                double(std::numeric_limits<std::int16_t>::min()),
                                                double(std::numeric_limits<std::int16_t>::max())));
}

}  // namespace

// Anything but a number at the start, or one beyond a double, counts as 0.
double ScoreNumber(std::string_view scoreText) {
    const double value = ScanNumber(scoreText).Value();
    return std::isfinite(value) ? value : 0;
}

std::string ScoreText(double value) {
    // Also catches -0.0, which to_chars would write as "-0".
    if (value == 0 || !std::isfinite(value)) {
        return "0";
    }
    char buffer[400];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc()) {
        return "0";
    }
    return std::string(buffer, end);
}

std::string RecordScoreText(double value) {
    return (value < 0 ? "" : " ") + ScoreText(value);
}

std::int16_t AddWordTime(std::int16_t penalty, std::int32_t wordStartTime, double now) {
    double elapsed = now - wordStartTime;
    // A negative difference means midnight has passed: from 86390 to 5.5 gives -86384.5, and a day
    // more makes 15.5 seconds.
    if (elapsed < 0) {
        elapsed += SecondsPerDay;
    }
    return NearestInt16(penalty + elapsed);
}

std::int16_t SubtractSoundAllowance(std::int16_t penalty, int attempts) {
    return NearestInt16(penalty - attempts * SoundAllowancePerAttempt);
}

// With 8 of 10 words found and a penalty of 37: 320 - 18.5 - 80 = 221.5. The total can be
// negative.
FastScore ComputeFastScore(int wordsFound, int wordsToFind, int timePenalty) {
    FastScore score;
    score.FoundPoints = wordsFound * 40.0;
    score.TimePoints = timePenalty / 2.0;
    score.ErrorPoints = (wordsToFind - wordsFound) * 40.0;
    score.Total = score.FoundPoints - score.TimePoints - score.ErrorPoints;
    return score;
}

bool EnterRecord(RecordTable& table, double score, const std::string& scoreText,
                 Platform& platform) {
    for (RecordEntry& entry : table) {
        // An equal score does not count. The beaten entry is overwritten where it stands: 350
        // against 400, 300, 200 leaves 400, 350, 200.
        if (score > ScoreNumber(entry.Score)) {
            std::string name = platform.InputBox("Entrez votre nom...", "Meilleur score", "");
            entry.Name = Cp1252::FromUtf8Lossy(name);
            entry.Score = scoreText;
            return true;
        }
    }
    return false;
}
