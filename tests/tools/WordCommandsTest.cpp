/*
 * Runs the word list command line tool in process, in a temporary folder, and checks what a user
 * would notice: the exit status, the exact French text on each of the two streams, and the files
 * left behind. A typical test writes a word file or a text file, calls Run with the arguments,
 * then compares the captured text and the stored bytes. Each call to Run wipes the text of the
 * previous one, so messages have to be checked before the next command. The expected words are
 * written as Windows-1252 bytes on the word file side and as UTF-8 on the text side.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "WordTextFile.h"
#include "WordTool.h"
#include "support/FileMessages.h"
#include "support/PlayerProcess.h"
#include "support/TempFolder.h"
#include "wordlist/StoredWords.h"
#include "wordlist/WordFile.h"
#include "wordlist/WordRecords.h"

namespace {

namespace fs = std::filesystem;

using Args = std::vector<std::string>;

// "ABCDE\nFGHIJ\n...": `count` different words, one a line.
std::string NumberedLines(int count) {
    std::string text;
    for (const std::string& word : NumberedWordList(count)) {
        text += word + "\n";
    }
    return text;
}

// Sorted because a directory iterator gives no fixed order. Comparing the whole list, rather than
// looking for one name, also catches a temporary file left behind by a command.
std::vector<std::string> FolderEntries() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The order of the members matters: Folder comes first, so the working folder is in place before
// anything else and is removed last, and Streams is built from Out and Err, which must therefore
// be declared before it.
class WordCommands : public ::testing::Test {
protected:
    TempFolder Folder;
    std::ostringstream Out;
    std::ostringstream Err;
    Console Streams{Out, Err};

    // Gives the exit status; the text is left in Out and Err, which hold the output of this one
    // command.
    int Run(const Args& arguments) {
        Out.str("");
        Err.str("");
        return RunWordTool(arguments, Streams);
    }
    // Runs a command of its own, so it replaces what Out and Err held: check the messages of an
    // earlier command before calling it. A failed listing is reported with its messages, and the
    // test goes on.
    std::string Listed() {
        EXPECT_EQ(Run({"list"}), ExitSuccess) << Err.str();
        return Out.str();
    }
};

// Reading the word file.

TEST_F(WordCommands, ListGivesTheWordsInFileOrderAndCountTheRecords) {
    // Five whole records and a two-byte tail. Listing leaves out the blank and the undecodable
    // record and keeps the repeated ABCDE, so three words come out; counting takes whole records
    // whatever they hold, so it gives 5 and ignores the tail.
    TempFolder::Write(WordFileName, StoredWords()
                                        .Word("ABCDE")
                                        .Blank()
                                        .Garbage()
                                        .Word("\xC9L\xC8VE")
                                        .Word("ABCDE")
                                        .Raw("xy")
                                        .Bytes);
    EXPECT_EQ(Listed(), "ABCDE\nÉLÈVE\nABCDE\n");
    EXPECT_EQ(Run({"count"}), ExitSuccess);
    EXPECT_EQ(Out.str(), "5\n");
    EXPECT_EQ(Err.str(), "");
}

TEST_F(WordCommands, ListReadsWordsPastTheSeriesThreshold) {
    // The threshold is 1000, as the total of 1008 in the export round trip below shows, so this
    // file holds 1002 words and the listing has to go on in the right order beyond that point.
    TempFolder::Write(WordFileName, StoredWords().NumberedWords(SeriesThreshold + 2).Bytes);
    EXPECT_EQ(Listed(), NumberedLines(SeriesThreshold + 2));
}

TEST_F(WordCommands, CountStopsAtTheLargestRecordNumber) {
    // Ten records more than the limit of 32767: the count is capped there instead of giving 32777.
    TempFolder::Write(WordFileName, std::string((MaxRecords + 10) * RecordSize, 'A'));
    EXPECT_EQ(Run({"count"}), ExitSuccess);
    EXPECT_EQ(Out.str(), "32767\n");
}

TEST_F(WordCommands, ListShowsControlCharactersOfAStoredWordAsMarks) {
    // The five characters are A, escape, [, 2 and J. Written raw, the last four would make a
    // terminal clear its screen, so the escape has to come out as a question mark.
    TempFolder::Write(WordFileName, StoredWords().Word("A\x1B[2J").Bytes);
    EXPECT_EQ(Listed(), "A?[2J\n");
}

TEST_F(WordCommands, AnEmptyWordFileHasNoWord) {
    // An empty file is a valid list of no words and gives success, unlike the missing file of the
    // next test.
    TempFolder::Write(WordFileName, "");
    EXPECT_EQ(Listed(), "");
    EXPECT_EQ(Run({"count"}), ExitSuccess);
    EXPECT_EQ(Out.str(), "0\n");
}

TEST_F(WordCommands, AMissingWordFileIsAnErrorAndIsNotCreated) {
    for (const Args& arguments : {Args{"list"}, {"count"}, {"export", "mots.txt"}}) {
        EXPECT_EQ(Run(arguments), ExitFailure) << arguments[0];
        EXPECT_EQ(Out.str(), "") << arguments[0];
        EXPECT_EQ(Err.str(),
                  "quintelle-mots : Le fichier de mots 'mots.dat' est introuvable dans le dossier "
                  "courant.\n")
            << arguments[0];
        // The folder must stay empty: reading must not create the word file, and export must not
        // leave an empty text file before it finds that there is nothing to read.
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{}) << arguments[0];
    }
}

TEST_F(WordCommands, AWordFileThatCannotBeOpenedIsAnError) {
    // A folder under the file's name exists but cannot be read as a file, even by root, so this
    // gets the message for a failed opening and not the one for a missing file.
    fs::create_directory(WordFileName);
    for (const Args& arguments : {Args{"list"}, {"count"}, {"export", "mots.txt"}}) {
        EXPECT_EQ(Run(arguments), ExitFailure) << arguments[0];
        EXPECT_EQ(Err.str(), "quintelle-mots : " + WordsReadError + "\n") << arguments[0];
    }
    EXPECT_FALSE(fs::exists("mots.txt"));
}

TEST_F(WordCommands, AReadOnlyWordFileIsStillListed) {
    TempFolder::Write(WordFileName, StoredWords().Word("ABCDE").Bytes);
    // With no write permission left, listing has to open the file for reading alone.
    fs::permissions(WordFileName, fs::perms::owner_read);
    EXPECT_EQ(Listed(), "ABCDE\n");
}

// Import.

TEST_F(WordCommands, ImportReplacesTheListByTheWordsInCapitals) {
    TempFolder::Write(WordFileName, StoredWords().Word("OLDER").Bytes);
    // Covers several rules at once: CR LF line ends are accepted, small letters become capitals,
    // accented ones included, and a repeated word is kept. The three lines therefore give three
    // records in the same order, and OLDER is gone.
    TempFolder::Write("mots.txt", "abcde\r\nélève\r\nABCDE\r\n");
    EXPECT_EQ(Run({"import", "mots.txt"}), ExitSuccess) << Err.str();
    EXPECT_EQ(Out.str(), "3 mots importés dans 'mots.dat'.\n");
    EXPECT_EQ(Err.str(), "");
    EXPECT_EQ(TempFolder::Read(WordFileName),
              StoredWords().Word("ABCDE").Word("\xC9L\xC8VE").Word("ABCDE").Bytes);
    // No temporary file may remain next to the two expected ones.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"mots.dat", "mots.txt"}));
}

TEST_F(WordCommands, ImportCreatesAMissingWordFile) {
    TempFolder::Write("mots.txt", "abcde\n");
    EXPECT_EQ(Run({"import", "mots.txt"}), ExitSuccess) << Err.str();
    // One word takes the singular form of the message; the import of three words above has the
    // plural.
    EXPECT_EQ(Out.str(), "1 mot importé dans 'mots.dat'.\n");
    EXPECT_EQ(Listed(), "ABCDE\n");
}

TEST_F(WordCommands, ExportThenImportGivesTheSameFile) {
    // 1005 numbered words and three special ones make the 1008 announced below. The special ones
    // are the risky cases for a round trip: accented capitals, blanks and a digit inside a word,
    // and the bytes 8C and 9F, Œ and Ÿ, whose Unicode values differ from their Windows-1252 codes.
    const std::string stored = StoredWords()
                                   .NumberedWords(SeriesThreshold + 5)
                                   .Word("\xC9L\xC8VE")
                                   .Word(" AB 1")
                                   .Word("C\x8CUR\x9F")
                                   .Bytes;
    TempFolder::Write(WordFileName, stored);
    EXPECT_EQ(Run({"export", "mots.txt"}), ExitSuccess) << Err.str();
    EXPECT_EQ(Out.str(), "1008 mots exportés dans 'mots.txt'.\n");
    // Emptied first, so that the final comparison cannot succeed merely because the import left
    // the old file alone.
    TempFolder::Write(WordFileName, "");
    EXPECT_EQ(Run({"import", "mots.txt"}), ExitSuccess) << Err.str();
    EXPECT_EQ(TempFolder::Read(WordFileName), stored);
}

TEST_F(WordCommands, ImportDropsBlankAndUndecodableRecordsForGood) {
    // Four records go in and two come back: export leaves out the blank and the undecodable one,
    // so the text no longer has any trace of them for import to restore.
    TempFolder::Write(WordFileName,
                      StoredWords().Word("ABCDE").Blank().Garbage().Word("FGHIJ").Bytes);
    ASSERT_EQ(Run({"export", "mots.txt"}), ExitSuccess) << Err.str();
    ASSERT_EQ(Run({"import", "mots.txt"}), ExitSuccess) << Err.str();
    EXPECT_EQ(TempFolder::Read(WordFileName), StoredWords().Word("ABCDE").Word("FGHIJ").Bytes);
}

TEST_F(WordCommands, ABadLineStopsTheImportUnlessSkipped) {
    const std::string before = StoredWords().Word("OLDER").Bytes;
    const std::string text = "abcde\nabcd\nfghij\nőrült\nab\tde\n";
    const std::string report =
        "quintelle-mots : mots.txt, ligne 2 : 'abcd' : le mot doit comporter 5 lettres.\n"
        "quintelle-mots : mots.txt, ligne 4 : 'őrült' : le mot contient un caractère que le jeu "
        "ne connaît pas.\n"
        "quintelle-mots : mots.txt, ligne 5 : 'ab?de' : le mot contient un caractère que le jeu "
        "ne connaît pas.\n";
    TempFolder::Write(WordFileName, before);
    TempFolder::Write("mots.txt", text);

    // Without the option a single bad line is enough to refuse the whole import: every refusal is
    // still reported, but the word file keeps its bytes and nothing goes to the result stream.
    EXPECT_EQ(Run({"import", "mots.txt"}), ExitFailure);
    EXPECT_EQ(Out.str(), "");
    EXPECT_EQ(Err.str(), report +
                             "quintelle-mots : La liste n'est pas remplacée : 3 lignes refusées "
                             "(--skip-bad les laisse de côté).\n");
    EXPECT_EQ(TempFolder::Read(WordFileName), before);

    // The same refusals are reported again, but the run now succeeds, and the closing line moves
    // from the messages to the result stream.
    EXPECT_EQ(Run({"import", "--skip-bad", "mots.txt"}), ExitSuccess);
    EXPECT_EQ(Err.str(), report);
    EXPECT_EQ(Out.str(), "2 mots importés dans 'mots.dat', 3 lignes laissées de côté.\n");
    EXPECT_EQ(Listed(), "ABCDE\nFGHIJ\n");
}

TEST_F(WordCommands, TheOptionMayFollowTheFile) {
    // The second line is bad on purpose: the import can succeed only if the option is recognised
    // after the file name.
    TempFolder::Write("mots.txt", "abcde\nabc\n");
    EXPECT_EQ(Run({"import", "mots.txt", "--skip-bad"}), ExitSuccess) << Err.str();
    EXPECT_EQ(Listed(), "ABCDE\n");
}

TEST_F(WordCommands, TheFullestListIsImported) {
    // Exactly 32767 words, the last accepted size; one word more is refused in a test further
    // down.
    TempFolder::Write("mots.txt", NumberedLines(MaxRecords));
    EXPECT_EQ(Run({"import", "mots.txt"}), ExitSuccess) << Err.str();
    EXPECT_EQ(Run({"count"}), ExitSuccess);
    EXPECT_EQ(Out.str(), "32767\n");
}

TEST_F(WordCommands, ManyBadLinesAreQuotedAScreenfulThenCounted) {
    std::string text = "abcde\n";
    for (int i = 0; i < 1000; ++i) {
        text += "abc\n";
    }
    TempFolder::Write("mots.txt", text);
    // The empty string stands for a run without the option; it is not passed on, since it would
    // count as an argument.
    for (const char* option : {"", "--skip-bad"}) {
        Args arguments = {"import", "mots.txt"};
        if (*option != '\0') {
            arguments.push_back(option);
        }
        Run(arguments);
        std::vector<std::string> lines;
        std::istringstream err(Err.str());
        for (std::string line; std::getline(err, line);) {
            lines.push_back(line);
        }
        // An assertion that stops the test, because the lines are read by index just below.
        ASSERT_GE(lines.size(), QuotedRefusals + 1) << option;
        EXPECT_EQ(lines[0],
                  "quintelle-mots : mots.txt, ligne 2 : 'abc' : le mot doit comporter "
                  "5 lettres.")
            << option;
        // With 1000 bad lines, 20 are quoted at indexes 0 to 19, and index 20 tells of the
        // remaining 980.
        EXPECT_EQ(lines[QuotedRefusals], "quintelle-mots : … et 980 autres.") << option;
        // One further line is allowed, for the refusal that closes a run without the option.
        EXPECT_LE(lines.size(), QuotedRefusals + 2) << option;
    }
    // Out still holds the second pass, the one with --skip-bad, which imports the single good
    // word.
    EXPECT_EQ(Out.str(), "1 mot importé dans 'mots.dat', 1000 lignes laissées de côté.\n");
}

TEST_F(WordCommands, TooManyWordsAreRefusedBeforeAnyLineIsReported) {
    // One bad line and 32768 good ones, with bad lines to be skipped. The message gives the number
    // of good words, and the exact comparison shows that 'abc' was not quoted before it.
    TempFolder::Write("mots.txt", "abc\n" + NumberedLines(MaxRecords + 1));
    EXPECT_EQ(Run({"import", "--skip-bad", "mots.txt"}), ExitFailure);
    EXPECT_EQ(Err.str(),
              "quintelle-mots : Le fichier 'mots.txt' contient 32768 mots, plus que les 32767 que "
              "peut contenir le fichier de mots : la liste n'est pas remplacée.\n");
    EXPECT_FALSE(fs::exists(WordFileName));
}

// One way for an import to fail, with the whole text expected on the message stream, not just its
// first line.
struct BadImport {
    const char* Name;
    std::function<void()> Prepare;  // makes "mots.txt" (or not)
    Args Arguments;
    std::string Message;
};

TEST_F(WordCommands, ABadTextFileLeavesTheWordFileAsItWas) {
    const std::string before = StoredWords().Word("OLDER").Word("WORDS").Bytes;
    // Some cases need care. A named pipe with no writer would block a plain opening, so the tool
    // has to look at the kind of file first. Text that is not UTF-8 is refused even with
    // --skip-bad, since that option covers bad words and not a wrong encoding. The binary case
    // gives its length, 9, because a string built from the literal alone would stop at the zero
    // byte. The last case is a single byte over the size limit.
    const std::vector<BadImport> cases = {
        {"missing",
         [] {},
         {"import", "mots.txt"},
         "quintelle-mots : Le fichier 'mots.txt' est introuvable.\n"},
        {"a folder",
         [] { fs::create_directory("mots.txt"); },
         {"import", "mots.txt"},
         "quintelle-mots : 'mots.txt' est un dossier, pas un fichier texte.\n"},
        {"not a regular file",
         [] { mkfifo("mots.txt", 0600); },
         {"import", "mots.txt"},
         "quintelle-mots : 'mots.txt' n'est pas un fichier ordinaire.\n"},
        {"empty",
         [] { TempFolder::Write("mots.txt", ""); },
         {"import", "mots.txt"},
         "quintelle-mots : Le fichier 'mots.txt' ne contient aucun mot : la liste n'est pas "
         "remplacée.\n"},
        {"no good line, skipped",
         [] { TempFolder::Write("mots.txt", "abc\n"); },
         {"import", "--skip-bad", "mots.txt"},
         "quintelle-mots : mots.txt, ligne 1 : 'abc' : le mot doit comporter 5 lettres.\n"
         "quintelle-mots : Le fichier 'mots.txt' ne contient aucun mot : la liste n'est pas "
         "remplacée.\n"},
        {"Windows-1252, not UTF-8",
         [] { TempFolder::Write("mots.txt", "abcde\n\xE9l\xE8ve\n"); },
         {"import", "--skip-bad", "mots.txt"},
         "quintelle-mots : Le fichier 'mots.txt' n'est pas un texte UTF-8 (ligne 2) : la liste "
         "n'est pas remplacée.\n"},
        {"binary garbage",
         [] { TempFolder::Write("mots.txt", std::string("\x89PNG\r\n\x1A\n\0", 9)); },
         {"import", "mots.txt"},
         "quintelle-mots : Le fichier 'mots.txt' n'est pas un texte UTF-8 (ligne 1) : la liste "
         "n'est pas remplacée.\n"},
        {"more words than the file holds",
         [] { TempFolder::Write("mots.txt", NumberedLines(MaxRecords + 1)); },
         {"import", "mots.txt"},
         "quintelle-mots : Le fichier 'mots.txt' contient 32768 mots, plus que les 32767 que "
         "peut contenir le fichier de mots : la liste n'est pas remplacée.\n"},
        {"too big to be a word list",
         [] { TempFolder::Write("mots.txt", std::string(MaxTextFileSize + 1, 'a')); },
         {"import", "mots.txt"},
         "quintelle-mots : Le fichier 'mots.txt' est trop gros pour une liste de mots (plus de "
         "16 Mio).\n"},
    };
    for (const BadImport& c : cases) {
        TempFolder::Write(WordFileName, before);
        // The previous case may have left a folder or a pipe under this name, which has to go
        // before the next one is prepared.
        fs::remove_all("mots.txt");
        c.Prepare();
        EXPECT_EQ(Run(c.Arguments), ExitFailure) << c.Name;
        EXPECT_EQ(Out.str(), "") << c.Name;
        EXPECT_EQ(Err.str(), c.Message) << c.Name;
        EXPECT_EQ(TempFolder::Read(WordFileName), before) << c.Name;
        // The text file is missing in one case and present in the others, so each name is checked
        // against the two allowed ones instead of comparing the whole list.
        for (const std::string& name : FolderEntries()) {
            EXPECT_TRUE(name == "mots.dat" || name == "mots.txt") << c.Name << ": " << name;
        }
    }
}

TEST_F(WordCommands, AnUnreadableTextFileIsAnError) {
    // Has to come before any file is made: as root, the rest runs in a child that has given up its
    // rights, and the parent returns here. For root itself, removing the permissions below would
    // not prevent reading.
    RUN_AS_PLAYER(Folder);
    TempFolder::Write("mots.txt", "abcde\n");
    fs::permissions("mots.txt", fs::perms::none);
    EXPECT_EQ(Run({"import", "mots.txt"}), ExitFailure);
    EXPECT_EQ(Err.str(), "quintelle-mots : Impossible de lire le fichier 'mots.txt'.\n");
    EXPECT_FALSE(fs::exists(WordFileName));
}

TEST_F(WordCommands, AWriteProtectedWordFileIsNotReplaced) {
    RUN_AS_PLAYER(Folder);
    const std::string before = StoredWords().Word("OLDER").Bytes;
    TempFolder::Write(WordFileName, before);
    // Only the file is protected; its folder stays writable, so the system would let a new file be
    // renamed over it. The tool has to respect the protection of the file itself.
    fs::permissions(WordFileName, fs::perms::owner_read);
    TempFolder::Write("mots.txt", "abcde\n");
    EXPECT_EQ(Run({"import", "mots.txt"}), ExitFailure);
    EXPECT_EQ(Err.str(), "quintelle-mots : " + WordsWriteError + "\n");
    EXPECT_EQ(TempFolder::Read(WordFileName), before);
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"mots.dat", "mots.txt"}));
}

TEST_F(WordCommands, AWordFileThatIsAFolderIsNotReplaced) {
    fs::create_directory(WordFileName);
    TempFolder::Write("mots.txt", "abcde\n");
    EXPECT_EQ(Run({"import", "mots.txt"}), ExitFailure);
    EXPECT_EQ(Err.str(), "quintelle-mots : " + WordsWriteError + "\n");
    // The folder has to survive, and the list of entries below shows that no half-made word file
    // stays beside it.
    EXPECT_TRUE(fs::is_directory(WordFileName));
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"mots.dat", "mots.txt"}));
}

// Export.

TEST_F(WordCommands, ExportWritesOneWordALineInUtf8) {
    TempFolder::Write(WordFileName, StoredWords().Word("ABCDE").Word("\xC9L\xC8VE").Bytes);
    // At 21 bytes the old text is longer than the 14 bytes that replace it, so any remainder of it
    // would show in the comparison.
    TempFolder::Write("mots.txt", "older text, replaced\n");
    EXPECT_EQ(Run({"export", "mots.txt"}), ExitSuccess) << Err.str();
    EXPECT_EQ(Out.str(), "2 mots exportés dans 'mots.txt'.\n");
    EXPECT_EQ(TempFolder::Read("mots.txt"), "ABCDE\nÉLÈVE\n");
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"mots.dat", "mots.txt"}));
}

// Records past the first 32767, which no reader takes, are counted as left
// out rather than dropped without a word.
TEST_F(WordCommands, ExportSaysHowManyRecordsPastTheLimitItLeftOut) {
    // After the 32767 readable records come five whole ones and three spare bytes: the message
    // counts 5, and the incomplete tail is not a record.
    TempFolder::Write(WordFileName, StoredWords().NumberedWords(MaxRecords).Bytes +
                                        std::string(5 * RecordSize + 3, 'x'));
    EXPECT_EQ(Run({"export", "mots.txt"}), ExitSuccess) << Err.str();
    EXPECT_EQ(Out.str(),
              "32767 mots exportés dans 'mots.txt', 5 enregistrements laissés de côté après les "
              "32767 premiers.\n");
}

TEST_F(WordCommands, AWordThatWouldNotComeBackStopsTheExportUnlessSkipped) {
    // Words 2 and 3 can be stored but would not survive an import: abcde would come back as ABCDE,
    // and the line break would cut AB and DE into two lines. The numbers in the report are
    // positions among the words, from 1.
    TempFolder::Write(WordFileName,
                      StoredWords().Word("ABCDE").Word("abcde").Word("AB\nDE").Word("FGHIJ").Bytes);
    const std::string report =
        "quintelle-mots : mot 2 : 'abcde' : le mot n'est pas en capitales : l'import le relirait "
        "autrement.\n"
        "quintelle-mots : mot 3 : 'AB?DE' : le mot contient un caractère que le jeu ne connaît "
        "pas.\n";

    EXPECT_EQ(Run({"export", "mots.txt"}), ExitFailure);
    EXPECT_EQ(Err.str(), report +
                             "quintelle-mots : Rien n'est exporté : 2 mots ne seraient pas relus "
                             "tels quels (--skip-bad les laisse de côté).\n");
    // A refused export must not leave even an empty file.
    EXPECT_FALSE(fs::exists("mots.txt"));

    EXPECT_EQ(Run({"export", "--skip-bad", "mots.txt"}), ExitSuccess);
    EXPECT_EQ(Err.str(), report);
    EXPECT_EQ(Out.str(), "2 mots exportés dans 'mots.txt', 2 mots laissés de côté.\n");
    EXPECT_EQ(TempFolder::Read("mots.txt"), "ABCDE\nFGHIJ\n");
}

TEST_F(WordCommands, ExportNeverWritesOverTheWordFile) {
    const std::string before = StoredWords().Word("ABCDE").Bytes;
    TempFolder::Write(WordFileName, before);
    // Needed for the third path below, which resolves only if the folder exists. The three
    // spellings name the same file, so comparing the path with the file's name as text would miss
    // two of them.
    fs::create_directory("dossier");
    for (const char* path : {"mots.dat", "./mots.dat", "dossier/../mots.dat"}) {
        EXPECT_EQ(Run({"export", path}), ExitFailure) << path;
        EXPECT_EQ(Err.str(), "quintelle-mots : '" + std::string(path) +
                                 "' est le fichier de mots lui-même : rien n'est exporté.\n")
            << path;
        EXPECT_EQ(TempFolder::Read(WordFileName), before) << path;
    }
}

TEST_F(WordCommands, ExportIntoAFolderOrAMissingFolderIsAnError) {
    TempFolder::Write(WordFileName, StoredWords().Word("ABCDE").Bytes);
    fs::create_directory("dossier");
    // The first path is itself a folder; the second lies in one that does not exist, and export
    // must not create it.
    for (const char* path : {"dossier", "absent/mots.txt"}) {
        EXPECT_EQ(Run({"export", path}), ExitFailure) << path;
        EXPECT_EQ(Err.str(),
                  "quintelle-mots : Impossible d'écrire le fichier '" + std::string(path) + "'.\n")
            << path;
    }
    EXPECT_TRUE(fs::is_empty("dossier"));
    EXPECT_FALSE(fs::exists("absent"));
}

TEST_F(WordCommands, ExportIntoADashWritesTheWordsAloneOnStandardOutput) {
    TempFolder::Write(WordFileName, StoredWords().Word("ABCDE").Word("abcde").Bytes);
    // With a dash the words go to the result stream, so the closing line goes to the messages
    // instead: a program reading the output gets words and nothing else.
    EXPECT_EQ(Run({"export", "--skip-bad", "-"}), ExitSuccess) << Err.str();
    EXPECT_EQ(Out.str(), "ABCDE\n");
    EXPECT_EQ(Err.str(),
              "quintelle-mots : mot 2 : 'abcde' : le mot n'est pas en capitales : l'import le "
              "relirait autrement.\n"
              "quintelle-mots : 1 mot exporté sur la sortie standard, 1 mot laissé de côté.\n");
    EXPECT_FALSE(fs::exists("-"));
}

TEST_F(WordCommands, ExportIntoALinkWritesThroughItAndKeepsIt) {
    TempFolder::Write(WordFileName, StoredWords().Word("ABCDE").Bytes);
    // The target is written in place through the link, so the longer old text has to be cut off,
    // or its end would follow ABCDE.
    TempFolder::Write("cible.txt", "older text, longer than the words\n");
    fs::create_symlink("cible.txt", "lien.txt");
    EXPECT_EQ(Run({"export", "lien.txt"}), ExitSuccess) << Err.str();
    // For a link the closing line is expected among the messages, whereas an ordinary file has it
    // on the result stream.
    EXPECT_EQ(Err.str(), "quintelle-mots : 1 mot exporté dans 'lien.txt'.\n");
    EXPECT_TRUE(fs::is_symlink("lien.txt"));
    EXPECT_EQ(TempFolder::Read("cible.txt"), "ABCDE\n");
}

TEST_F(WordCommands, ExportNeverCreatesAFileThroughADanglingLink) {
    TempFolder::Write(WordFileName, StoredWords().Word("ABCDE").Bytes);
    // The first link leads into a folder that does not exist. The second leads to a free name in
    // the present folder, where simply opening the link for writing would create cible.txt; that
    // is the harder case to refuse.
    fs::create_symlink("absent/cible.txt", "lien.txt");
    fs::create_symlink("cible.txt", "pendant.txt");
    for (const char* link : {"lien.txt", "pendant.txt"}) {
        EXPECT_EQ(Run({"export", link}), ExitFailure) << link;
        EXPECT_EQ(Err.str(),
                  "quintelle-mots : Impossible d'écrire le fichier '" + std::string(link) + "'.\n");
        EXPECT_TRUE(fs::is_symlink(link)) << link;
    }
    EXPECT_FALSE(fs::exists("absent"));
    EXPECT_FALSE(fs::exists("cible.txt"));
}

// The command line.

struct CommandLineCase {
    Args Arguments;
    int Status;
    std::string Message;  // the first line of the messages
};

TEST_F(WordCommands, AMalformedCommandLineIsAUsageError) {
    TempFolder::Write(WordFileName, StoredWords().Word("ABCDE").Bytes);
    // 'lister' shows that a command has to match in full and not just begin like one. The last
    // case has an escape character in the option, which has to be quoted as a question mark.
    const std::vector<CommandLineCase> cases = {
        {{}, ExitUsage, "quintelle-mots : il manque la commande."},
        {{"lister"}, ExitUsage, "quintelle-mots : commande inconnue : 'lister'."},
        {{"list", "mots.txt"}, ExitUsage, "quintelle-mots : list ne prend pas d'argument."},
        {{"count", "--skip-bad"},
         ExitUsage,
         "quintelle-mots : --skip-bad ne sert qu'à import et export."},
        {{"import"}, ExitUsage, "quintelle-mots : import demande un seul nom de fichier."},
        {{"export", "a.txt", "b.txt"},
         ExitUsage,
         "quintelle-mots : export demande un seul nom de fichier."},
        {{"--verbose", "list"}, ExitUsage, "quintelle-mots : option inconnue : '--verbose'."},
        {{"list", "-\x1B"}, ExitUsage, "quintelle-mots : option inconnue : '-?'."},
    };
    for (const CommandLineCase& c : cases) {
        // The case without arguments has no first element to use as a label.
        std::string shown = c.Arguments.empty() ? "(none)" : c.Arguments[0];
        EXPECT_EQ(Run(c.Arguments), c.Status) << shown;
        EXPECT_EQ(Out.str(), "") << shown;
        EXPECT_EQ(Err.str(), c.Message + "\nPour l'aide : quintelle-mots --help\n") << shown;
    }
    EXPECT_EQ(TempFolder::Read(WordFileName), StoredWords().Word("ABCDE").Bytes);
}

TEST_F(WordCommands, HelpIsShownWhateverElseIsAsked) {
    // The last form names a file that does not exist, yet help is shown with success: it is
    // settled before the command's own work begins.
    for (const Args& arguments : {Args{"--help"}, {"-h"}, {"import", "x", "--help"}}) {
        EXPECT_EQ(Run(arguments), ExitSuccess);
        EXPECT_EQ(Out.str(), WordToolHelp);
        EXPECT_EQ(Err.str(), "");
    }
    EXPECT_FALSE(fs::exists(WordFileName));
}

TEST_F(WordCommands, AFileNamedLikeAnOptionFollowsTheEndOfOptions) {
    TempFolder::Write("-mots.txt", "abcde\n");
    // Without the double dash, the leading dash would make the file name an unknown option.
    EXPECT_EQ(Run({"import", "--", "-mots.txt"}), ExitSuccess) << Err.str();
    EXPECT_EQ(Listed(), "ABCDE\n");
}

// A stream that cannot be written, as a full disk gives.
struct FullBuffer : std::streambuf {
    // The buffer has no room of its own, so each character written ends up here, and the
    // end-of-file answer puts the stream in its error state.
    int overflow(int) override { return traits_type::eof(); }
};

TEST_F(WordCommands, AResultThatCannotBeWrittenIsAnError) {
    TempFolder::Write(WordFileName, StoredWords().Word("ABCDE").Bytes);
    const std::vector<std::pair<Args, std::string>> cases = {
        {{"list"}, "quintelle-mots : impossible d'écrire le résultat.\n"},
        {{"export", "-"}, "quintelle-mots : Impossible d'écrire sur la sortie standard.\n"},
    };
    for (const auto& [arguments, message] : cases) {
        FullBuffer full;
        std::ostream out(&full);
        // The tool is called directly here, with a stream of its own, so the clearing that Run
        // does has to be done by hand; otherwise the second case would still hold the first one's
        // message.
        Err.str("");
        Console console{out, Err};
        EXPECT_EQ(RunWordTool(arguments, console), ExitFailure) << arguments[0];
        EXPECT_EQ(Err.str(), message) << arguments[0];
    }
}

}  // namespace
