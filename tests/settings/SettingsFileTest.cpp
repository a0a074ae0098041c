/*
 * Runs saving and loading of the settings against a real disk, with each test working in a
 * temporary folder of its own. The fake platform collects the message boxes, so a test can count
 * them and compare their text. SettingsFileName is a relative name, and the tests find it in
 * folder.Path, so a TempFolder has to exist before anything is read or written. The state passed
 * to a load also matters to the next save: after a failed load, a file found on disk is kept as a
 * backup. Several tests end by listing the folder, which shows a leftover temporary file or an
 * unwanted backup.
 */
#include "settings/SettingsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "settings/SettingsText.h"
#include "support/FakePlatform.h"
#include "support/FileMessages.h"
#include "support/PlayerProcess.h"
#include "support/SettingsFields.h"
#include "support/TempFolder.h"

namespace {

// The names hold single-byte accents, a comma and quotes, which have to pass through the file
// unchanged. Scores start with a blank, as they are written. The colours differ from the 1, 2, 3
// that most saves pass, so a mix-up between state and arguments shows.
SettingsState SampleState() {
    SettingsState s;
    s.ScreenColour = 12632256;
    s.TextBackColour = 255;
    s.TextColour = 65280;
    s.SoundOff = -1;
    s.FastRecords[0] = {"Ren\xE9", " 381.5"};
    s.FaultlessRecords[0] = {"Zo\xE9", " 7"};
    s.FaultlessRecords[1] = {"Jean, dit \"Le Mot\"", " 3"};
    return s;
}

// A save of the sample state, as a writer that loaded nothing makes it.
bool SaveSample(Colour screen, Colour textBack, Colour text, Platform& platform) {
    // A new state for each call, so no earlier load or save can influence whether a backup is
    // made.
    SettingsState state = SampleState();
    return SaveSettings(state, screen, textBack, text, platform);
}

void ExpectOneMessage(const FakePlatform& platform, const std::string& text) {
    // ASSERT_EQ leaves this helper when the count is wrong, so Messages[0] is not read from an
    // empty list. The calling test still goes on.
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text, text);
    EXPECT_EQ(platform.Messages[0].Style, MessageStyle::Exclamation);
    EXPECT_EQ(platform.Messages[0].Title, "Erreur !");
}

bool SameState(const SettingsState& a, const SettingsState& b) {
    // FormatSettings takes its colours as arguments, so each state's own colours are passed in;
    // otherwise a difference in colour would go unnoticed. Two states count as equal when they
    // would give the same file.
    return FormatSettings(a, a.ScreenColour, a.TextBackColour, a.TextColour) ==
           FormatSettings(b, b.ScreenColour, b.TextBackColour, b.TextColour);
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // The iterator gives entries in no fixed order, so a caller that expects more than one name
    // must sort the result first.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

TEST(SettingsFile, SaveThenLoadRoundTrips) {
    TempFolder folder;
    FakePlatform platform;
    SettingsState saved = SampleState();
    ASSERT_TRUE(SaveSettings(saved, 1, 2, 3, platform));
    // The file must hold the three colours given to the save, not those of SampleState.
    EXPECT_EQ(TempFolder::Read(SettingsFileName), FormatSettings(saved, 1, 2, 3));

    SettingsState loaded;
    EXPECT_TRUE(LoadSettings(loaded, platform));
    EXPECT_TRUE(platform.Messages.empty());
    EXPECT_EQ(loaded.ScreenColour, 1);
    EXPECT_EQ(loaded.TextBackColour, 2);
    EXPECT_EQ(loaded.TextColour, 3);
    EXPECT_EQ(loaded.SoundOff, -1);
    EXPECT_EQ(loaded.FastRecords[0].Name, "Ren\xE9");
    // The blank before the score is lost in reading: " 381.5" in the saved state comes back as
    // "381.5".
    EXPECT_EQ(loaded.FastRecords[0].Score, "381.5");
    EXPECT_EQ(loaded.FaultlessRecords[1].Name, "Jean, dit \"Le Mot\"");
    EXPECT_EQ(loaded.FaultlessRecords[1].Score, "3");
    EXPECT_EQ(FolderEntries(folder.Path), std::vector<std::string>{SettingsFileName});
}

TEST(SettingsFile, SaveReplacesAnOlderFile) {
    TempFolder folder;
    FakePlatform platform;
    // The old file is longer than the new text, so a write that did not cut it off would leave a
    // tail of x, and the comparison below would fail.
    TempFolder::Write(SettingsFileName, std::string(5000, 'x'));
    SettingsState s = SampleState();
    ASSERT_TRUE(SaveSettings(s, 7, 8, 9, platform));
    EXPECT_EQ(TempFolder::Read(SettingsFileName), FormatSettings(s, 7, 8, 9));
    // The old bytes do not read as settings, so they are kept as a backup beside the file. That
    // gives no message, unlike a backup put in the state folder.
    EXPECT_TRUE(platform.Messages.empty());
}

TEST(SettingsFile, NoFileShowsTheReadMessageOnce) {
    TempFolder folder;
    FakePlatform platform;
    SettingsState state;
    EXPECT_FALSE(LoadSettings(state, platform));
    ExpectOneMessage(platform, SettingsReadError);
    // With nothing read, the state keeps its default values.
    EXPECT_TRUE(SameState(state, SettingsState()));
}

TEST(SettingsFile, FourLinesLoadTheColoursAndSoundOffOnly) {
    TempFolder folder;
    FakePlatform platform;
    TempFolder::Write(SettingsFileName, " 255\r\n 65280\r\n 16711680\r\n-1\r\n");
    SettingsState state;
    // The load fails for want of a fifth line, but the four values read before that point stay in
    // the state.
    EXPECT_FALSE(LoadSettings(state, platform));
    ExpectOneMessage(platform, SettingsReadError);
    EXPECT_EQ(state.ScreenColour, 255);
    EXPECT_EQ(state.TextBackColour, 65280);
    EXPECT_EQ(state.TextColour, 16711680);
    EXPECT_EQ(state.SoundOff, -1);
    for (const RecordEntry& entry : state.FastRecords) {
        EXPECT_TRUE(entry.Name.empty() && entry.Score.empty());
    }
    for (const RecordEntry& entry : state.FaultlessRecords) {
        EXPECT_TRUE(entry.Name.empty() && entry.Score.empty());
    }
}

TEST(SettingsFile, AFolderNamedLikeTheFileCannotBeRead) {
    TempFolder folder;
    FakePlatform platform;
    // The name exists but is not a file. On Linux a folder can be opened for reading and only the
    // read itself fails, so a check on opening alone would not be enough.
    std::filesystem::create_directory(SettingsFileName);
    SettingsState state;
    EXPECT_FALSE(LoadSettings(state, platform));
    ExpectOneMessage(platform, SettingsReadError);
}

TEST(SettingsFile, LoadColoursHandsOnTheFirstThreeLines) {
    TempFolder folder;
    FakePlatform platform;
    // Three lines are enough here, though LoadSettings would report the same file as broken. The
    // negative colour must be handed on unchanged.
    TempFolder::Write(SettingsFileName, " 1\r\n-2147483643\r\n 3\r\n");
    std::vector<Colour> applied;
    LoadColours([&](Colour colour) { applied.push_back(colour); }, platform);
    EXPECT_EQ(applied, (std::vector<Colour>{1, -2147483643, 3}));
    EXPECT_TRUE(platform.Messages.empty());
}

TEST(SettingsFile, LoadColoursReportsABrokenFile) {
    TempFolder folder;
    FakePlatform platform;
    std::vector<Colour> applied;
    LoadColours([&](Colour colour) { applied.push_back(colour); }, platform);
    EXPECT_TRUE(applied.empty());
    ExpectOneMessage(platform, SettingsReadError);

    // ExpectOneMessage counts all messages collected so far, so the first one has to go before the
    // second load.
    platform.Messages.clear();
    TempFolder::Write(SettingsFileName, " 1\n 2\n");
    LoadColours([&](Colour colour) { applied.push_back(colour); }, platform);
    // Colours are handed on as they are read: the missing third line is reported, but 1 and 2 have
    // already been applied and are not taken back.
    EXPECT_EQ(applied, (std::vector<Colour>{1, 2}));
    ExpectOneMessage(platform, SettingsReadError);
}

// A failed save leaves the old file whole and memory as it was.
void ExpectFailedSave(const TempFolder& folder, const std::string& oldFile) {
    FakePlatform platform;
    SettingsState state = SampleState();
    EXPECT_FALSE(SaveSettings(state, 1, 2, 3, platform));
    ExpectOneMessage(platform, SettingsWriteError);
    // SameState formats each side with its own colours, so a failed save that had already stored
    // 1, 2, 3 in the state would be seen here.
    EXPECT_TRUE(SameState(state, SampleState()));
    EXPECT_EQ(TempFolder::Read(SettingsFileName), oldFile);
    // A single entry means that neither a temporary file nor a backup is left over.
    EXPECT_EQ(FolderEntries(folder.Path), std::vector<std::string>{SettingsFileName});
}

// The file itself may be written: it is rewritten in place.
TEST(SettingsFile, SaveInAReadOnlyFolderRewritesTheFile) {
    TempFolder folder;
    RUN_AS_PLAYER(folder);
    // Sixteen lines that read whole, so the save needs no backup, which this folder could not
    // take.
    TempFolder::Write(SettingsFileName, FormatSettings(SettingsState(), 0, 0, 0));
    // Without the write right no file can be created or renamed in the folder, while one already
    // there can still be opened and written. Root is not held by these rights, so the test needs
    // an ordinary user.
    std::filesystem::permissions(
        folder.Path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    FakePlatform platform;
    EXPECT_TRUE(SaveSample(1, 2, 3, platform));
    EXPECT_TRUE(platform.Messages.empty());
    EXPECT_EQ(TempFolder::Read(SettingsFileName), FormatSettings(SampleState(), 1, 2, 3));
    EXPECT_EQ(FolderEntries(folder.Path), std::vector<std::string>{SettingsFileName});
}

// A save after a failed read keeps the file it could not read whole beside
// the new one; one that read whole is simply replaced.
TEST(SettingsFile, SaveKeepsAFileThatDidNotReadWholeAsABackup) {
    const std::string whole = FormatSettings(SampleState(), 1, 2, 3);
    struct Case {
        const char* What;
        std::string Old;
        bool Kept;
    };
    // The blanks of the last case would pass as a blank line after the sixteenth; it is the size,
    // past the limit by the length of whole, that makes the save keep the file. In the bad number
    // case the first line becomes "vert 1".
    const Case cases[] = {
        {"missing", "", false},
        {"read whole", whole, false},
        {"whole, CR alone", " 1\r 2\r 3\r 0\r\r\r\r\r\r\r\r\r\r\r\r\r", false},
        {"whole, blank lines after", whole + "\r\n\r\n", false},
        {"four lines", " 0\r\n 0\r\n 0\r\n 0\r\n", true},
        {"a line after the sixteenth", whole + "Marie\r\n", true},
        {"a bad number", "vert" + whole, true},
        {"larger than the limit", whole + std::string(LargestSettingsFile, ' '), true},
    };
    for (const Case& c : cases) {
        // A new folder for each case, or a backup from one case would still be there in the next.
        TempFolder folder;
        // An empty Old stands for no file at all, not for a file of zero bytes.
        if (!c.Old.empty()) {
            TempFolder::Write(SettingsFileName, c.Old);
        }
        FakePlatform platform;
        EXPECT_TRUE(SaveSample(7, 8, 9, platform)) << c.What;
        EXPECT_EQ(TempFolder::Read(SettingsFileName), FormatSettings(SampleState(), 7, 8, 9))
            << c.What;
        const std::string backup = std::string(SettingsFileName) + ".bak";
        EXPECT_EQ(std::filesystem::exists(backup), c.Kept) << c.What;
        if (c.Kept) {
            EXPECT_EQ(TempFolder::Read(backup), c.Old) << c.What;
        }
    }
}

// A load that could not read the file (a link to a disk not there yet at the
// start, a file that another program was writing) leaves an image without
// its records: a file there at the next save, even whole by then, is kept as
// a backup. The save after it replaces the game's own file.
TEST(SettingsFile, ASaveAfterAFailedLoadKeepsTheFileThatCameSince) {
    const std::string came = FormatSettings(SampleState(), 1, 2, 3);
    const std::string backup = std::string(BackupFileName);
    for (bool comes : {false, true}) {
        TempFolder folder;
        FakePlatform platform;
        SettingsState state;
        // No file exists yet, so the load fails. The same state goes to the saves below, which is
        // how the first of them can tell that a whole file it finds was never loaded.
        EXPECT_FALSE(LoadSettings(state, platform));
        if (comes) {
            TempFolder::Write(SettingsFileName, came);
        }
        state.FaultlessRecords[0] = {"Zo\xE9", " 1"};
        ASSERT_TRUE(SaveSettings(state, 0, 0, 0, platform)) << comes;
        EXPECT_EQ(std::filesystem::exists(backup), comes);
        state.FaultlessRecords[1] = {"Yves", " 0"};
        // The file on disk is now the one the first save wrote, so it is replaced without a
        // backup. The check on the backup below shows that this second save did not overwrite it.
        ASSERT_TRUE(SaveSettings(state, 0, 0, 0, platform)) << comes;
        EXPECT_EQ(TempFolder::Read(SettingsFileName), FormatSettings(state, 0, 0, 0));
        std::vector<std::string> files = FolderEntries(folder.Path);
        // The file name is the beginning of the backup name, so it sorts first.
        std::sort(files.begin(), files.end());
        if (comes) {
            EXPECT_EQ(TempFolder::Read(backup), came);
            EXPECT_EQ(files, (std::vector<std::string>{SettingsFileName, backup}));
        } else {
            EXPECT_EQ(files, std::vector<std::string>{SettingsFileName});
        }
        // The read message only.
        EXPECT_EQ(platform.Messages.size(), 1u) << comes;
    }
}

// A file at the read limit that reads whole, then a new record with a name
// as long as the input box takes: what the save writes, the next start reads.
TEST(SettingsFile, WhatASaveWritesTheNextStartReads) {
    TempFolder folder;
    SettingsState large;
    // Eleven texts fill the file; the twelfth, short, is the one replaced.
    const std::size_t length = std::min((LargestSettingsFile - 100) / 11, LongestSettingsText);
    for (RecordTable* table : {&large.FastRecords, &large.FaultlessRecords}) {
        for (RecordEntry& entry : *table) {
            entry = {std::string(length, 'N'), std::string(length, '7')};
        }
    }
    large.FastRecords[2].Name = "Al";
    std::string file = FormatSettings(large, 1, 2, 3);
    // The subtraction below is unsigned and would wrap round to a huge count if the file were
    // already over the limit.
    ASSERT_LE(file.size(), LargestSettingsFile);
    // Blanks before the first number bring it to the limit exactly.
    file.insert(0, LargestSettingsFile - file.size(), ' ');
    TempFolder::Write(SettingsFileName, file);

    FakePlatform platform;
    SettingsState loaded;
    ASSERT_TRUE(LoadSettings(loaded, platform));
    // The name grows from 2 to 32767 bytes, and the file written with it must still be within what
    // a load accepts.
    loaded.FastRecords[2].Name = std::string(32767, 'Z');
    ASSERT_TRUE(SaveSettings(loaded, 1, 2, 3, platform));
    SettingsState next;
    EXPECT_TRUE(LoadSettings(next, platform));
    EXPECT_EQ(FieldsOf(next), FieldsOf(loaded));
    EXPECT_TRUE(platform.Messages.empty());
}

// In a folder that cannot take the backup, it goes to the player's state
// folder, which the message names as the player's files show it, also when
// the folder's name was made under a Latin-1 locale.
TEST(SettingsFile, TheBackupMessageSpellsTheStateFolder) {
    TempFolder folder;
    RUN_AS_PLAYER(folder);
    const std::string shown = folder.Path.string() + "/Hélène";
    const std::string names[] = {shown, folder.Path.string() + "/H\xE9l\xE8ne"};
    // Both folders must be made before the write right is taken away. Their names differ in bytes,
    // so on Linux they are two separate folders.
    for (const std::string& name : names) {
        std::filesystem::create_directory(name);
    }
    // Four lines do not read whole, so the save has to keep them somewhere.
    TempFolder::Write(SettingsFileName, " 0\r\n 0\r\n 0\r\n 0\r\n");
    std::filesystem::permissions(
        folder.Path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    for (const std::string& name : names) {
        setenv("XDG_STATE_HOME", name.c_str(), 1);
        FakePlatform platform;
        EXPECT_TRUE(SaveSample(1, 2, 3, platform));
        ASSERT_EQ(platform.Messages.size(), 1u);
        // Both passes expect the same text: the Latin-1 name must be shown in UTF-8 too.
        EXPECT_EQ(platform.Messages[0].Text,
                  "Le fichier de configuration 'quintelle.ini' ne se lisait pas en entier : son "
                  "ancien contenu est gardé dans '" +
                      shown + "/quintelle/quintelle.ini.bak'.");
        // The save has just written a whole file. Without these four lines put back, the next pass
        // would need no backup and give no message.
        TempFolder::Write(SettingsFileName, " 0\r\n 0\r\n 0\r\n 0\r\n");
    }
}

TEST(SettingsFile, SaveOverAWriteProtectedFileFails) {
    TempFolder folder;
    RUN_AS_PLAYER(folder);
    const std::string oldFile = " 5\r\n";
    TempFolder::Write(SettingsFileName, oldFile);
    // The folder itself stays writable, and renaming a new file over this one needs only the
    // folder's rights. The save must therefore respect the protection of the file itself.
    std::filesystem::permissions(SettingsFileName, std::filesystem::perms::owner_read);
    ExpectFailedSave(folder, oldFile);
}

TEST(SettingsFile, SaveOverAFolderFails) {
    TempFolder folder;
    std::filesystem::create_directory(SettingsFileName);
    FakePlatform platform;
    // ExpectFailedSave is not used here because it compares the old file's bytes, and a folder has
    // none to read.
    EXPECT_FALSE(SaveSample(1, 2, 3, platform));
    ExpectOneMessage(platform, SettingsWriteError);
    EXPECT_TRUE(std::filesystem::is_directory(SettingsFileName));
    EXPECT_EQ(FolderEntries(folder.Path), std::vector<std::string>{SettingsFileName});
}

// A write cut short (here by a file size limit, as a full disk would) leaves
// the previous file whole and no temporary file behind.
TEST(SettingsFile, InterruptedSaveLeavesTheOldFileWhole) {
    TempFolder folder;
    const std::string oldFile = " 1\r\n 2\r\n 3\r\n 0\r\n";
    TempFolder::Write(SettingsFileName, oldFile);

    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    // Ten bytes are fewer than the settings text needs, so the write breaks off partway. Only the
    // soft limit is lowered, since an ordinary user can raise it again up to the hard one.
    small.rlim_cur = 10;
    // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write fails with an error that the save can report.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    FakePlatform platform;
    SettingsState state = SampleState();
    bool saved = SaveSettings(state, 1, 2, 3, platform);
    // The limit holds for the whole process, test output sent to a file included, so it is lifted
    // before any check can print.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    ExpectOneMessage(platform, SettingsWriteError);
    EXPECT_EQ(TempFolder::Read(SettingsFileName), oldFile);
    EXPECT_EQ(FolderEntries(folder.Path), std::vector<std::string>{SettingsFileName});
}

}  // namespace
