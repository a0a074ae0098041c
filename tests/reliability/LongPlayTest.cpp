// Ten thousand complete games through the program's own code and the fake
// platform, both modes, with random proposals typed as a player types them
// (slips, corrections, skipped boxes, sounds switched on and off, a clock that
// crosses midnight). After every proposal the window must show what the
// rules give: the row and its marks by a second reading of the marking rule,
// the hints, the known letters, the counters and the penalty; after every
// game, the score sheet and the record tables, ordered, and the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "MarkingRule.h"
#include "PlayingPlatform.h"
#include "ProgramDriving.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsText.h"
#include "support/CellMarks.h"
#include "support/TempFolder.h"
#include "wordlist/WordFile.h"

namespace {

constexpr int Shards = 8;
constexpr int GamesPerShard = 1250;  // 10,000 games in all
constexpr double SoundSeconds = 0.125;
constexpr double Day = 86400.0;

// Rounds to the nearest whole number and sends a tie to the even neighbour: 2.5 gives 2, 3.5 gives
// 4. Because floor goes downwards, negative values follow the same rule: -1.5 has whole -2 and
// fraction 0.5, and stays at -2.
std::int32_t RoundHalfEven(double value) {
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) {
        whole += 1.0;
    }
    return static_cast<std::int32_t>(whole);
}

// The score sheet's text of halves / 2: "400", "18.5", "-0.5".
// The small letter of a capital of the word list (Windows-1252).
std::string SmallLetter(char capital) {
    const auto byte = static_cast<unsigned char>(capital);
    // In Windows-1252 both ranges of capitals lie 0x20 below their small letters, so 0xC9 becomes
    // 0xE9. 0xD7 sits among the accented capitals but is the multiplication sign, and passes
    // unchanged like any other non-letter.
    const bool letter =
        (byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7);
    return std::string(1, static_cast<char>(letter ? byte + 0x20 : byte));
}

// The letter a box takes for a letter of the words below, typed in either
// case: its plain capital (é, È and ç are E, E and C).
std::string PlainLetter(char typed) {
    // The cast matters where char is signed: a byte such as 0xC9 would be negative there and match
    // none of the cases.
    switch (static_cast<unsigned char>(typed)) {
        case 0xC9:
        case 0xC8:
        case 0xE9:
        case 0xE8:
            return "E";
        case 0xC7:
        case 0xE7:
            return "C";
        default:
            return Cp1252::ToCapitals(std::string(1, typed));
    }
}

// A word as the marking compares it, letter by letter.
std::string PlainWord(const std::string& word) {
    std::string plain;
    for (char c : word) {
        plain += PlainLetter(c);
    }
    return plain;
}

std::string HalvesText(int halves) {
    // The sign is taken apart first because integer division drops it: -1 / 2 is 0, and "-0.5"
    // would come out as "0.5". For 37 the quotient 18 and the remainder 1 give "18.5".
    const std::string sign = halves < 0 ? "-" : "";
    const int magnitude = std::abs(halves);
    return sign + std::to_string(magnitude / 2) + (magnitude % 2 ? ".5" : "");
}

// Words over a few letters, so that repeated letters are common, with some
// accented capitals.
std::vector<std::string> MakeWords(std::mt19937& generator) {
    const std::string letters = "AEIRSTL\xC9\xC8\xC7";
    // The distribution includes both ends, hence the minus one.
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
    std::vector<std::string> words;
    // Intended draws its words with indices 0 to 299, so this count and that range must change
    // together. The same word may turn up twice.
    for (int i = 0; i < 300; ++i) {
        std::string word;
        for (int j = 0; j < 5; ++j) {
            word += letters[pick(generator)];
        }
        words.push_back(word);
    }
    return words;
}

// A cell's letter and its mark as MarkLetter writes it.
struct ShownCell {
    std::string Caption;
    char Mark = '.';
    bool operator==(const ShownCell&) const = default;
};
using ShownGrid = std::array<std::array<ShownCell, 5>, 5>;

ShownGrid GridOf(const GameTableState& window) {
    ShownGrid grid;
    for (std::size_t r = 0; r < 5; ++r) {
        for (std::size_t c = 0; c < 5; ++c) {
            grid[r][c] = {window.Cells[r][c].Caption, MarkLetter(window.Cells[r][c])};
        }
    }
    return grid;
}

// Each cell gives two characters, caption then mark, with a dot for an empty caption. A fresh fast
// row for ARBRE reads "A.....R...|". Grids are compared through this text so that a failure prints
// both in readable form.
std::string Describe(const ShownGrid& grid) {
    std::string text;
    for (const auto& row : grid) {
        for (const ShownCell& cell : row) {
            text += cell.Caption.empty() ? "." : cell.Caption;
            text += cell.Mark;
        }
        text += '|';
    }
    return text;
}

// What a run went through, to tell that it played what it claims.
struct PlayCount {
    int Games[2] = {0, 0};  // fast, faultless
    int Proposals = 0;
    int Found = 0;
    int Missed = 0;
    int Slips = 0;
    int Records = 0;
    int NegativePenalties = 0;
    int Midnights = 0;
};

// One row of a record table as the test expects it: Score is the text shown and stored, Number the
// value that decides the order. A blank row counts as 0, so a score must be above 0 to take it.
struct RecordModel {
    std::string Name;
    std::string Score;
    double Number = 0;
};

// Plays games one after another and keeps what the player expects to see.
class LongPlayer {
public:
    // The platform's draws and the player's come from separate generators, so an extra draw by the
    // program does not shift the player's choices. The word and settings files must be in the
    // working folder before program.Start().
    LongPlayer(unsigned seed, double startTime) : platform(seed), generator(seed + 1) {
        platform.Now = startTime;
        platform.SoundSeconds = SoundSeconds;
        // By the time a typed letter returns, the program has left the pause and moved on, so the
        // paused window can only be copied from inside it. The callback holds this, so the player
        // must stay where it was built.
        platform.WhilePaused = [this] {
            pausedGrid = GridOf(program.Game());
            ++pauses;
        };
        words = MakeWords(generator);
        TempFolder::Write(WordFileName, WordFileBytes(words));
        TempFolder::Write(SettingsFileName, QuietSettingsText());
        program.Start();
        EXPECT_TRUE(platform.Messages.empty());
    }

    // Plays one game from the main window back to the main window. The expected state moves along
    // with the program and decides when the game ends; the failure test stops the loop if the two
    // part, since the expected end might then never come.
    void PlayGame() {
        if (Chance(0.5)) {
            program.ToggleSounds();
        }
        StartGame(Chance(0.5) ? GameMode::Fast : GameMode::Faultless);
        ++count.Games[fast ? 0 : 1];
        while (!ended && !::testing::Test::HasFailure()) {
            Think();
            PlayProposal();
        }
        if (ended) {
            CheckSheet();
        }
    }

private:
    // Every choice of the player draws from the one generator, so adding, removing or reordering a
    // draw changes all that follows in the shard, though the same seed still repeats the same run.
    bool Chance(double p) { return std::bernoulli_distribution(p)(generator); }
    int Between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(generator);
    }
    double TimeOfDay() const { return std::fmod(platform.Now, Day); }
    // Any value but -1 counts as sounds on here, whereas the bonus in WordFound asks for exactly
    // 0.
    bool SoundsOn() const { return program.Settings().SoundOff != -1; }

    void StartGame(GameMode mode) {
        fast = mode == GameMode::Fast;
        // Read after PlayGame's possible sound switch and before the game, so that CheckSheet can
        // tell whether the game itself wrote the file. Clearing the inputs likewise leaves only
        // this game's requests for a name to count.
        settingsBefore = TempFolder::Read(SettingsFileName);
        platform.Inputs.clear();
        program.StartGame(mode);
        ASSERT_TRUE(program.Game().Loaded && program.Game().Visible && !program.Main().Visible);
        found = proposed = penalty = 0;
        penaltyCaption = "0 s";
        penaltyColour = Black;
        ended = false;
        NewWord();
        Check("the game's load step");
    }

    void NewWord() {
        // The draw belongs to the program, so the secret is taken from it and only checked against
        // the list. NewWord must therefore run after the program has moved to its next word and
        // before Think advances the clock.
        secret = program.Values().SecretWord;
        EXPECT_NE(std::find(words.begin(), words.end(), secret), words.end()) << secret;
        // The start is kept in whole seconds while the end, in WordFound, keeps its fraction: a
        // word begun at 100.5 counts from 100, one begun at 101.5 from 102.
        wordStart = RoundHalfEven(TimeOfDay());
        row = 1;
        known = "*****";
        for (auto& cells : grid) {
            cells.fill({"", '.'});
        }
        Prefill();
    }

    // The hints of the row that takes the next proposal.
    void Prefill() {
        auto& cells = grid[std::size_t(row - 1)];
        cells[0].Caption = secret.substr(0, 1);
        if (fast) {
            cells[3].Caption = secret.substr(3, 1);
        }
        // Letters found in earlier rows join the fixed hints. After ERRER for ARBRE only the
        // second letter is well placed, so known is "*R***" and the second row of a fast game
        // shows A, R, an empty cell, R and an empty cell.
        for (std::size_t p = 0; row >= 2 && p < 5; ++p) {
            if (known[p] != '*') {
                cells[p].Caption = std::string(1, known[p]);
            }
        }
    }

    void Think() {
        // Three times in ten no time passes at all; otherwise between 0.125 and 20 seconds do.
        platform.Now += Chance(0.3) ? 0.0 : Between(1, 160) * 0.125;
        if (Chance(0.02)) {
            program.GameRules().ToggleSounds();
        }
    }

    // The letters the player means to propose.
    std::string Intended() {
        const int kind = Between(0, 99);
        if (kind < 35) {
            return secret;
        }
        if (kind < 60) {
            // Swapping two letters and replacing one gives proposals close to the secret, with
            // many misplaced letters. Both swapped places may be the same, and the result may
            // still be the secret; Judge goes by the letters, not by the intention.
            std::string near = secret;
            std::swap(near[std::size_t(Between(0, 4))], near[std::size_t(Between(0, 4))]);
            near[std::size_t(Between(0, 4))] = words[std::size_t(Between(0, 299))][0];
            return near;
        }
        return words[std::size_t(Between(0, 299))];
    }

    // The boxes as the player's actions leave them, by the entry rules.
    int FocusAt(int box) const { return boxes[0].empty() ? 0 : box; }
    // Foresees one accepted letter. While the first box is empty the focus falls back to it,
    // whatever box was aimed at. A letter in the last box submits the row even when boxes before
    // it are empty.
    void Typed(const std::string& letter) {
        boxes[std::size_t(focus)] = PlainLetter(letter[0]);
        if (focus < 4) {
            focus = FocusAt(focus + 1);
        } else {
            submitted = true;
        }
    }

    // One slip or correction, done and foreseen.
    void Slip() {
        GameTable& rules = program.GameRules();
        switch (Between(0, 4)) {
            case 0:  // a character the word file cannot hold, or a control one
                rules.EntryChanged(focus, Chance(0.5) ? "\xF0\x9F\x98\x80" : "\x01");
                break;
            case 1:
                rules.EntryKeyDown(focus, EntryKey::Backspace);
                // Backspace empties the box before the focus as well as the focused one, then
                // steps back: with A and R typed and the focus on index 2, R goes and the focus is
                // 1. In the first box it only clears, and FocusAt(1) yields 0 because that box is
                // now empty.
                if (focus > 0) {
                    boxes[std::size_t(focus - 1)].clear();
                    boxes[std::size_t(focus)].clear();
                    focus = FocusAt(focus - 1);
                } else if (!boxes[0].empty()) {
                    boxes[0].clear();
                    focus = FocusAt(1);
                }
                break;
            case 2:
                rules.ClearEntry();
                boxes.fill("");
                focus = 0;
                break;
            case 3: {  // a click into a later box: the boxes between stay empty
                const int box = Between(focus, 4);
                rules.EntryFocused(box);
                focus = FocusAt(box);
                break;
            }
            case 4:  // an empty box stays as it is
                rules.EntryKeyDown(focus, EntryKey::Delete);
                if (!boxes[std::size_t(focus)].empty()) {
                    boxes[std::size_t(focus)].clear();
                    focus = FocusAt(focus + 1);
                }
                break;
        }
        // The rejected characters of case 0 change neither boxes nor focus in the expected state,
        // so this also proves that the program ignored them.
        EXPECT_EQ(program.Game().Text1, boxes) << "after a slip";
        EXPECT_EQ(program.Game().FocusedBox, focus) << "after a slip";
    }

    void PlayProposal() {
        const std::string intended = Intended();
        boxes.fill("");
        focus = 0;
        submitted = false;
        int slips = 0;
        // Emptied for each proposal, so that Judge sees only the sounds and pauses this one
        // caused.
        platform.Sounds.clear();
        platform.Pauses.clear();
        bool soundsOn = SoundsOn();
        pauses = 0;
        while (!submitted && !::testing::Test::HasFailure()) {
            // At most six slips a proposal, so that corrections cannot keep a row from being
            // completed.
            if (slips < 6 && Chance(0.06)) {
                ++slips;
                ++count.Slips;
                Slip();
                continue;
            }
            // The letter is chosen by the focus, not by a running count: after a slip has moved
            // the focus, each letter still goes to its own place in the word.
            std::string letter(1, intended[std::size_t(focus)]);
            if (Chance(0.3)) {
                letter = SmallLetter(letter[0]);
            }
            // The submitted row is put together before typing, because the program empties its
            // entry boxes once it has judged them. For the same reason the last box and the sound
            // setting are noted beforehand.
            std::array<std::string, 5> proposal = boxes;
            proposal[std::size_t(focus)] = PlainLetter(letter[0]);
            const bool last = focus == 4;
            soundsOn = SoundsOn();
            TypeWord(program, letter);
            Typed(letter);
            if (last) {
                Judge(proposal, soundsOn);
            }
        }
    }

    void Judge(const std::array<std::string, 5>& proposal, bool soundsOn) {
        ++count.Proposals;
        // The boxes hold plain capitals, so the secret is made plain too: a typed E matches a
        // stored É.
        const std::array<Mark, 5> marks = MarksOf(proposal, PlainWord(secret));
        std::array<ShownCell, 5> marked;
        std::vector<std::string> sounds;
        for (std::size_t k = 0; k < 5; ++k) {
            marked[k] = {proposal[k], marks[k] == Mark::WellPlaced ? 'W'
                                      : marks[k] == Mark::Present  ? 'P'
                                                                   : 'A'};
            sounds.push_back(marks[k] == Mark::WellPlaced ? "rouge.son"
                             : marks[k] == Mark::Present  ? "jaune.son"
                                                          : "rien.son");
            if (marks[k] == Mark::WellPlaced) {
                known[k] = secret[k];  // as the word is stored
            }
        }
        EXPECT_EQ(platform.Sounds, soundsOn ? sounds : std::vector<std::string>{})
            << "the marks' sounds";

        // Empty boxes add nothing, so a proposal with a skipped box is shorter than five letters
        // and cannot equal the secret.
        std::string joined;
        for (const std::string& box : proposal) {
            joined += box;
        }
        // Starts from the window as it was before the proposal; the branches below change the
        // copy. The pause must be compared before WordFound or WordMissed, since these may call
        // NewWord, which clears grid.
        ShownGrid whilePaused = grid;
        if (joined == PlainWord(secret)) {
            whilePaused[std::size_t(row - 1)] = marked;
            ExpectPause(whilePaused, "a found word");
            WordFound();
        } else if (row == 5) {
            // After a fifth failed attempt the rows move up by one to make room for the answer:
            // the first attempt drops out, attempts two to four fill the first three rows, the
            // fifth takes the fourth, and the secret stands in the last with mark G.
            for (std::size_t r = 0; r < 3; ++r) {
                whilePaused[r] = grid[r + 1];
            }
            whilePaused[3] = marked;
            for (std::size_t c = 0; c < 5; ++c) {
                whilePaused[4][c] = {secret.substr(c, 1), 'G'};
            }
            ExpectPause(whilePaused, "a missed word");
            WordMissed();
        } else {
            EXPECT_EQ(pauses, 0) << "a pause after an attempt that used a row";
            // The marks replace the whole row, hints included, before row moves on; Prefill then
            // writes the hints of the next one, with any letter just learned.
            grid[std::size_t(row - 1)] = marked;
            ++row;
            Prefill();
        }
        Check(Describe(whilePaused) + " proposal " + joined + " for " + secret);
    }

    void ExpectPause(const ShownGrid& expected, const char* what) {
        // Exactly one pause is required, which also ensures that pausedGrid was not overwritten by
        // a later one.
        EXPECT_EQ(pauses, 1) << what;
        EXPECT_EQ(platform.Pauses.back(), 2.0) << what;
        EXPECT_EQ(Describe(pausedGrid), Describe(expected)) << "during the pause after " << what;
    }

    void WordFound() {
        ++found;
        ++count.Found;
        count.Midnights += TimeOfDay() < wordStart;
        double elapsed = TimeOfDay() - wordStart;
        // The clock restarts at midnight: from 86390 to 20 the difference is -86370, and adding a
        // day gives 30 seconds.
        if (elapsed < 0) {
            elapsed += Day;
        }
        // Time and bonus are rounded separately, and this shows: from penalty 0, a word found
        // after 13.5 seconds in row 2 gives 14, then 14 - 2.5 = 11.5, so 12. One rounding at the
        // end would give 11.
        penalty = RoundHalfEven(penalty + elapsed);
        if (program.Settings().SoundOff == 0) {
            penalty = RoundHalfEven(penalty - row * 1.25);
        }
        penaltyCaption = std::to_string(penalty) + " s";
        count.NegativePenalties += penalty < 0;
        // At exactly zero the label keeps the colour it had, so the colour depends on the words
        // before and not on the number alone.
        penaltyColour = penalty < 0 ? Green : penalty > 0 ? Black : penaltyColour;
        ++proposed;
        // A fast game ends with its tenth found word, however many were missed; a faultless game
        // goes on until the first miss.
        if (fast && found == 10) {
            ended = true;
            return;
        }
        NewWord();
    }

    void WordMissed() {
        ++proposed;
        ++count.Missed;
        if (!fast) {
            ended = true;
            return;
        }
        NewWord();
    }

    // Compares the expected state with the program once a step is complete. After the last word it
    // stops at the windows and counters, because the expected row, hints and secret are no longer
    // renewed.
    void Check(const std::string& context) {
        SCOPED_TRACE(context);
        const GameTableState& window = program.Game();
        EXPECT_EQ(program.Values().WordsFound, found);
        EXPECT_EQ(program.Values().WordsProposed, proposed);
        EXPECT_EQ(program.Values().TimePenalty, penalty);
        EXPECT_EQ(window.Label(GameLabel::Label10).Caption, std::to_string(found));
        EXPECT_EQ(window.Label(GameLabel::Label9).Caption, std::to_string(proposed));
        EXPECT_EQ(window.Label(GameLabel::Label11).Caption, penaltyCaption);
        EXPECT_EQ(window.Label(GameLabel::Label11).Fore, penaltyColour);
        EXPECT_FALSE(window.FlowRunning);
        EXPECT_EQ(platform.BusyDepth, 0);
        EXPECT_TRUE(platform.Messages.empty());
        EXPECT_EQ(window.Text1, (std::array<std::string, 5>{}));
        if (ended) {
            EXPECT_FALSE(window.Visible);
            EXPECT_TRUE(window.Loaded) << "the sheet closes the game window";
            EXPECT_EQ(
                fast ? program.FastSheetWindow().Visible : program.FaultlessSheetWindow().Visible,
                true);
            EXPECT_FALSE(program.Main().Visible);
            return;
        }
        EXPECT_TRUE(window.Visible);
        EXPECT_EQ(program.Values().SecretWord, secret);
        EXPECT_EQ(window.CurrentRow, row);
        EXPECT_EQ(window.KnownLetters, known);
        EXPECT_EQ(window.FocusedBox, 0);
        EXPECT_EQ(Describe(GridOf(window)), Describe(grid));
        EXPECT_EQ(window.SoundsTicked, SoundsOn());
    }

    void CheckSheet() {
        // Scores are kept in halves to stay whole numbers. Each second of penalty costs half a
        // point: a penalty of 37 leaves 800 - 37 = 763 halves, shown as 400 less 18.5, or "381.5".
        // A faultless game scores one point a found word.
        const int scoreHalves = fast ? 800 - penalty : 2 * found;
        const ScoreSheet& sheet = fast ? program.FastSheet() : program.FaultlessSheet();
        if (fast) {
            EXPECT_EQ(sheet.Label4, "400");
            EXPECT_EQ(sheet.Label8, HalvesText(penalty));
            EXPECT_EQ(sheet.Label9, "0");
            EXPECT_EQ(sheet.Label12, HalvesText(scoreHalves));
        } else {
            EXPECT_EQ(sheet.Label4, std::to_string(found));
        }
        auto& table = fast ? fastTable : faultlessTable;
        const double score = scoreHalves / 2.0;
        // The first strictly lower record is overwritten and nothing moves down: 45 against 50, 40
        // and 30 leaves 50, 45 and 30. The order holds, and an equal score is no record.
        const auto beaten = std::find_if(
            table.begin(), table.end(), [score](const RecordModel& e) { return e.Number < score; });
        if (beaten != table.end()) {
            ASSERT_EQ(platform.Inputs.size(), 1u);
            ++count.Records;
            *beaten = {nextName, (score < 0 ? "" : " ") + HalvesText(scoreHalves), score};
        } else {
            EXPECT_TRUE(platform.Inputs.empty());
        }
        const RecordTable& held =
            fast ? program.Settings().FastRecords : program.Settings().FaultlessRecords;
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(held[i].Name, table[i].Name);
            EXPECT_EQ(held[i].Score, table[i].Score);
            EXPECT_EQ(sheet.Label14[i], table[i].Name);
            EXPECT_EQ(sheet.Label15[i], table[i].Score);
            EXPECT_TRUE(i == 0 || table[i - 1].Number >= table[i].Number) << "records out of order";
        }
        // Only a record writes the file, and then with the settings as they stand. Without one it
        // must match the earlier text byte for byte, even if Think switched the sounds during the
        // game.
        const std::string file = TempFolder::Read(SettingsFileName);
        if (beaten != table.end()) {
            const SettingsState& s = program.Settings();
            EXPECT_EQ(file, FormatSettings(s, s.ScreenColour, s.TextBackColour, s.TextColour));
        } else {
            EXPECT_EQ(file, settingsBefore) << "the file was written without a record";
        }
        // Leaving the sheet is what unloads the game window, which Check still required to be
        // loaded. The next game can only start from the main window shown here.
        program.LeaveScoreSheet(fast ? GameMode::Fast : GameMode::Faultless);
        EXPECT_TRUE(program.Main().Visible);
        EXPECT_FALSE(program.Game().Loaded);
        EXPECT_FALSE(program.FastSheetWindow().Visible || program.FaultlessSheetWindow().Visible);
        NextName();
    }

    // The name the next record holder types, or a cancelled box.
    void NextName() {
        // A game without a record leaves its answer unused; clearing it keeps exactly one name
        // waiting.
        platform.InputAnswers.clear();
        const int kind = Between(0, 9);
        // The accented name is expected in Windows-1252 but answered in UTF-8, so the program must
        // convert it. An empty answer still takes its place in the table, under an empty name.
        nextName = kind == 0   ? ""
                   : kind == 1 ? "Zo\xE9"
                               : "Joueur " + std::to_string(Between(1, 99));
        platform.InputAnswers.push_back(kind == 1 ? "Zo\xC3\xA9" : nextName);
    }

public:
    // Must be called before the first PlayGame, because even that game can set a record and ask
    // for a name.
    void Begin() { NextName(); }
    const PlayCount& Count() const { return count; }

private:
    // Declared before program, which is built from it: members are constructed in this order and
    // destroyed in reverse.
    PlayingPlatform platform;
    Program program{platform};
    std::mt19937 generator;
    std::vector<std::string> words;
    std::string settingsBefore;
    std::array<RecordModel, 3> fastTable{};
    std::array<RecordModel, 3> faultlessTable{};
    std::string nextName;
    PlayCount count;

    bool fast = true;
    bool ended = false;
    int found = 0;
    int proposed = 0;
    int penalty = 0;
    std::string penaltyCaption;
    Colour penaltyColour = Black;
    std::string secret;
    std::int32_t wordStart = 0;
    int row = 1;
    std::string known;
    ShownGrid grid;
    ShownGrid pausedGrid;
    int pauses = 0;

    std::array<std::string, 5> boxes;
    int focus = 0;
    bool submitted = false;
};

TEST(LongPlay, TheSecondReadingOfTheMarkingRuleAgreesWithItsExamples) {
    struct Example {
        const char* Word;
        const char* Proposal;
        const char* Marks;
    };
    // ERRER shows the rule for repeats: the first E is present, as ARBRE has an E at its end that
    // the proposal misses there; the second letter is well placed; the remaining R, E and R are
    // absent because their letter was already marked further left.
    for (Example example : {Example{"ARBRE", "ARBRE", "WWWWW"}, Example{"ARBRE", "RARES", "PPAPA"},
                            Example{"ARBRE", "ERRER", "PWAAA"}, Example{"TERRE", "RRRRR", "AAWWA"},
                            Example{"SALLE", "ALLEE", "PPWAW"}, Example{"SALLE", "LILAS", "PAWPP"},
                            Example{"SALLE", "S.LLE", "WAWWW"}}) {
        std::array<std::string, 5> proposal;
        for (std::size_t k = 0; k < 5; ++k) {
            proposal[k] = example.Proposal[k] == '.' ? "" : std::string(1, example.Proposal[k]);
        }
        std::string marks;
        for (Mark mark : MarksOf(proposal, example.Word)) {
            marks += mark == Mark::WellPlaced ? 'W' : mark == Mark::Present ? 'P' : 'A';
        }
        EXPECT_EQ(marks, example.Marks) << example.Word << " " << example.Proposal;
    }
}

class LongPlayShard : public ::testing::TestWithParam<int> {};

TEST_P(LongPlayShard, GamesKeepEveryInvariantAfterEveryProposal) {
    // Adding one keeps shard 0 from seed 0. Neighbouring seeds lie 7919 apart, so the seed + 1
    // that the player uses for itself never meets another shard's.
    const unsigned seed = 7919u * unsigned(GetParam() + 1);
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Must exist before the player, whose constructor writes its files there, and outlive it.
    TempFolder folder;
    // Each shard starts a few minutes before midnight: its clock crosses it.
    LongPlayer player(seed, Day - 300.0 + 37.0 * GetParam());
    player.Begin();
    // Stops at the first failure: once program and expectation differ, later mismatches would say
    // little.
    for (int game = 0; game < GamesPerShard && !HasFailure(); ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        player.PlayGame();
    }
    const PlayCount& count = player.Count();
    // Shows whether the run met the rare cases; of these counts only the number of games is
    // required.
    std::printf(
        "%d fast and %d faultless games: %d proposals, %d words found, %d missed, "
        "%d slips, %d records, %d negative penalties, %d words across midnight\n",
        count.Games[0], count.Games[1], count.Proposals, count.Found, count.Missed, count.Slips,
        count.Records, count.NegativePenalties, count.Midnights);
    EXPECT_EQ(count.Games[0] + count.Games[1], GamesPerShard);
}

// Range leaves out its upper end, giving shards 0 to 7, each a test that can be run alone.
INSTANTIATE_TEST_SUITE_P(TenThousandGames, LongPlayShard, ::testing::Range(0, Shards));

}  // namespace
