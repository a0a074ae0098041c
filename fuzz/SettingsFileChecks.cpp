/*
 * Checks the settings code against arbitrary bytes, first in memory and then through real files,
 * and returns the first broken invariant in words. The in-memory path parses the bytes into two
 * different states to learn how many values were stored, and hands that Reading to the checks of
 * the colours, the round trip and the records. The file path writes the bytes to the working
 * folder and compares loading and saving with what parsing and formatting give directly. It
 * overwrites the settings file and its backup there, so it must run in a folder kept for that
 * purpose.
 */
#include "SettingsFileChecks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "scores/Scores.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsText.h"
#include "support/FakePlatform.h"
#include "support/SettingsFields.h"
#include "support/TempFolder.h"

namespace {

using Fields = SettingsFields;
constexpr std::size_t LineCount = std::tuple_size_v<Fields>;

// Two states that differ in every value: a value that a read stored is the
// same in both afterwards, one that it did not store still differs.
SettingsState Before(int which) {
    SettingsState s;
    s.ScreenColour = 1000 + which;
    s.TextBackColour = 2000 + which;
    s.TextColour = 3000 + which;
    // 4001 to 4004 for the states used here, which fits the 16-bit field.
    s.SoundOff = static_cast<std::int16_t>(4000 + which);
    for (std::size_t entry = 0; entry < 3; ++entry) {
        const std::string tag = std::to_string(which) + "/" + std::to_string(entry);
        s.FastRecords[entry] = {"fast name " + tag, "fast score " + tag};
        s.FaultlessRecords[entry] = {"faultless name " + tag, "faultless score " + tag};
    }
    return s;
}

// What Read learned from one input, passed on so that the later checks need not work it out again.
// State is the state that began as Before(1), so values that were not stored still hold its
// markers.
struct Reading {
    SettingsState State;
    bool Whole = false;
    std::size_t Stored = 0;  // values stored, in line order
};

// Reads the bytes over both states and checks that the values stored are the
// first ones in line order, all sixteen exactly when the read succeeded.
Finding Read(std::string_view bytes, Reading& reading) {
    SettingsState first = Before(1);
    SettingsState second = Before(2);
    const bool wholeFirst = ParseSettings(bytes, first);
    const bool wholeSecond = ParseSettings(bytes, second);
    if (wholeFirst != wholeSecond) {
        return "the read's success depends on the state read into";
    }
    const Fields a = FieldsOf(first);
    const Fields b = FieldsOf(second);
    const Fields untouchedA = FieldsOf(Before(1));
    const Fields untouchedB = FieldsOf(Before(2));
    std::size_t stored = 0;
    // Counts the leading fields on which both states agree. When two values were stored, the third
    // still holds a different marker in each state, and the count stops at 2.
    while (stored < LineCount && a[stored] == b[stored]) {
        ++stored;
    }
    // From the first unread value on, both states must still hold their markers. This catches a
    // parser that skips a bad line and goes on storing later ones.
    for (std::size_t i = stored; i < LineCount; ++i) {
        if (a[i] != untouchedA[i] || b[i] != untouchedB[i]) {
            return "a value after the first one not read was changed, line " +
                   std::to_string(i + 1);
        }
    }
    if (wholeFirst != (stored == LineCount)) {
        return "the read reports success without sixteen values, or failure with them";
    }
    reading = {first, wholeFirst, stored};
    return std::nullopt;
}

// ParseColours must agree with the full read even when that read failed further down: it succeeds
// as soon as the first three values are good.
Finding CheckColours(std::string_view bytes, const Reading& reading) {
    std::vector<Colour> applied;
    const bool whole = ParseColours(bytes, [&applied](Colour c) { applied.push_back(c); });
    // With 2 values stored, 2 colours are expected and a failure; with 3 or with 16, 3 colours and
    // success.
    const std::size_t expected = std::min<std::size_t>(reading.Stored, 3);
    if (whole != (expected == 3) || applied.size() != expected) {
        return "the colours read are not the first three values of the full read";
    }
    const std::array<Colour, 3> colours = {reading.State.ScreenColour, reading.State.TextBackColour,
                                           reading.State.TextColour};
    // Compares as many colours as were applied, so a partial read is checked against the matching
    // first lines.
    if (!std::equal(applied.begin(), applied.end(), colours.begin())) {
        return "a colour read differs from the same line in the full read";
    }
    return std::nullopt;
}

// A text as it comes back from the file: control bytes written as blanks,
// then taken without its leading and trailing blanks.
std::string AsReadBack(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Without the unsigned type, bytes above 0x7F could be negative, pass the test below 0x20
        // and turn accented letters into blanks.
        const auto byte = static_cast<unsigned char>(c);
        out += byte < 0x20 || byte == 0x7F ? ' ' : c;
    }
    // A tab has already become a blank here, so "\tJean\n " is trimmed to "Jean". A text of
    // nothing but blanks finds no start and comes back empty.
    const std::size_t start = out.find_first_not_of(" \t");
    if (start == std::string::npos) {
        return {};
    }
    return out.substr(start, out.find_last_not_of(" \t") - start + 1);
}

// Sixteen lines, each ended by CR LF, and no other CR or LF.
bool HasSixteenLines(const std::string& file) {
    constexpr auto Lines = static_cast<std::ptrdiff_t>(LineCount);
    std::size_t pairs = 0;
    for (std::size_t pos = file.find("\r\n"); pos != std::string::npos;
         pos = file.find("\r\n", pos + 2)) {
        ++pairs;
    }
    // When the CR LF pairs, the CRs and the LFs all number sixteen, no CR or LF stands outside a
    // pair. The ending test rules out text after the last pair.
    return pairs == LineCount && std::count(file.begin(), file.end(), '\r') == Lines &&
           std::count(file.begin(), file.end(), '\n') == Lines && file.ends_with("\r\n");
}

// Formats a state and parses it back twice. The first trip may clean up the texts, as AsReadBack
// describes; the second must change nothing, because the texts are clean by then.
Finding CheckRoundTrip(const SettingsState& read) {
    const std::string file =
        FormatSettings(read, read.ScreenColour, read.TextBackColour, read.TextColour);
    if (!HasSixteenLines(file)) {
        return "a saved file is not sixteen lines ended by CR LF";
    }
    // Starts from markers of its own, so a value that the parser failed to store does not pass for
    // one read back.
    SettingsState back = Before(3);
    if (!ParseSettings(file, back)) {
        return "a saved file does not read back";
    }
    Fields expected = FieldsOf(read);
    // The first four fields are the three colours and the sound value, which must come back
    // exactly. The other twelve are the names and scores of two tables of three entries, which are
    // compared as cleaned texts.
    for (std::size_t i = 4; i < LineCount; ++i) {
        expected[i] = AsReadBack(expected[i]);
    }
    if (FieldsOf(back) != expected) {
        return "a saved file reads back with other values";
    }
    SettingsState again = Before(4);
    const std::string second =
        FormatSettings(back, back.ScreenColour, back.TextBackColour, back.TextColour);
    if (!ParseSettings(second, again) || FieldsOf(again) != FieldsOf(back)) {
        return "saving and reading what was read back changes it";
    }
    return std::nullopt;
}

// Equal scores count as ordered. The comparison is between numbers, since as text "90" would come
// after "300".
bool Ordered(const RecordTable& table) {
    return ScoreNumber(table[0].Score) >= ScoreNumber(table[1].Score) &&
           ScoreNumber(table[1].Score) >= ScoreNumber(table[2].Score);
}

// Scores as numbers: finite, shown and read back as the same number; a new
// score changes at most one entry of a table and keeps an ordered table
// ordered.
Finding CheckRecords(const SettingsState& read) {
    for (const RecordTable* table : {&read.FastRecords, &read.FaultlessRecords}) {
        for (const RecordEntry& entry : *table) {
            const double number = ScoreNumber(entry.Score);
            if (!std::isfinite(number) || ScoreNumber(RecordScoreText(number)) != number) {
                return "a score does not read back as the same number: '" + entry.Score + "'";
            }
        }
        for (const RecordEntry& entry : *table) {
            RecordTable changed = *table;
            // The smallest double above the entry's score: it beats this entry, yet stays no
            // higher than an entry with a greater score.
            const double score = std::nextafter(ScoreNumber(entry.Score), HUGE_VAL);
            FakePlatform platform;
            platform.InputAnswers.push_back("Nouveau");
            const bool entered = EnterRecord(changed, score, RecordScoreText(score), platform);
            std::size_t differences = 0;
            for (std::size_t i = 0; i < 3; ++i) {
                // The comparison adds 1 for an entry whose name, score or both differ, so an entry
                // replaced whole still counts once.
                differences +=
                    changed[i].Name != (*table)[i].Name || changed[i].Score != (*table)[i].Score;
            }
            // One answer was queued, and exactly one question for a name must have been asked.
            if (!entered || differences != 1 || platform.Inputs.size() != 1) {
                return "a score above an entry does not replace exactly one entry";
            }
            // The bytes may hold scores in an arbitrary order, so order is demanded afterwards
            // only of a table that had it before.
            if (Ordered(*table) && !Ordered(changed)) {
                return "a new record leaves an ordered table out of order";
            }
        }
    }
    return std::nullopt;
}

}  // namespace

Finding CheckSettingsFileBytes(std::string_view bytes) {
    Reading reading;
    if (Finding finding = Read(bytes, reading)) {
        return finding;
    }
    if (Finding finding = CheckColours(bytes, reading)) {
        return finding;
    }
    // A partial state still holds marker values, so the round trip is left to whole reads. The
    // records are checked in either case, since marker texts such as "fast score 1/0" must also
    // give finite numbers.
    if (reading.Whole) {
        if (Finding finding = CheckRoundTrip(reading.State)) {
            return finding;
        }
    }
    return CheckRecords(reading.State);
}

Finding CheckSettingsFileOperations(std::string_view bytes) {
    TempFolder::Write(SettingsFileName, bytes);
    SettingsState parsed;
    // A file above the size limit must fail to load without being parsed, so parsed then keeps its
    // initial values and loaded must match them.
    const bool whole = bytes.size() <= LargestSettingsFile && ParseSettings(bytes, parsed);
    FakePlatform platform;
    SettingsState loaded;
    if (LoadSettings(loaded, platform) != whole || FieldsOf(loaded) != FieldsOf(parsed) ||
        platform.Messages.size() != (whole ? 0u : 1u)) {
        return "loading the file differs from reading its bytes, or its message";
    }
    if (TempFolder::Read(SettingsFileName) != bytes) {
        return "loading the file changed it";
    }
    std::vector<Colour> colours;
    FakePlatform colourPlatform;
    // Fewer than three colours must come with exactly one message, three with none.
    LoadColours([&colours](Colour c) { colours.push_back(c); }, colourPlatform);
    if (colourPlatform.Messages.size() != (colours.size() == 3 ? 0u : 1u)) {
        return "loading the colours shows the message wrongly";
    }
    // A file that did not read whole is kept beside the saved one.
    const std::string backup = std::string(SettingsFileName) + ".bak";
    // Removes a backup left by an earlier run, so that the test after the save sees only what this
    // save made.
    std::filesystem::remove(backup);
    FakePlatform saver;
    if (!SaveSettings(loaded, loaded.ScreenColour, loaded.TextBackColour, loaded.TextColour,
                      saver) ||
        TempFolder::Read(SettingsFileName) !=
            FormatSettings(loaded, loaded.ScreenColour, loaded.TextBackColour, loaded.TextColour)) {
        return "saving does not leave exactly the formatted file";
    }
    // An empty file holds nothing worth keeping and leaves no backup. One that is too large or
    // does not read whole must be found in the backup byte for byte.
    const bool keep = !bytes.empty() && (bytes.size() > LargestSettingsFile || !ReadsWhole(bytes));
    if (std::filesystem::exists(backup) != keep || (keep && TempFolder::Read(backup) != bytes)) {
        return "a save over a file that did not read whole does not keep it, or keeps one that did";
    }
    std::filesystem::remove(backup);
    return std::nullopt;
}
