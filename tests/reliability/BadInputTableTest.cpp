// Every bad "mots.dat" and "quintelle.ini" that a player's machine can hold,
// taken through the operations the game calls: each ends in the program's
// message or its silent default, and no saved file is lost. The table's rows
// are the conditions of a file, its columns the operations, with one expected
// outcome for each pair a row takes.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "FolderSnapshot.h"
#include "ProgramDriving.h"
#include "base/Cp1252.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsText.h"
#include "support/FakePlatform.h"
#include "support/FileMessages.h"
#include "support/SettingsFields.h"
#include "support/TempFolder.h"
#include "wordlist/WordFile.h"

namespace {

// These names refer to the program's own message constants, so a reworded message in the program
// does not break the table. The strings spelled out below, such as NoWordMessage, are compared
// letter for letter and must be changed along with the program's text.
const std::string& ReadMessage = SettingsReadError;
const std::string& WriteMessage = SettingsWriteError;
// `backup` goes between the quotes as it is given. The rows pass a bare name when the backup sits
// beside the file under a numbered name, "quintelle.ini.bak.1", and a whole path when it lies in
// the player's state folder. A backup under the plain ".bak" name beside the file is expected
// without this message.
std::string KeptAsMessage(const std::string& backup) {
    return "Le fichier de configuration 'quintelle.ini' ne se lisait pas en entier : son ancien "
           "contenu est gardé dans '" +
           backup + "'.";
}
const std::string& WordsOpenMessage = WordsReadError;
const std::string& WordsWriteMessage = WordsWriteError;
// Expected when the file opens but holds no word that can be drawn: an empty file, one just
// created, or one with nothing but blank and NUL records. A file that cannot be opened gives
// WordsOpenMessage instead.
const std::string NoWordMessage = "Aucun mot à trouver dans le fichier de mots 'mots.dat' !";
const std::string WordAdded = "Mot ajouté !";
// The limit of 32767 shows up twice in one session: TooLongWordFile when the editor opens the
// list, and this message when the list is saved. The save is then expected to leave the file as it
// was, since writing the shortened list would lose the words past the limit.
const std::string TooManyWords =
    "Le fichier de mots ne peut pas contenir plus de 32767 mots : la liste n'est pas "
    "enregistrée.";
const std::string TooLongWordFile =
    "Le fichier de mots contient plus de 32767 mots : seuls les 32767 premiers sont montrés, "
    "et la liste ne pourra pas être enregistrée.";

// The count is of five-byte records, not of words that decode. The 21 bytes of
// "ARBRE\r\nSALLE\r\nTERRE\r\n" give 4, two words and two stray bytes give 2, and the file with
// eight holes still gives 1200. The rows expect it to stop at 32767.
std::string CountMessage(int count) {
    return "Nombre de mots disponibles : " + std::to_string(count);
}

// The list does not contain MERCI, the word the save operation adds, so the editor holds six
// entries after the addition. It is also the sound word file that the settings cases play with.
const std::vector<std::string> Words = {"ARBRE", "SALLE", "TERRE", "PORTE", "VERRE"};

// A settings file with colours, sounds off and records in both tables: lines
// 5 to 16, entry by entry, the fast game's name and score, then the faultless
// game's.
// clang-format off
const std::vector<std::string> RecordLines = {
    "H\xE9l\xE8ne", " 381.5", "Le Roi", " 12",
    "Dupont, Jean", " 300", "A  B", " 7",
    "", "", "\x8C" "dipe", "3",
};
// clang-format on
std::string RecordSettingsText() {
    return SettingsFileText({.Screen = " 12632256",
                             .TextBack = " 128",
                             .Text = "-2147483643",
                             .SoundOff = "-1",
                             .Records = RecordLines});
}

// The same file with line `line` (1 to 16) holding `text`.
std::string SettingsWithLine(int line, const std::string& text) {
    // Finds the line by counting line ends from the start of the file, then swaps its text and
    // keeps its "\r\n". Text with a line end of its own would push the later lines down by one, so
    // the callers pass at most a lone CR.
    std::string file = RecordSettingsText();
    std::size_t start = 0;
    for (int i = 1; i < line; ++i) {
        start = file.find("\r\n", start) + 2;
    }
    file.replace(start, file.find("\r\n", start) - start, text);
    return file;
}

// The seed is fixed, so a run can be repeated with the same bytes. The expected values are worked
// out from the same string rather than written down, because the standard leaves the
// distribution's exact output to each library.
std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    // The distribution is over int because the standard does not allow a character type here; the
    // cast below brings each value back to one byte.
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(count, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(byte(generator));
    }
    return bytes;
}

// Values as a read gives them back: without leading and trailing blanks.
SettingsFields Trimmed(SettingsFields fields) {
    // A field of blanks alone ends up empty: find_first_not_of gives npos, so the first erase
    // takes the whole field. The second search then gives npos as well, and npos + 1 wraps to 0,
    // which is a valid position in an empty string.
    for (std::string& field : fields) {
        field.erase(0, field.find_first_not_of(' '));
        field.erase(field.find_last_not_of(' ') + 1);
    }
    return fields;
}

// Expected values come from the parser itself, so a row compares what the running program holds
// with what the text means when read alone. Pass only text that parses in full: a failed parse is
// reported as a failure of the calling case.
SettingsFields FieldsOfFile(const std::string& file) {
    SettingsState state;
    EXPECT_TRUE(ParseSettings(file, state));
    return FieldsOf(state);
}

// The messages a case expects, in order; CheckedByCase leaves them to its check.
using Messages = std::optional<std::vector<std::string>>;
// Messages are compared as a whole list, so their order and number count: a message shown twice
// must be listed twice.
Messages Says(std::initializer_list<std::string> texts) {
    return std::vector<std::string>(texts);
}
// An empty list is still a value, so a Silent case fails on the first message shown. That is the
// difference from CheckedByCase, which holds no list and turns the comparison off.
const Messages Silent = std::vector<std::string>{};
const Messages CheckedByCase = std::nullopt;

// What the player does with the file.
enum class Operation {
    Start,           // the program starts and loads its settings
    CountWords,      // "&Nombre Disponible"
    OpenEditor,      // "&Modifier / Ajouter"
    AddAndSaveWord,  // the editor: "Ajouter" MERCI, then "Sauver..."
    PlayFirstWord,   // a fast game: the first word found and the next drawn
    PlayFastGame,    // a whole fast game ending on a new record, its sheet left
    OpenColours,     // the colour options window opens on the file's colours
    SaveColours,     // the colour options window: a screen colour, then "&Sauver"
};

// What becomes of the file the case is about.
enum class FileAfter {
    // Unchanged also covers a file that was absent and must stay absent. The rows for a link to a
    // file elsewhere use it too, although the save reaches the link's target: the name in the
    // folder must stay the same, and the case's own check looks at the target.
    Unchanged,
    CreatedEmpty,
    Rewritten,
    RewrittenKeepingTheOld,  // and the old file is beside it as "<name><KeptAs>"
};

// What a case's check sees once the operation is over.
struct Outcome {
    // The members refer to objects local to RunCase and are valid only during the call of the
    // check. A check must not keep them.
    const FakePlatform& Platform;
    const Program& Game;
    const std::string& Written;  // what a successful write leaves in the file
};

// What one operation must end in, for one condition of the file.
struct Expect {
    // The defaults describe a start that shows nothing and leaves the file alone, so a column
    // states just what differs from that. A column that forgets `After` therefore demands an
    // untouched file.
    Operation Op = Operation::Start;
    Messages Shown = Silent;
    FileAfter After = FileAfter::Unchanged;
    // May be left empty: RunCase tests it before the call.
    std::function<void(const Outcome&)> Check;  // beyond the checks every case gets
    std::string KeptAs = ".bak";                // the backup's name after the file's
};

// A row of the table: a state the file can be in and where it sits, then the
// outcome of each operation it is taken through, its columns.
struct Condition {
    // Becomes part of a GoogleTest case name, so it may hold only letters, digits and underscores.
    // It must be unique among the rows of its file, and a row may name an operation only once, or
    // two cases would get the same name.
    std::string Name;
    // Runs when nothing stands at the file's name any more, and must always be set, since RunCase
    // calls it without a test. A row that wants the file missing uses Nothing().
    std::function<void()> Prepare;
    Surroundings Where = Surroundings::AsIs;
    std::function<void()> Restrict;  // permissions, applied last
    // Handed to the platform by PlayFirstWord alone; the other operations ignore it.
    std::vector<int> Draws;          // the random draws, record numbers
    // Typed in UTF-8, as a player's input box gives it, and stored by the program in Windows-1252.
    // Only PlayFastGame uses it.
    std::string PlayerName = "Zoé";  // typed into the record's input box
    std::vector<Expect> Then;
};

// One case: a condition taken through one operation.
struct BadInputCase {
    // Holds copies of its row's and column's values, so it does not depend on the tables, which
    // are gone by the time the test runs.
    std::string Name;
    std::string File;  // mots.dat or quintelle.ini
    std::function<void()> Prepare;
    Operation Op = Operation::Start;
    Messages Shown = Silent;
    FileAfter After = FileAfter::Unchanged;
    Surroundings Where = Surroundings::AsIs;
    std::function<void()> Restrict;
    std::function<void(const Outcome&)> Check;
    std::vector<int> Draws;
    std::string PlayerName;
    std::string KeptAs;
};

// GoogleTest finds this operator for the parameter in its reports; without it a failure would
// print the raw bytes of the structure.
std::ostream& operator<<(std::ostream& out, const BadInputCase& test) {
    return out << test.Name;
}

// An operation as the last part of its cases' names.
std::string ColumnName(Operation op) {
    // Each name must differ from the others, as it is what separates the cases of one row. An
    // operation added to the enum without a name here would end as "Unknown", and two of those in
    // a row would clash.
    switch (op) {
        case Operation::Start:
            return "Start";
        case Operation::CountWords:
            return "Count";
        case Operation::OpenEditor:
            return "Editor";
        case Operation::AddAndSaveWord:
            return "Save";
        case Operation::PlayFirstWord:
            return "Play";
        case Operation::PlayFastGame:
            return "Record";
        case Operation::OpenColours:
            return "ColourOpen";
        case Operation::SaveColours:
            return "ColourSave";
    }
    return "Unknown";
}

// Every pair of a row and one of its columns, as a case named after the
// file, the condition and the operation.
std::vector<BadInputCase> Pairs(const std::string& file, const std::string& prefix,
                                const std::vector<Condition>& rows) {
    // The row "Missing" with its column CountWords becomes "WordsMissingCount" under the prefix
    // "Words". A row without columns gives no case at all and goes unnoticed.
    std::vector<BadInputCase> cases;
    for (const Condition& row : rows) {
        for (const Expect& column : row.Then) {
            // The designated initialisers must follow the order in which BadInputCase declares its
            // members, so a member moved there has to move here too.
            cases.push_back({.Name = prefix + row.Name + ColumnName(column.Op),
                             .File = file,
                             .Prepare = row.Prepare,
                             .Op = column.Op,
                             .Shown = column.Shown,
                             .After = column.After,
                             .Where = row.Where,
                             .Restrict = row.Restrict,
                             .Check = column.Check,
                             .Draws = row.Draws,
                             .PlayerName = row.PlayerName,
                             .KeptAs = column.KeptAs});
        }
    }
    return cases;
}

// This helper and the ones after it return an action to be run later, inside the case. They
// capture by value because the strings they are given are locals of the table's builder, which has
// returned by then.
std::function<void()> Holding(const std::string& name, const std::string& bytes) {
    return [name, bytes] { TempFolder::Write(name, bytes); };
}
std::function<void()> Folder(const std::string& name) {
    return [name] { std::filesystem::create_directory(name); };
}
std::function<void()> Fifo(const std::string& name) {
    // Nothing ever writes to this pipe, so a plain blocking open for reading would wait for good.
    // These rows run in the test's own process, where such a wait would stop the whole run.
    return [name] { mkfifo(name.c_str(), 0644); };
}
// `name` as a link to "ailleurs/<target>", which holds `bytes` unless empty.
constexpr const char* Elsewhere = "ailleurs";
// The link's path is relative, and a relative link is resolved from the folder that holds it,
// which is the case's folder.
std::function<void()> LinkTo(const std::string& name, const std::string& target,
                             const std::optional<std::string>& bytes) {
    return [name, target, bytes] {
        std::filesystem::create_directory(Elsewhere);
        const std::string path = std::string(Elsewhere) + "/" + target;
        // No value leaves the link dangling, while an empty string would create an empty target.
        // The folder is made in either case, so that a check can tell whether something was
        // created through the link.
        if (bytes) {
            TempFolder::Write(path, *bytes);
        }
        std::filesystem::create_symlink(path, name);
    };
}
// `name` holding `bytes`, with a second hard link "ailleurs/<name>".
std::function<void()> HardLinked(const std::string& name, const std::string& bytes) {
    // A save that wrote a new file and renamed it over the old one would leave the second name
    // with the old bytes. ElsewhereHolds on that second name catches this: the save has to reach
    // the contents both names share.
    return [name, bytes] {
        TempFolder::Write(name, bytes);
        std::filesystem::create_directory(Elsewhere);
        std::filesystem::create_hard_link(name, std::string(Elsewhere) + "/" + name);
    };
}
// Checks the target against the bytes the operation meant to write, then runs `more` if one was
// given, so that a row can join it with a check such as ExpectRecordKept.
std::function<void(const Outcome&)> ElsewhereHolds(std::string target,
                                                   std::function<void(const Outcome&)> more = {}) {
    return [target, more](const Outcome& run) {
        const std::string path = std::string(Elsewhere) + "/" + target;
        EXPECT_EQ(TempFolder::Read(path), run.Written) << path;
        if (more) {
            more(run);
        }
    };
}
// For dangling links: opening one with a flag that creates files would make the target, perhaps in
// a folder the player never meant. LinkTo leaves the folder empty when it is given no bytes, so a
// single entry there is enough to fail.
std::function<void(const Outcome&)> NothingCreatedElsewhere(
    std::function<void(const Outcome&)> more = {}) {
    return [more](const Outcome& run) {
        EXPECT_TRUE(std::filesystem::is_empty(Elsewhere)) << "a file was made through the link";
        if (more) {
            more(run);
        }
    };
}

// A real action that does nothing, because calling an empty std::function throws.
std::function<void()> Nothing() {
    return [] {};
}
// Replaces the whole mode rather than adding to it. With "." it changes the case's folder itself.
std::function<void()> Mode(const std::string& name, std::filesystem::perms perms) {
    return [name, perms] { std::filesystem::permissions(name, perms); };
}
// Permission bits do not hold back root, so the rows that use these modes also ask for the
// Unprivileged surroundings; without that they would prove nothing when the tests run as root.
constexpr auto NoAccess = std::filesystem::perms::none;
constexpr auto WriteOnly = std::filesystem::perms::owner_write;
constexpr auto ReadOnly = std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                          std::filesystem::perms::others_read;
// The execute bits let the program still reach the files by name. Without the write bit it cannot
// create, rename or delete an entry, but it can rewrite an existing file in place, which is why
// rows in such a folder still expect a successful save.
constexpr auto ReadOnlyFolder = ReadOnly | std::filesystem::perms::owner_exec |
                                std::filesystem::perms::group_exec |
                                std::filesystem::perms::others_exec;

// Plays one whole fast game, each word found at once, and leaves its sheet.
// Gives what the sheet's save would have written.
std::string PlayFastGame(Program& program, FakePlatform& platform, const std::string& name) {
    // The fast game only starts if the word file gives a word. Otherwise the empty result stands
    // for nothing written, and the messages already shown are left for the case to judge.
    program.StartGame(GameMode::Fast);
    if (!program.Game().Loaded) {
        return {};
    }
    // The answer is queued before the first word, because the record's input box opens in the
    // course of play, with no point in between where the test could supply it.
    platform.InputAnswers.push_back(name);
    // The sheet normally ends the loop. The bound of ten words keeps a game that never reaches its
    // sheet from looping for ever, and the expectation after the loop then reports it.
    for (int word = 0; word < 10 && program.Game().Loaded && !program.FastSheetWindow().Visible;
         ++word) {
        // The clock is moved by hand, so the game's time comes from the number of words and not
        // from the speed of the machine.
        platform.Now += 3.7;
        TypeWord(program, program.Values().SecretWord);
    }
    EXPECT_TRUE(program.FastSheetWindow().Visible);
    const SettingsState& s = program.Settings();
    // Taken while the sheet is still open: the record is in the settings by now, and leaving the
    // sheet is what saves them. Formatting the settings in memory gives the exact bytes the file
    // must hold if that save succeeds.
    std::string written = FormatSettings(s, s.ScreenColour, s.TextBackColour, s.TextColour);
    program.LeaveScoreSheet(GameMode::Fast);
    return written;
}

// Plays the player's part and returns the bytes a successful save would leave, or nothing for
// operations that save nothing. The bytes are worked out just before the save, from the program's
// state, so that CheckOutcome can compare them with the file.
std::string RunOperation(const BadInputCase& test, Program& program, FakePlatform& platform) {
    // Each operation begins with a full start, which reads the settings. This is why a bad
    // settings file puts its read message first in each list, before whatever the operation itself
    // adds.
    program.Start();
    switch (test.Op) {
        case Operation::Start:
            return {};
        case Operation::CountWords:
            program.ShowWordCount();
            return {};
        case Operation::OpenEditor:
            program.OpenWordEditor();
            return {};
        case Operation::AddAndSaveWord: {
            program.OpenWordEditor();
            // Typed in small letters; the entry is expected as "MERCI".
            platform.InputAnswers.push_back("merci");
            program.AddWord();
            // Taken after the word is added and before the save, while the editor still holds its
            // list. When the file could not be read the list is just the new word, and the rows
            // then expect the save to be refused.
            const std::string written = WordFileBytes(program.Editor().Entries());
            program.SaveWords();
            return written;
        }
        case Operation::PlayFirstWord:
            // Must be set before StartGame, which draws the first secret word.
            platform.RandomAnswers.assign(test.Draws.begin(), test.Draws.end());
            program.StartGame(GameMode::Fast);
            // Without a game there is no secret word to type, and the row's check looks at the
            // failed start.
            if (program.Game().Loaded) {
                TypeWord(program, program.Values().SecretWord);
            }
            return {};
        case Operation::PlayFastGame:
            return PlayFastGame(program, platform, test.PlayerName);
        case Operation::OpenColours:
            // Opening the window reads the file again, so a file that cannot be read gives the
            // read message twice, once for the start and once here. The file cut to three lines
            // gives it once: the start fails on the missing sound switch, but the window finds its
            // three colours.
            program.OpenColourWindow();
            return {};
        case Operation::SaveColours: {
            program.OpenColourWindow();
            // The target comes first, as it decides which colour the swatch changes. With the
            // screen as target, the two text colours stay as they were loaded.
            program.ColourRules().TargetSelected(ColourTarget::Screen);
            program.ColourRules().SwatchClicked(4);
            const ColourChoiceState& preview = program.Colours();
            // The window's preview supplies the three colours and the settings in memory supply
            // the rest, the sound switch and the records. The text is built before SaveColours
            // runs, so it does not depend on what the save does to either.
            const std::string written = FormatSettings(program.Settings(), preview.Frame1Back,
                                                       preview.Label2Back, preview.Label2Fore);
            program.SaveColours();
            return written;
        }
    }
    return {};
}

// The checks that hold for every case: the messages, the pointer, the files.
void CheckOutcome(const BadInputCase& test, const FolderSnapshot& before,
                  const FakePlatform& platform, const Program& program,
                  const std::string& written) {
    // CheckedByCase skips this comparison; Silent does not, as it holds an empty list.
    if (test.Shown) {
        std::vector<std::string> shown;
        for (const FakePlatform::Message& message : platform.Messages) {
            shown.push_back(message.Text);
        }
        EXPECT_EQ(shown, *test.Shown);
    }
    // The depth is zero only if each turn to the hourglass was undone, including on the paths
    // where a file failed to open or to save.
    EXPECT_EQ(platform.BusyDepth, 0) << "the hourglass pointer stays on";
    EXPECT_FALSE(program.Ended());

    const FolderSnapshot after = SnapshotFolder();
    // Everything but the file under test must be exactly as it was, so a settings case also proves
    // that the word file was left alone. A backup that was there before the operation falls under
    // this rule too.
    for (const auto& [name, entry] : before) {
        if (name != test.File) {
            EXPECT_TRUE(after.count(name) && after.at(name) == entry) << name << " was touched";
        }
    }
    const std::string backup = test.File + test.KeptAs;
    for (const auto& [name, entry] : after) {
        // Catches temporary files left by a failed or finished save. Apart from the file itself,
        // one new name is accepted: the backup, and only when the case expects one beside the
        // file.
        EXPECT_TRUE(before.count(name) || name == test.File ||
                    (name == backup && test.After == FileAfter::RewrittenKeepingTheOld))
            << name << " was left behind";
    }
    const bool existed = before.count(test.File) != 0;
    const bool exists = after.count(test.File) != 0;
    switch (test.After) {
        // Both halves matter: a file that was missing must not appear, and one that was there must
        // neither vanish nor change.
        case FileAfter::Unchanged:
            EXPECT_EQ(existed, exists);
            if (existed && exists) {
                EXPECT_TRUE(after.at(test.File) == before.at(test.File)) << "the file changed";
            }
            break;
        // For a missing word file, which the word operations create when they open it. The case
        // would be badly set up if the file had been there, hence the first check.
        case FileAfter::CreatedEmpty:
            EXPECT_FALSE(existed);
            EXPECT_TRUE(exists && after.at(test.File).Content == std::string());
            break;
        case FileAfter::Rewritten:
            // Compared byte for byte. EXPECT_TRUE on the comparison keeps a failure from printing
            // both contents, which can run to a hundred kilobytes or more here.
            EXPECT_TRUE(exists && after.at(test.File).Content == written)
                << "the file does not hold what was saved";
            break;
        case FileAfter::RewrittenKeepingTheOld:
            EXPECT_TRUE(exists && after.at(test.File).Content == written)
                << "the file does not hold what was saved";
            // ASSERT leaves the function at once, because looking up a missing backup on the next
            // line would throw.
            ASSERT_TRUE(existed && after.count(backup)) << "the old file was not kept";
            EXPECT_TRUE(after.at(backup).Content == before.at(test.File).Content)
                << "the backup does not hold the old file";
            break;
    }
}

// Builds the surroundings, runs the operation and checks it. False means only that the
// surroundings could not be made here, so the case is to be skipped; failed expectations are
// recorded by GoogleTest and still return true.
bool RunCase(const BadInputCase& test) {
    // Both files start out sound, so whatever message appears is due to the one file the case then
    // spoils.
    TempFolder::Write(WordFileName, WordFileBytes(Words));
    TempFolder::Write(SettingsFileName, QuietSettingsText());
    if (test.Where == Surroundings::SmallDisk && !EnterSmallDisk()) {
        return false;
    }
    // The name has to be free before Prepare runs: a folder, a pipe or a link cannot be made where
    // a file already stands. Removing something that is not there is no error.
    std::filesystem::remove_all(test.File);
    if (test.Where == Surroundings::SmallDisk) {
        // Writes the other, sound file again on the small disk. This must come before the disk is
        // filled, when there would be no room left for it.
        TempFolder::Write(test.File == WordFileName ? SettingsFileName : WordFileName,
                          test.File == WordFileName ? QuietSettingsText() : WordFileBytes(Words));
    }
    test.Prepare();
    if (test.Where == Surroundings::SmallDisk) {
        // Comes after Prepare, so that the file under test is whole and the lack of room meets the
        // program's save, not the set-up.
        FillDisk();
    }
    if (test.Restrict) {
        // Comes after the files are made, since a read-only folder would refuse them, and before
        // the rights are dropped, since changing a mode takes the owner or root.
        test.Restrict();
    }
    // These limits come last because they would hinder the set-up as well. A case has one kind of
    // surroundings, so at most one of the three calls is made.
    if ((test.Where == Surroundings::Unprivileged && !DropToNobody()) ||
        (test.Where == Surroundings::FileSizeLimit && !LimitFileSize()) ||
        (test.Where == Surroundings::FatDisk && !ImitateFatDisk())) {
        return false;
    }
    // Taken under the same rights as the snapshot after the operation, so a file that cannot be
    // read looks the same in both unless the program changed it.
    const FolderSnapshot before = SnapshotFolder();
    // Declared before the program, which uses it, and therefore destroyed after it.
    FakePlatform platform;
    Program program(platform);
    const std::string written = RunOperation(test, program, platform);
    CheckOutcome(test, before, platform, program, written);
    if (test.Check) {
        // Runs after the common checks and while the program still exists, so a case can look at
        // its windows and settings as the operation left them.
        test.Check(Outcome{platform, program, written});
    }
    return true;
}

class BadInput : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(BadInput, EndsInTheProgramsMessageOrItsSilentDefault) {
    const BadInputCase& test = GetParam();
    TempFolder folder;
    // Plain cases run in this process, where a failure is easiest to follow. RunCase cannot return
    // false for them, since each of its early returns belongs to one of the other surroundings.
    if (test.Where == Surroundings::AsIs) {
        RunCase(test);
        return;
    }
    // The other cases need a child process: given-up rights, a size limit or a system call filter
    // cannot be taken back, and would spoil the cases that follow.
    const int status = RunInChild([&test] { return RunCase(test); });
    if (status == ChildSkipped) {
        GTEST_SKIP() << "its surroundings cannot be made here: a private tmpfs needs root, "
                        "an imitated FAT disk a seccomp filter";
    }
    // An expectation that fails in the child is not counted in this process, so the exit status is
    // what carries the failure over.
    EXPECT_EQ(status, 0) << "the case failed in its child process (see above)";
}

// Checks shared by several cases.

void ExpectNoGame(const Outcome& run) {
    // A game that could not load its words must leave the player at the main window, not in an
    // empty game.
    EXPECT_FALSE(run.Game.Game().Loaded);
    EXPECT_TRUE(run.Game.Main().Visible);
}

// The settings must equal a freshly made state in each field, so that a file that fails from its
// first line leaves no trace in memory.
void ExpectDefaults(const Outcome& run) {
    EXPECT_EQ(FieldsOf(run.Game.Settings()), FieldsOf(SettingsState{}));
    EXPECT_TRUE(run.Game.Main().SoundsTicked);
}

// The sounds must be unticked, because the saved file turns them off. A program that kept its
// defaults would fail on both lines.
void ExpectLoaded(const Outcome& run) {
    EXPECT_EQ(FieldsOf(run.Game.Settings()), FieldsOfFile(RecordSettingsText()));
    EXPECT_FALSE(run.Game.Main().SoundsTicked);
}

// The values of the lines before `line` as saved, the others as never loaded.
std::function<void(const Outcome&)> LoadedUpTo(int line) {
    return [line](const Outcome& run) {
        SettingsFields expected = FieldsOfFile(RecordSettingsText());
        const SettingsFields defaults = FieldsOf(SettingsState{});
        std::copy(defaults.begin() + (line - 1), defaults.end(), expected.begin() + (line - 1));
        EXPECT_EQ(FieldsOf(run.Game.Settings()), expected);
        EXPECT_TRUE(run.Game.Main().SoundsTicked) << "the tick follows a failed load";
    };
}

// The sound switch and the faultless game's records (which a fast game
// leaves alone) read from the file are in what the save wrote.
void ExpectOldRecordsWritten(const Outcome& run) {
    // Parses the bytes meant for the file rather than the file itself; CheckOutcome has already
    // shown that the two are equal.
    SettingsState written;
    ASSERT_TRUE(ParseSettings(run.Written, written));
    const SettingsFields saved = FieldsOfFile(RecordSettingsText());
    const SettingsFields now = FieldsOf(written);
    for (std::size_t field : {3, 6, 7, 10, 11, 14, 15}) {
        EXPECT_EQ(now[field], saved[field]) << "line " << field + 1;
    }
}

// A record stays in memory and on the sheet when the file could not take it.
void ExpectRecordKept(const Outcome& run) {
    // Looks for the default player name, "Zoé", in its Windows-1252 form, so a row that types
    // another name cannot use this check.
    const RecordTable& table = run.Game.Settings().FastRecords;
    const auto entry = std::find_if(table.begin(), table.end(),
                                    [](const RecordEntry& e) { return e.Name == "Zo\xE9"; });
    // Must stop here if the name is absent: the position worked out from end() would lie outside
    // the sheet's labels.
    ASSERT_NE(entry, table.end());
    // The sheet shows the table in the same order, so the entry's position is also its label's
    // index.
    EXPECT_EQ(run.Game.FastSheet().Label14[std::size_t(entry - table.begin())], "Zo\xE9");
}

// Besides the count, this asks for a new secret word of five letters: after a find, the game must
// have drawn the next word from the same file.
void ExpectWordsFound(const Outcome& run, int found) {
    EXPECT_TRUE(run.Game.Game().Loaded);
    EXPECT_EQ(run.Game.Values().WordsFound, found);
    EXPECT_EQ(run.Game.Values().SecretWord.size(), 5u);
}

// The word-list file.

// "AAAAA", "AAAAB", ...: a different word for every index.
std::string NumberedWord(int i) {
    // Writes `i` in base 26 with A for 0, from the last letter to the first. 0 gives "AAAAA", 27
    // gives "AAABB" and 32766 gives "ABWMG". The words repeat only after 26 to the fifth power,
    // far beyond the 40000 used.
    std::string word(5, 'A');
    for (int j = 4; j >= 0; --j, i /= 26) {
        word[std::size_t(j)] = char('A' + i % 26);
    }
    return word;
}

std::string FortyThousandRecords() {
    std::vector<std::string> words;
    for (int i = 0; i < 40000; ++i) {
        words.push_back(NumberedWord(i));
    }
    // EncodeWordList stops at 32767 records: the rest is stored by hand with
    // the second series, as a larger file made elsewhere would hold it.
    std::string bytes = WordFileBytes({words.begin(), words.begin() + 32767});
    for (std::size_t i = 32767; i < words.size(); ++i) {
        // The record number is passed as 32767 for each of these words because a larger one does
        // not fit the signed 16-bit parameter. The result is dereferenced without a test, which
        // holds for words of five capital letters.
        const WordRecord record = *EncodeWord(words[i], 32767);
        bytes.append(record.begin(), record.end());
    }
    return bytes;
}

// Blank and undecodable records at the start, around the series threshold
// and at the end, words between them.
struct HoledFile {
    std::string Bytes;
    std::vector<std::string> Words;
    std::vector<int> Holes;  // record numbers
};
// Builds 1200 records of five bytes, eight of them holes, and keeps the 1192 words in file order
// so that the editor's list can be compared with them.
HoledFile HoledWordFile() {
    HoledFile file;
    const std::vector<int> holes = {1, 2, 500, 998, 999, 1000, 1001, 1200};
    for (int number = 1; number <= 1200; ++number) {
        if (std::find(holes.begin(), holes.end(), number) != holes.end()) {
            // Odd record numbers become blanks and even ones NUL bytes, so both kinds stand at the
            // start and around the threshold: 999 and 1001 are blank, 998 and 1000 are NUL.
            file.Bytes += number % 2 ? std::string(5, ' ') : std::string(5, '\0');
            file.Holes.push_back(number);
            continue;
        }
        // Record 3 gives "MOTDA". The last two letters repeat after 676 records, so 679 gives
        // "MOTDA" again: the file holds duplicates, and the lists compared must keep them, in
        // order.
        std::string word = "MOT" + std::string(1, char('A' + number % 26)) +
                           std::string(1, char('A' + number / 26 % 26));
        // The word is encoded with its own record number, holes included, because the number
        // decides the series. Counting only the words would encode those near the threshold with
        // the wrong one.
        const WordRecord record = *EncodeWord(word, static_cast<std::int16_t>(number));
        file.Bytes.append(record.begin(), record.end());
        file.Words.push_back(word);
    }
    return file;
}

std::vector<BadInputCase> WordFileCases() {
    const std::string W = WordFileName;
    const std::string words = WordFileBytes(Words);
    // About 209715 records, well past the limit of 32767, so this row tests the cut as well as the
    // decoding of arbitrary bytes.
    const std::string random = RandomBytes(1 << 20, 20240101);
    const std::string forty = FortyThousandRecords();
    const HoledFile holed = HoledWordFile();
    const auto found = [](const Outcome& run) { ExpectWordsFound(run, 1); };
    // Weaker than `found`, for files whose records are not the words they seem to be: random
    // bytes, or line ends that shift the records. It asks that a game starts, not that the typed
    // word counts.
    const auto loaded = [](const Outcome& run) { EXPECT_TRUE(run.Game.Game().Loaded); };
    const auto stillEditing = [](const Outcome& run) {
        EXPECT_TRUE(run.Game.Main().EditingView) << "the list is kept to save again";
    };
    using enum Operation;
    // Opening a missing word file creates it empty, so even counting the words expects a new file.
    // Where the folder refuses that, the same operation expects the message that the file cannot
    // be opened. A file that could not be read must never be replaced by a save, as the editor's
    // list then lacks its words.
    std::vector<Condition> rows = {
        {.Name = "Missing",
         .Prepare = Nothing(),
         .Then =
             {{.Op = CountWords,
               .Shown = Says({CountMessage(0)}),
               .After = FileAfter::CreatedEmpty},
              {.Op = OpenEditor,
               .Shown = Silent,
               .After = FileAfter::CreatedEmpty,
               .Check =
                   [](const Outcome& run) { EXPECT_TRUE(run.Game.Editor().Entries().empty()); }},
              {.Op = PlayFirstWord,
               .Shown = Says({NoWordMessage}),
               .After = FileAfter::CreatedEmpty,
               .Check = ExpectNoGame},
              {.Op = AddAndSaveWord, .Shown = Says({WordAdded}), .After = FileAfter::Rewritten}}},
        {.Name = "Empty",
         .Prepare = Holding(W, ""),
         .Then = {{.Op = CountWords, .Shown = Says({CountMessage(0)})},
                  {.Op = PlayFirstWord, .Shown = Says({NoWordMessage}), .Check = ExpectNoGame},
                  {.Op = AddAndSaveWord,
                   .Shown = Says({WordAdded}),
                   .After = FileAfter::Rewritten}}},
        {.Name = "Folder",
         .Prepare = Folder(W),
         .Then = {{.Op = CountWords, .Shown = Says({WordsOpenMessage})},
                  {.Op = OpenEditor, .Shown = Says({WordsOpenMessage})},
                  {.Op = PlayFirstWord, .Shown = Says({WordsOpenMessage}), .Check = ExpectNoGame},
                  {.Op = AddAndSaveWord,
                   .Shown = Says({WordsOpenMessage, WordAdded, WordsWriteMessage}),
                   .Check =
                       [](const Outcome& run) {
                           EXPECT_TRUE(run.Game.Main().EditingView)
                               << "the list is kept to save again";
                           // The failed read leaves the editor empty, so the added word is alone
                           // in it and is still there after the refused save.
                           EXPECT_EQ(run.Game.Editor().Entries(),
                                     std::vector<std::string>{"MERCI"});
                       }}}},
        {.Name = "Fifo",
         .Prepare = Fifo(W),
         .Then = {{.Op = CountWords, .Shown = Says({WordsOpenMessage})},
                  {.Op = PlayFirstWord, .Shown = Says({WordsOpenMessage}), .Check = ExpectNoGame},
                  {.Op = AddAndSaveWord,
                   .Shown = Says({WordsOpenMessage, WordAdded, WordsWriteMessage})}}},
        {.Name = "Unreadable",
         .Prepare = Holding(W, words),
         .Where = Surroundings::Unprivileged,
         .Restrict = Mode(W, NoAccess),
         .Then = {{.Op = CountWords, .Shown = Says({WordsOpenMessage})},
                  {.Op = OpenEditor, .Shown = Says({WordsOpenMessage})},
                  {.Op = PlayFirstWord, .Shown = Says({WordsOpenMessage}), .Check = ExpectNoGame},
                  {.Op = AddAndSaveWord,
                   .Shown = Says({WordsOpenMessage, WordAdded, WordsWriteMessage})}}},
        // Writable but not readable: the editor's empty list is never saved
        // over the words it could not read.
        {.Name = "WriteOnly",
         .Prepare = Holding(W, words),
         .Where = Surroundings::Unprivileged,
         .Restrict = Mode(W, WriteOnly),
         .Then = {{.Op = OpenEditor, .Shown = Says({WordsOpenMessage})},
                  {.Op = AddAndSaveWord,
                   .Shown = Says({WordsOpenMessage, WordAdded, WordsWriteMessage}),
                   .Check = stillEditing}}},
        {.Name = "ReadOnly",
         .Prepare = Holding(W, words),
         .Where = Surroundings::Unprivileged,
         .Restrict = Mode(W, ReadOnly),
         .Then = {{.Op = CountWords, .Shown = Says({CountMessage(5)})},
                  {.Op = PlayFirstWord, .Shown = Silent, .Check = found},
                  {.Op = AddAndSaveWord,
                   .Shown = Says({WordAdded, WordsWriteMessage}),
                   .Check = [](const Outcome&
                                   run) { EXPECT_EQ(run.Game.Editor().Entries().size(), 6u); }}}},
        {.Name = "ReadOnlyFolder",
         .Prepare = Holding(W, words),
         .Where = Surroundings::Unprivileged,
         .Restrict = Mode(".", ReadOnlyFolder),
         .Then = {{.Op = PlayFirstWord, .Shown = Silent, .Check = found},
                  {.Op = AddAndSaveWord,
                   .Shown = Says({WordAdded}),
                   .After = FileAfter::Rewritten}}},
        {.Name = "MissingInReadOnlyFolder",
         .Prepare = Nothing(),
         .Where = Surroundings::Unprivileged,
         .Restrict = Mode(".", ReadOnlyFolder),
         .Then = {{.Op = CountWords, .Shown = Says({WordsOpenMessage})},
                  {.Op = PlayFirstWord, .Shown = Says({WordsOpenMessage}), .Check = ExpectNoGame}}},
        {.Name = "FullDisk",
         .Prepare = Holding(W, words),
         .Where = Surroundings::SmallDisk,
         .Then = {{.Op = PlayFirstWord, .Shown = Silent, .Check = found},
                  {.Op = AddAndSaveWord, .Shown = Says({WordAdded, WordsWriteMessage})}}},
        {.Name = "FileSizeLimit",
         .Prepare = Holding(W, words),
         .Where = Surroundings::FileSizeLimit,
         .Then = {{.Op = AddAndSaveWord, .Shown = Says({WordAdded, WordsWriteMessage})}}},
        {.Name = "RandomMegabyte",
         .Prepare = Holding(W, random),
         .Then =
             {
                 {.Op = CountWords, .Shown = Says({CountMessage(32767)})},
                 {.Op = OpenEditor,
                  .Shown = Says({TooLongWordFile}),
                  .Check =
                      [random](const Outcome& run) {
                          // The expected list is decoded from the first 32767 records, 163835
                          // bytes. It can be shorter than 32767 entries, since random records that
                          // do not decode give no word.
                          EXPECT_EQ(run.Game.Editor().Entries(),
                                    DecodeWordList(random.substr(0, 5 * 32767)));
                      }},
                 {.Op = PlayFirstWord, .Shown = Silent, .Check = loaded},
                 {.Op = AddAndSaveWord,
                  .Shown = Says({TooLongWordFile, WordAdded, TooManyWords})}}},
        {.Name = "WithCrLfLineEnds",
         .Prepare = Holding(W, "ARBRE\r\nSALLE\r\nTERRE\r\n"),
         .Then = {{.Op = CountWords, .Shown = Says({CountMessage(4)})}}},
        {.Name = "WithLfLineEnds",
         .Prepare = Holding(W, "ARBRE\nSALLE\nTERRE\n"),
         .Then = {{.Op = PlayFirstWord, .Shown = Silent, .Check = loaded}}},
        {.Name = "WithCrLineEnds",
         .Prepare = Holding(W, "ARBRE\rSALLE\rTERRE\r"),
         .Then = {{.Op = PlayFirstWord, .Shown = Silent, .Check = loaded}}},
        {.Name = "LeftOverBytes",
         .Prepare = Holding(W, WordFileBytes({"ARBRE", "SALLE"}) + "AB"),
         .Then = {{.Op = CountWords, .Shown = Says({CountMessage(2)})}}},
        {.Name = "40000Records",
         .Prepare = Holding(W, forty),
         .Then =
             {
                 {.Op = CountWords, .Shown = Says({CountMessage(32767)})},
                 {.Op = OpenEditor,
                  .Shown = Says({TooLongWordFile}),
                  .Check =
                      [](const Outcome& run) {
                          // Stops the check if the size is wrong, as back() on an empty list is
                          // undefined. The index of the last word is 32766 because NumberedWord
                          // counts from 0.
                          ASSERT_EQ(run.Game.Editor().Entries().size(), 32767u);
                          EXPECT_EQ(run.Game.Editor().Entries().back(), NumberedWord(32766));
                      }},
                 {.Op = PlayFirstWord, .Shown = Silent, .Check = found},
                 {.Op = AddAndSaveWord,
                  .Shown = Says({TooLongWordFile, WordAdded, TooManyWords})}}},
        {.Name = "Holed",
         .Prepare = Holding(W, holed.Bytes),
         .Then =
             {
                 {.Op = OpenEditor,
                  .Shown = Silent,
                  .Check =
                      [holed](const Outcome& run) {
                          EXPECT_EQ(run.Game.Editor().Entries(), holed.Words);
                      }},
                 {.Op = CountWords, .Shown = Says({CountMessage(1200)})},
                 {.Op = AddAndSaveWord,
                  .Shown = Says({WordAdded}),
                  .After = FileAfter::Rewritten,
                  .Check =
                      [holed](const Outcome&) {
                          // Reads the saved file again through a fresh platform. The holes are
                          // gone and the words after them have moved up, so each must have been
                          // encoded for its new record number to come back the same.
                          FakePlatform reader;
                          std::vector<std::string> expected = holed.Words;
                          expected.push_back("MERCI");
                          EXPECT_EQ(ReadWordList(reader), expected);
                      }}}},
        {.Name = "DanglingLink",
         .Prepare = LinkTo(W, "perdu.dat", std::nullopt),
         .Then = {{.Op = CountWords,
                   .Shown = Says({WordsOpenMessage}),
                   .Check = NothingCreatedElsewhere()},
                  {.Op = OpenEditor,
                   .Shown = Says({WordsOpenMessage}),
                   .Check = NothingCreatedElsewhere()},
                  {.Op = PlayFirstWord,
                   .Shown = Says({WordsOpenMessage}),
                   .Check = NothingCreatedElsewhere(ExpectNoGame)},
                  {.Op = AddAndSaveWord,
                   .Shown = Says({WordsOpenMessage, WordAdded, WordsWriteMessage}),
                   .Check = NothingCreatedElsewhere()}}},
        {.Name = "LinkedElsewhere",
         .Prepare = LinkTo(W, "liste.dat", words),
         .Then = {{.Op = PlayFirstWord, .Shown = Silent, .Check = found},
                  {.Op = AddAndSaveWord,
                   .Shown = Says({WordAdded}),
                   .Check = ElsewhereHolds("liste.dat")}}},
        {.Name = "HardLinked",
         .Prepare = HardLinked(W, words),
         .Then = {{.Op = AddAndSaveWord,
                   .Shown = Says({WordAdded}),
                   .After = FileAfter::Rewritten,
                   .Check = ElsewhereHolds(W)}}},
        {.Name = "OnlyBlankAndGarbage",
         .Prepare = Holding(W, std::string(25, ' ') + std::string(25, '\0')),
         .Then = {{.Op = PlayFirstWord, .Shown = Says({NoWordMessage}), .Check = ExpectNoGame}}},
    };
    // The draw lands on every hole in turn: it still gives a word of the file.
    for (int hole : holed.Holes) {
        // Gives one row for each of the eight holes. The first draw is the hole itself and the
        // second is record 7, which holds a word, so the game has something valid to go on to.
        rows.push_back(
            {.Name = "HoledDrawAtRecord" + std::to_string(hole),
             .Prepare = Holding(W, holed.Bytes),
             .Draws = {hole, 7},
             .Then = {{.Op = PlayFirstWord, .Shown = Silent, .Check = [holed](const Outcome& run) {
                           ExpectWordsFound(run, 1);
                           // Finding a word is not enough: the next secret word must also come
                           // from the file, not from a hole that was decoded all the same.
                           EXPECT_NE(std::find(holed.Words.begin(), holed.Words.end(),
                                               run.Game.Values().SecretWord),
                                     holed.Words.end());
                       }}}});
    }
    return Pairs(W, "Words", rows);
}

// The settings-and-records file.

std::vector<BadInputCase> SettingsFileCases() {
    const std::string S = SettingsFileName;
    const std::string full = RecordSettingsText();
    const std::string random = RandomBytes(1 << 20, 19930401);
    const std::string longName(100 * 1024, 'N');
    // Exactly one byte longer than the limit. The padding comes after the sixteenth line, so the
    // sixteen lines are good and the size is the one reason to refuse the file; the row at the
    // limit itself loads.
    const std::string overTheLimit = full + std::string(LargestSettingsFile + 1 - full.size(), ' ');
    // LF alone, CR alone, CR CR LF and a mix of LF and CR LF, made from the
    // saved file.
    std::string lf, cr, crcrlf, mixed;
    // Takes the saved file apart line by line and puts it together again with four other line
    // ends. The search always finds an end, because the saved file closes its last line with
    // "\r\n".
    for (std::size_t start = 0, n = 0; start < full.size(); ++n) {
        const std::size_t end = full.find("\r\n", start);
        const std::string line = full.substr(start, end - start);
        lf += line + "\n";
        cr += line + "\r";
        crcrlf += line + "\r\r\n";
        // Lines alternate, the first ending in CR LF and the second in LF alone, so a reader
        // cannot settle on the line end it meets first.
        mixed += line + (n % 2 ? "\n" : "\r\n");
        start = end + 2;
    }
    using enum Operation;
    const Expect loads = {.Op = Start, .Shown = Silent, .Check = ExpectLoaded};
    const Expect defaults = {.Op = Start, .Shown = Says({ReadMessage}), .Check = ExpectDefaults};
    // The read message comes from the start and the write message from leaving the score sheet.
    // The file stays as it is, and the record must survive in memory and on the sheet.
    const Expect keepsTheRecord = {
        .Op = PlayFastGame, .Shown = Says({ReadMessage, WriteMessage}), .Check = ExpectRecordKept};
    // For files with unusual line ends or a byte order mark that still load in full. The save may
    // rewrite them without a backup, as no value is lost.
    const Expect keepsTheOldRecords = {.Op = PlayFastGame,
                                       .Shown = Silent,
                                       .After = FileAfter::Rewritten,
                                       .Check = ExpectOldRecordsWritten};
    // For files that did not load in full and whose contents a save would destroy. The backup
    // takes the plain ".bak" name beside the file, and no second message is expected for it.
    const Expect backsUpTheOld = {.Op = PlayFastGame,
                                  .Shown = Says({ReadMessage}),
                                  .After = FileAfter::RewrittenKeepingTheOld};
    // The rows turn on whether a save would lose something. An empty file fails to load but has
    // nothing to keep, so it is rewritten without a backup. Extra lines, or a character that
    // cannot be written back, load silently and still call for one. SaveColours on a bad file
    // lists the read message twice, for the start and for the window.
    std::vector<Condition> rows = {
        {.Name = "Missing",
         .Prepare = Nothing(),
         .Then = {defaults,
                  {.Op = PlayFastGame, .Shown = Says({ReadMessage}), .After = FileAfter::Rewritten},
                  {.Op = SaveColours,
                   .Shown = Says({ReadMessage, ReadMessage}),
                   .After = FileAfter::Rewritten}}},
        {.Name = "Empty",
         .Prepare = Holding(S, ""),
         .Then = {defaults,
                  {.Op = PlayFastGame,
                   .Shown = Says({ReadMessage}),
                   .After = FileAfter::Rewritten}}},
        {.Name = "Folder",
         .Prepare = Folder(S),
         .Then = {defaults,
                  keepsTheRecord,
                  {.Op = SaveColours, .Shown = Says({ReadMessage, ReadMessage, WriteMessage})}}},
        {.Name = "Fifo",
         .Prepare = Fifo(S),
         .Then = {{.Op = Start, .Shown = Says({ReadMessage})}, keepsTheRecord}},
        {.Name = "Unreadable",
         .Prepare = Holding(S, full),
         .Where = Surroundings::Unprivileged,
         .Restrict = Mode(S, NoAccess),
         .Then = {defaults,
                  keepsTheRecord,
                  {.Op = OpenColours, .Shown = Says({ReadMessage, ReadMessage})}}},
        {.Name = "ReadOnly",
         .Prepare = Holding(S, full),
         .Where = Surroundings::Unprivileged,
         .Restrict = Mode(S, ReadOnly),
         .Then = {loads,
                  {.Op = PlayFastGame, .Shown = Says({WriteMessage}), .Check = ExpectRecordKept},
                  {.Op = SaveColours, .Shown = Says({WriteMessage})}}},
        {.Name = "ReadOnlyFolder",
         .Prepare = Holding(S, full),
         .Where = Surroundings::Unprivileged,
         .Restrict = Mode(".", ReadOnlyFolder),
         .Then = {{.Op = PlayFastGame,
                   .Shown = Silent,
                   .After = FileAfter::Rewritten,
                   .Check = ExpectRecordKept},
                  {.Op = SaveColours, .Shown = Silent, .After = FileAfter::Rewritten}}},
        // The old file cannot be kept in the folder: it is kept in the
        // player's state folder, which the message names, and the record saved.
        {.Name = "RandomMegabyteInReadOnlyFolder",
         .Prepare = Holding(S, random),
         .Where = Surroundings::Unprivileged,
         .Restrict = Mode(".", ReadOnlyFolder),
         .Then = {{.Op = PlayFastGame,
                   .Shown = CheckedByCase,
                   .After = FileAfter::Rewritten,
                   .Check =
                       [random](const Outcome& run) {
                           // The path depends on XDG_STATE_HOME as it stands when the case runs,
                           // so the message cannot be listed in the row's Shown. The variable has
                           // to be set by then, since a std::string cannot be made from a null
                           // pointer.
                           const std::string backup = std::string(std::getenv("XDG_STATE_HOME")) +
                                                      "/quintelle/quintelle.ini.bak";
                           // Stops before the list is indexed if a message is missing.
                           ASSERT_EQ(run.Platform.Messages.size(), 2u);
                           EXPECT_EQ(run.Platform.Messages[0].Text, ReadMessage);
                           EXPECT_EQ(run.Platform.Messages[1].Text, KeptAsMessage(backup));
                           EXPECT_TRUE(TempFolder::Read(backup) == random)
                               << "the old file is not kept";
                       }}}},
        {.Name = "MissingInReadOnlyFolder",
         .Prepare = Nothing(),
         .Where = Surroundings::Unprivileged,
         .Restrict = Mode(".", ReadOnlyFolder),
         .Then = {keepsTheRecord}},
        {.Name = "FullDisk",
         .Prepare = Holding(S, full),
         .Where = Surroundings::SmallDisk,
         .Then = {{.Op = PlayFastGame, .Shown = Says({WriteMessage}), .Check = ExpectRecordKept},
                  {.Op = SaveColours, .Shown = Says({WriteMessage})}}},
        {.Name = "FileSizeLimit",
         .Prepare = Holding(S, full),
         .Where = Surroundings::FileSizeLimit,
         .Then = {{.Op = PlayFastGame, .Shown = Says({WriteMessage}), .Check = ExpectRecordKept},
                  {.Op = SaveColours, .Shown = Says({WriteMessage})}}},
        {.Name = "RandomMegabyte",
         .Prepare = Holding(S, random),
         .Then = {defaults,
                  backsUpTheOld,
                  {.Op = OpenColours, .Shown = Says({ReadMessage, ReadMessage})},
                  {.Op = SaveColours,
                   .Shown = Says({ReadMessage, ReadMessage}),
                   .After = FileAfter::RewrittenKeepingTheOld}}},
        {.Name = "RandomMegabyteWithABackupThere",
         .Prepare =
             [random] {
                 TempFolder::Write(SettingsFileName, random);
                 // An earlier backup with other contents. It must stay as it is, which the common
                 // checks verify, so the new backup has to take the next free name, ".bak.1".
                 TempFolder::Write(std::string(SettingsFileName) + ".bak", "autre\r\n");
             },
         .Then = {{.Op = PlayFastGame,
                   .Shown = Says({ReadMessage, KeptAsMessage("quintelle.ini.bak.1")}),
                   .After = FileAfter::RewrittenKeepingTheOld,
                   .Check = ExpectRecordKept,
                   .KeptAs = ".bak.1"}}},
        {.Name = "DanglingLink",
         .Prepare = LinkTo(S, "perdu.ini", std::nullopt),
         .Then = {{.Op = PlayFastGame,
                   .Shown = Says({ReadMessage, WriteMessage}),
                   .Check = NothingCreatedElsewhere(ExpectRecordKept)}}},
        {.Name = "LinkedElsewhere",
         .Prepare = LinkTo(S, "config.ini", full),
         .Then = {loads,
                  {.Op = PlayFastGame,
                   .Shown = Silent,
                   .Check = ElsewhereHolds("config.ini", ExpectRecordKept)},
                  {.Op = SaveColours, .Shown = Silent, .Check = ElsewhereHolds("config.ini")}}},
        {.Name = "HardLinked",
         .Prepare = HardLinked(S, full),
         .Then = {{.Op = PlayFastGame,
                   .Shown = Silent,
                   .After = FileAfter::Rewritten,
                   .Check = ElsewhereHolds(S)}}},
        {.Name = "LfOnly", .Prepare = Holding(S, lf), .Then = {loads}},
        // A CR alone inside a name of a CR LF file: the records stay in
        // place, and a save, which writes it as a blank, keeps the file first.
        {
            .Name = "LoneCrInAName",
            .Prepare = Holding(S, SettingsWithLine(7, "Le\rRoi")),
            .Then =
                {
                    {.Op = Start,
                     .Shown = Silent,
                     .Check =
                         [](const Outcome& run) {
                             const SettingsState& read = run.Game.Settings();
                             EXPECT_EQ(read.FaultlessRecords[0].Name, "Le\rRoi");
                             EXPECT_EQ(FieldsOf(read),
                                       FieldsOfFile(SettingsWithLine(7, "Le\rRoi")));
                         }},
                    {.Op = PlayFastGame,
                     .Shown = Silent,
                     .After = FileAfter::RewrittenKeepingTheOld}}},
        {.Name = "CrOnly",
         .Prepare = Holding(S, cr),
         .Then = {loads,
                  keepsTheOldRecords,
                  {.Op = SaveColours,
                   .Shown = Silent,
                   .After = FileAfter::Rewritten,
                   .Check = ExpectOldRecordsWritten}}},
        {.Name = "CrCrLf", .Prepare = Holding(S, crcrlf), .Then = {loads, keepsTheOldRecords}},
        {.Name = "MixedLineEnds", .Prepare = Holding(S, mixed), .Then = {loads}},
        {.Name = "NoLastLineEnd",
         .Prepare = Holding(S, full.substr(0, full.size() - 2)),
         .Then = {loads}},
        {.Name = "MoreThanSixteenLines",
         .Prepare = Holding(S, full + "extra\r\n 99\r\n"),
         .Then = {loads,
                  {.Op = PlayFastGame,
                   .Shown = Silent,
                   .After = FileAfter::RewrittenKeepingTheOld}}},
        // A USB stick from an old Windows machine: no hard links, no unnamed
        // files, modes fixed by the mount.
        {.Name = "MissingOnAFatDisk",
         .Prepare = Nothing(),
         .Where = Surroundings::FatDisk,
         .Then = {{.Op = PlayFastGame, .Shown = Says({ReadMessage}), .After = FileAfter::Rewritten},
                  {.Op = SaveColours,
                   .Shown = Says({ReadMessage, ReadMessage}),
                   .After = FileAfter::Rewritten}}},
        {.Name = "MoreThanSixteenLinesOnAFatDisk",
         .Prepare = Holding(S, full + "extra\r\n 99\r\n"),
         .Where = Surroundings::FatDisk,
         .Then = {{.Op = PlayFastGame,
                   .Shown = Silent,
                   .After = FileAfter::RewrittenKeepingTheOld}}},
        {.Name = "Utf8Bom",
         .Prepare = Holding(S, "\xEF\xBB\xBF" + full),
         .Then = {loads, keepsTheOldRecords}},
        {.Name = "Utf8TextWithBom",
         .Prepare = Holding(S, "\xEF\xBB\xBF" + Cp1252::ToUtf8(full)),
         .Then = {loads, keepsTheOldRecords}},
        {.Name = "Utf8NameOutsideTheCodePage",
         .Prepare = Holding(
             S, "\xEF\xBB\xBF" + Cp1252::ToUtf8(SettingsWithLine(5, "")) + "\xC5\x81ukasz\r\n"),
         .Then = {{.Op = PlayFastGame,
                   .Shown = Silent,
                   .After = FileAfter::RewrittenKeepingTheOld}}},
        {.Name = "LargerThanTheLimit",
         .Prepare = Holding(S, overTheLimit),
         .Then = {defaults,
                  backsUpTheOld,
                  {.Op = SaveColours,
                   .Shown = Says({ReadMessage, ReadMessage}),
                   .After = FileAfter::RewrittenKeepingTheOld}}},
        {.Name = "AtTheLimit",
         .Prepare = Holding(S, full + std::string(LargestSettingsFile - full.size(), ' ')),
         .Then = {loads}},
        {.Name = "Truncated",
         .Prepare = Holding(S, full.substr(0, full.find("Le Roi"))),
         .Then = {backsUpTheOld}},
        {.Name = "BadNumber",
         .Prepare = Holding(S, SettingsWithLine(2, "bleu")),
         .Then = {backsUpTheOld}},
        {.Name = "100kBName",
         .Prepare = Holding(S, SettingsWithLine(11, longName)),
         .Then =
             {
                 {.Op = Start,
                  .Shown = Silent,
                  .Check =
                      [longName](const Outcome& run) {
                          EXPECT_EQ(run.Game.Settings().FaultlessRecords[1].Name, longName);
                      }},
                 {.Op = PlayFastGame,
                  .Shown = Silent,
                  .After = FileAfter::Rewritten,
                  .Check =
                      [longName](const Outcome& run) {
                          EXPECT_NE(run.Written.find("\r\n" + longName + "\r\n"), std::string::npos)
                              << "the long name is kept";
                      }}}},
        {.Name = "100kBNumber",
         .Prepare = Holding(S, SettingsWithLine(2, std::string(102400, '7'))),
         .Then = {{.Op = Start, .Shown = Says({ReadMessage}), .Check = LoadedUpTo(2)}}},
        {.Name = "100kBBlanksAroundANumber",
         .Prepare = Holding(S, SettingsWithLine(1, std::string(51200, ' ') + "12632256" +
                                                       std::string(51200, ' '))),
         .Then = {loads}},
        {.Name = "UnusualSoundSwitch",
         .Prepare = Holding(S, SettingsWithLine(4, " 2")),
         .Then =
             {
                 {.Op = PlayFastGame,
                  .Shown = Silent,
                  .After = FileAfter::Rewritten,
                  .Check =
                      [](const Outcome& run) {
                          // The value is kept as read, though it is neither of the usual two. Only
                          // -1, as in the saved file, is seen to clear the tick.
                          EXPECT_EQ(run.Game.Settings().SoundOff, 2);
                          EXPECT_TRUE(run.Game.Main().SoundsTicked)
                              << "an unusual switch leaves the tick";
                          EXPECT_NE(run.Written.find("-2147483643\r\n 2\r\n"), std::string::npos);
                      }}}},
        {.Name = "NulAndUnassignedBytesInAName",
         .Prepare = Holding(S, SettingsWithLine(5, std::string("Zo\0\x81\x8D\x9D", 6))),
         .Then =
             {
                 // NUL is written as a blank, so the file as it was is kept.
                 {
                     .Op = PlayFastGame,
                     .Shown = Silent,
                     .After = FileAfter::RewrittenKeepingTheOld,
                     .Check =
                         [](const Outcome& run) {
                             // The length of 6 is given in the row because the NUL would otherwise
                             // end the name after "Zo". The three bytes after it have no character
                             // in the code page and must come back unchanged.
                             EXPECT_NE(run.Written.find("\r\nZo \x81\x8D\x9D\r\n"),
                                       std::string::npos)
                                 << "NUL is written as a blank, the code page's other bytes as "
                                    "they "
                                    "are";
                         }}}},
        {.Name = "ThreeLines",
         .Prepare = Holding(S, full.substr(0, full.find("-1\r\n"))),
         .Then = {{.Op = OpenColours, .Shown = Says({ReadMessage})}}},
    };

    // Numbers that are not numbers of their line's type: the load stops there.
    struct BadNumber {
        int Line;
        const char* Text;
    };
    int badNumbers = 0;
    for (BadNumber bad :
         {BadNumber{1, "2147483648"}, BadNumber{1, "-2147483649"},
          BadNumber{2, "99999999999999999999"}, BadNumber{2, "12abc"}, BadNumber{3, "0x10"},
          BadNumber{3, "1e3"}, BadNumber{3, ""}, BadNumber{3, "+-1"}, BadNumber{4, "32768"},
          BadNumber{4, "-32769"}, BadNumber{4, "- 1"}}) {
        rows.push_back(
            {.Name =
                 "BadNumberLine" + std::to_string(bad.Line) + "_" + std::to_string(++badNumbers),
             .Prepare = Holding(S, SettingsWithLine(bad.Line, bad.Text)),
             .Then = {{.Op = Start, .Shown = Says({ReadMessage}), .Check = LoadedUpTo(bad.Line)}}});
    }

    // Names typed into the record's input box that the file cannot hold as
    // they are: control characters become blanks, characters outside the code
    // page their nearest letter or "?", and the file keeps its sixteen lines.
    struct OddName {
        const char* Label;
        // A std::string and not a plain pointer, because one of the names holds a NUL; its length
        // is given where it is made.
        std::string Typed;
        std::string Stored;  // Windows-1252
    };
    for (const OddName& odd :
         {OddName{.Label = "CarriageReturn", .Typed = "Zo\r\xC3\xA9", .Stored = "Zo \xE9"},
          OddName{.Label = "LineFeed", .Typed = "A\nB", .Stored = "A B"},
          OddName{.Label = "CrLf", .Typed = "A\r\nB", .Stored = "A  B"},
          OddName{.Label = "Nul", .Typed = std::string("A\0B", 3), .Stored = "A B"},
          OddName{.Label = "OutsideTheCodePage",
          .Typed = "\xC5\x81ukasz \xF0\x9F\x98\x80",
          .Stored = "Lukasz ?"},
          OddName{.Label = "Cancelled", .Typed = "", .Stored = ""},
          OddName{.Label = "Long",
          .Typed = std::string(100 * 1024, 'x'),
          .Stored = std::string(100 * 1024, 'x')}}) {
        rows.push_back({.Name = std::string("NameFromTheInputBox") + odd.Label,
                        .Prepare = Holding(S, full),
                        .PlayerName = odd.Typed,
                        .Then = {{.Op = PlayFastGame,
                                  .Shown = Silent,
                                  .After = FileAfter::Rewritten,
                                  .Check = [odd](const Outcome& run) {
                                      const RecordTable& table = run.Game.Settings().FastRecords;
                                      // The table stores the score with a leading blank, which the
                                      // sheet's label does not have.
                                      const std::string score = " " + run.Game.FastSheet().Label12;
                                      // Looks the new record up by its score, because its name is
                                      // what is being tested, and the cancelled box stores an
                                      // empty name that an unused entry could share.
                                      const auto entry =
                                          std::find_if(table.begin(), table.end(),
                                                       [&score](const RecordEntry& e) {
                                                           return e.Score == score;
                                                       });
                                      ASSERT_NE(entry, table.end());
                                      EXPECT_EQ(entry->Name, odd.Stored);
                                      // The blanks around values are trimmed on both sides,
                                      // because reading drops them while the memory still has
                                      // them, as in " 381.5". The comparison covers all sixteen
                                      // fields, so a line end that slipped through from the name
                                      // would show as shifted lines.
                                      EXPECT_EQ(Trimmed(FieldsOfFile(run.Written)),
                                                Trimmed(FieldsOf(run.Game.Settings())))
                                          << "the file reads back as the records in memory";
                                  }}}});
    }

    // The saved file cut after every byte: lines whose line end made it are
    // loaded as saved; the load stops, with the message, before line 16.
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        // One row for each length from 0 to one byte short of the whole file.
        rows.push_back(
            {.Name = "TruncatedAt" + std::to_string(cut),
             .Prepare = Holding(S, full.substr(0, cut)),
             .Then = {
                 {.Op = Start, .Shown = CheckedByCase, .Check = [cut, full](const Outcome& run) {
                      const std::string kept = full.substr(0, cut);
                      // Counts LF bytes, so a cut between the CR and the LF leaves that line
                      // unfinished.
                      const auto wholeLines =
                          static_cast<std::size_t>(std::count(kept.begin(), kept.end(), '\n'));
                      const bool lastLineBegun = wholeLines == 15 && !kept.ends_with('\n');
                      const SettingsFields saved = FieldsOfFile(full);
                      const SettingsFields loaded = FieldsOf(run.Game.Settings());
                      const SettingsFields defaults = FieldsOf(SettingsState{});
                      EXPECT_EQ(run.Platform.Messages.size(), lastLineBegun ? 0u : 1u);
                      // The line at index `wholeLines`, the one that was cut, is deliberately not
                      // compared. A cut number such as " 126" out of " 12632256" is still a
                      // number, so its value may be either the shortened one or the default.
                      for (std::size_t i = 0; i < 16; ++i) {
                          if (i < wholeLines) {
                              EXPECT_EQ(loaded[i], saved[i]) << "line " << i + 1;
                          } else if (i > wholeLines) {
                              EXPECT_EQ(loaded[i], defaults[i]) << "line " << i + 1;
                          }
                      }
                  }}}});
    }
    return Pairs(S, "Settings", rows);
}

std::vector<BadInputCase> AllCases() {
    // The prefixes "Words" and "Settings" keep the two tables' names apart, as both have rows such
    // as "Missing" and "Folder".
    std::vector<BadInputCase> cases = WordFileCases();
    for (BadInputCase& test : SettingsFileCases()) {
        cases.push_back(std::move(test));
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, BadInput, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<BadInputCase>& info) {
                             // The name is used as it stands, so a single case can be picked with
                             // a filter such as "*SettingsTruncatedAt0Start". GoogleTest refuses
                             // duplicates and characters other than letters, digits and
                             // underscores.
                             return info.param.Name;
                         });

}  // namespace
