#include "base/SafeFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "reliability/ChildProcess.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const std::string Name = "quintelle.ini";
const std::string Backup = "quintelle.ini.bak";
const std::string Old = " 1\r\n 2\r\n 3\r\n";
const std::string New = " 4\r\n 5\r\n 6\r\n-1\r\nZo\xE9\r\n";

std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

struct stat StatusOf(const std::string& name) {
    struct stat status {};
    EXPECT_EQ(lstat(name.c_str(), &status), 0) << name;
    return status;
}

// A process id that no process has: that of a child that has ended.
pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return child;
}

// Runs `body` as a player (nobody, when the tests run as root) in a child.
void AsAPlayer(const std::function<void()>& body) {
    const int status = RunInChild([&body] {
        if (!DropToNobody()) {
            return false;
        }
        body();
        return true;
    });
    EXPECT_EQ(status, 0) << "the case failed in its child process (see above)";
}

TEST(SafeFile, ALinkIsFollowedAndItsTargetReplacedInItsOwnFolder) {
    TempFolder folder;
    fs::create_directory("ailleurs");
    TempFolder::Write("ailleurs/partage.ini", Old);
    fs::create_symlink("ailleurs/partage.ini", Name);
    ASSERT_TRUE(ReplaceFileSafely(Name.c_str(), New));
    EXPECT_TRUE(fs::is_symlink(Name));
    EXPECT_EQ(fs::read_symlink(Name), "ailleurs/partage.ini");
    EXPECT_EQ(TempFolder::Read("ailleurs/partage.ini"), New);
    EXPECT_EQ(Entries("ailleurs"), std::set<std::string>{"partage.ini"});
    EXPECT_EQ(Entries("."), (std::set<std::string>{"ailleurs", Name}));
}

TEST(SafeFile, ALinkThatLeadsNowhereIsNotFollowedToCreateAFile) {
    TempFolder folder;
    fs::create_directory("ailleurs");
    fs::create_symlink("ailleurs/perdu.ini", Name);
    fs::create_symlink(Name + ".boucle", Name + ".boucle");
    EXPECT_FALSE(ReplaceFileSafely(Name.c_str(), New));
    EXPECT_FALSE(ReplaceFileSafely((Name + ".boucle").c_str(), New));
    EXPECT_TRUE(fs::is_symlink(Name));
    EXPECT_TRUE(fs::is_empty("ailleurs"));
    EXPECT_EQ(Entries("."), (std::set<std::string>{"ailleurs", Name, Name + ".boucle"}));
}

TEST(SafeFile, HardLinksKeepSharingTheNewContent) {
    TempFolder folder;
    TempFolder::Write(Name, Old);
    fs::create_hard_link(Name, "copie.ini");
    ASSERT_TRUE(ReplaceFileSafely(Name.c_str(), New));
    EXPECT_EQ(TempFolder::Read("copie.ini"), New);
    EXPECT_EQ(StatusOf(Name).st_ino, StatusOf("copie.ini").st_ino);
    EXPECT_EQ(Entries("."), (std::set<std::string>{"copie.ini", Name}));
}

TEST(SafeFile, TheReplacedFilesModeIsKept) {
    TempFolder folder;
    for (mode_t mode : {0600, 0640, 0664, 0604, 0666}) {
        TempFolder::Write(Name, Old);
        ASSERT_EQ(chmod(Name.c_str(), mode), 0);
        ASSERT_TRUE(ReplaceFileSafely(Name.c_str(), New)) << std::oct << mode;
        EXPECT_EQ(StatusOf(Name).st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(TempFolder::Read(Name), New);
    }
}

TEST(SafeFile, TheReplacedFilesOwnerAndGroupAreKept) {
    if (!RunningAsRoot()) {
        GTEST_SKIP() << "only root gives a file to another user";
    }
    TempFolder folder;
    TempFolder::Write(Name, Old);
    ASSERT_EQ(chown(Name.c_str(), NobodyId, NobodyId), 0);
    ASSERT_EQ(chmod(Name.c_str(), 0660), 0);
    ASSERT_TRUE(ReplaceFileSafely(Name.c_str(), New));
    const struct stat status = StatusOf(Name);
    EXPECT_EQ(status.st_uid, NobodyId);
    EXPECT_EQ(status.st_gid, NobodyId);
    EXPECT_EQ(status.st_mode & 07777, 0660u);
    EXPECT_EQ(TempFolder::Read(Name), New);
}

// A folder that the player may not write holds a file that the player may:
// the file is rewritten in place, growing or shrinking, and nothing else
// appears in the folder.
TEST(SafeFile, AFileInAFolderThatCannotBeWrittenIsRewrittenInPlace) {
    TempFolder folder;
    const std::string contents[] = {"", " 1\r\n", Old, New, std::string(200000, 'x'), Old};
    TempFolder::Write(Name, contents[0]);
    const ino_t inode = StatusOf(Name).st_ino;
    AsAPlayer([&] {
        ASSERT_EQ(chmod(".", 0555), 0);
        for (const std::string& content : contents) {
            EXPECT_TRUE(ReplaceFileSafely(Name.c_str(), content)) << content.size();
            EXPECT_EQ(TempFolder::Read(Name), content);
        }
    });
    EXPECT_EQ(StatusOf(Name).st_ino, inode);
    EXPECT_EQ(Entries("."), std::set<std::string>{Name});
}

// Rewritten in place on a disk that cannot take the larger content: the old
// content stays whole.
TEST(SafeFile, AnInPlaceRewriteThatCannotGrowLeavesTheOldFileWhole) {
    TempFolder folder;
    const std::string old(FileSizeLimitBytes - 2, 'o');
    TempFolder::Write(Name, old);
    AsAPlayer([&] {
        ASSERT_EQ(chmod(".", 0555), 0);
        ASSERT_TRUE(LimitFileSize());
        EXPECT_FALSE(ReplaceFileSafely(Name.c_str(), std::string(FileSizeLimitBytes * 4, 'n')));
        EXPECT_EQ(TempFolder::Read(Name), old);
    });
    EXPECT_EQ(Entries("."), std::set<std::string>{Name});
}

TEST(SafeFile, TheOldContentIsKeptAsABackupWhenAsked) {
    TempFolder folder;
    TempFolder::Write(Name, Old);
    std::string keptAs;
    ASSERT_TRUE(ReplaceFileSafely(Name.c_str(), New, OldContent::KeptAsBackup, &keptAs));
    EXPECT_EQ(TempFolder::Read(Name), New);
    EXPECT_EQ(TempFolder::Read(Backup), Old);
    EXPECT_EQ(keptAs, Backup);
    // A file of its own, not a second name of the file it keeps.
    EXPECT_EQ(StatusOf(Backup).st_nlink, 1u);

    // A backup of the same content is already there: it stays as it is.
    TempFolder::Write(Name, Old);
    ASSERT_TRUE(ReplaceFileSafely(Name.c_str(), New, OldContent::KeptAsBackup, &keptAs));
    EXPECT_EQ(TempFolder::Read(Name), New);
    EXPECT_EQ(TempFolder::Read(Backup), Old);
    EXPECT_EQ(keptAs, Backup);
}

// A backup of other content is never overwritten, and never stops a save:
// the old content goes under the next free name, or the one that holds it.
TEST(SafeFile, ABackupOfOtherContentGivesTheNextFreeName) {
    TempFolder folder;
    TempFolder::Write(Backup, "autre\r\n");
    TempFolder::Write(Backup + ".2", "encore\r\n");
    const std::string contents[] = {Old, " 7\r\n", " 8\r\n", Old};
    const std::string keptUnder[] = {Backup + ".1", Backup + ".3", Backup + ".4", Backup + ".1"};
    for (std::size_t save = 0; save < std::size(contents); ++save) {
        TempFolder::Write(Name, contents[save]);
        std::string keptAs;
        ASSERT_TRUE(ReplaceFileSafely(Name.c_str(), New, OldContent::KeptAsBackup, &keptAs));
        EXPECT_EQ(keptAs, keptUnder[save]);
        EXPECT_EQ(TempFolder::Read(keptAs), contents[save]);
        EXPECT_EQ(TempFolder::Read(Name), New);
    }
    EXPECT_EQ(TempFolder::Read(Backup), "autre\r\n");
    EXPECT_EQ(TempFolder::Read(Backup + ".2"), "encore\r\n");
    EXPECT_EQ(Entries("."), (std::set<std::string>{Name, Backup, Backup + ".1", Backup + ".2",
                                                   Backup + ".3", Backup + ".4"}));
}

// The backup of a linked file sits beside the link, in the game folder.
TEST(SafeFile, ALinkedFilesBackupIsBesideTheLink) {
    TempFolder folder;
    fs::create_directory("ailleurs");
    TempFolder::Write("ailleurs/partage.ini", Old);
    fs::create_symlink("ailleurs/partage.ini", Name);
    std::string keptAs;
    ASSERT_TRUE(ReplaceFileSafely(Name.c_str(), New, OldContent::KeptAsBackup, &keptAs));
    EXPECT_EQ(keptAs, Backup);
    EXPECT_EQ(TempFolder::Read(Backup), Old);
    EXPECT_EQ(TempFolder::Read("ailleurs/partage.ini"), New);
    EXPECT_EQ(Entries("ailleurs"), std::set<std::string>{"partage.ini"});
}

// Rewritten in place, a file's backup is a copy of its old content, not
// another name of the file that the rewrite changes.
TEST(SafeFile, AHardLinkedFilesBackupIsACopy) {
    TempFolder folder;
    TempFolder::Write(Name, Old);
    fs::create_hard_link(Name, "copie.ini");
    ASSERT_TRUE(ReplaceFileSafely(Name.c_str(), New, OldContent::KeptAsBackup));
    EXPECT_EQ(TempFolder::Read(Name), New);
    EXPECT_EQ(TempFolder::Read("copie.ini"), New);
    EXPECT_EQ(TempFolder::Read(Backup), Old);
}

// In a folder the player may not write, the backup goes into the player's
// state folder; with no state folder either, nothing is saved.
TEST(SafeFile, ABackupThatCannotSitInTheFolderGoesToTheStateFolder) {
    TempFolder folder;
    TempFolder::Write(Name, Old);
    AsAPlayer([&folder] {
        ASSERT_EQ(chmod(".", 0555), 0);
        std::string keptAs;
        ASSERT_TRUE(ReplaceFileSafely(Name.c_str(), New, OldContent::KeptAsBackup, &keptAs));
        EXPECT_EQ(keptAs, folder.State + "/quintelle/" + Backup);
        EXPECT_EQ(TempFolder::Read(keptAs), Old);
        EXPECT_EQ(StatusOf(keptAs).st_mode & 07777, 0600u);
        EXPECT_EQ(TempFolder::Read(Name), New);

        TempFolder::Write(Name, Old);
        unsetenv("XDG_STATE_HOME");
        unsetenv("HOME");
        EXPECT_FALSE(ReplaceFileSafely(Name.c_str(), " 9\r\n", OldContent::KeptAsBackup));
        EXPECT_EQ(TempFolder::Read(Name), Old);
    });
    EXPECT_EQ(Entries("."), std::set<std::string>{Name});
}

// What a save killed between naming its temporary file and renaming it left
// is removed by the next save; nothing that is not such a file is touched.
TEST(SafeFile, AKilledSavesTemporaryFileGoesAtTheNextSave) {
    TempFolder folder;
    const std::string ended = std::to_string(EndedProcess());
    // The file's own, and those of its backups (where there are no unnamed
    // files, as on FAT).
    const std::vector<std::string> stale = {
        Name + ".quintelle-" + ended + ".tmp",
        Backup + ".quintelle-" + ended + ".tmp",
        Backup + ".12.quintelle-" + ended + ".tmp",
    };
    const std::vector<std::string> kept = {
        Backup + ".quintelle-" + std::to_string(getppid()) + ".tmp",
        Name + ".bakup.quintelle-" + ended + ".tmp",
        Backup + ".01.quintelle-" + ended + ".tmp",
        Backup + ".1x.quintelle-" + ended + ".tmp",
        Name + ".quintelle-" + std::to_string(getppid()) + ".tmp",  // its process runs
        Name + ".quintelle-" + ended + ".tmp.old",
        Name + ".quintelle-0" + ended + ".tmp",
        Name + ".quintelle-" + ended + "x.tmp",
        Name + ".quintelle-.tmp",
        "mots.dat.quintelle-" + ended + ".tmp",  // another file's
        Name + ".bak",
        Name + ".backup",
    };
    TempFolder::Write(Name, Old);
    for (const std::string& name : stale) {
        TempFolder::Write(name, "half a save");
    }
    for (const std::string& name : kept) {
        TempFolder::Write(name, "keep me");
    }
    const std::string linked = Name + ".quintelle-" + std::to_string(EndedProcess()) + ".tmp";
    fs::create_symlink("ailleurs", linked);
    const std::string twoNames = Name + ".quintelle-" + std::to_string(EndedProcess()) + ".tmp";
    TempFolder::Write(twoNames, "keep me");
    fs::create_hard_link(twoNames, "deux");

    ASSERT_TRUE(ReplaceFileSafely(Name.c_str(), New));
    std::set<std::string> expected(kept.begin(), kept.end());
    expected.insert({Name, linked, twoNames, "deux"});
    EXPECT_EQ(Entries("."), expected);
    for (const std::string& name : kept) {
        EXPECT_EQ(TempFolder::Read(name), "keep me") << name;
    }
}

// A folder on a FAT or exFAT USB stick has no second names for a file, no
// unnamed files and modes that its mount fixes: a new file, a replacement
// and a backup are made all the same, leaving no temporary file behind.
TEST(SafeFile, OnAFatDiskFilesAreMadeReplacedAndBackedUp) {
    TempFolder folder;
    TempFolder::Write(Backup, "autre\r\n");
    const int status = RunInChild([] {
        if (!ImitateFatDisk()) {
            return false;
        }
        EXPECT_TRUE(ReplaceFileSafely(Name.c_str(), Old));
        EXPECT_EQ(TempFolder::Read(Name), Old);
        std::string keptAs;
        EXPECT_TRUE(ReplaceFileSafely(Name.c_str(), New, OldContent::KeptAsBackup, &keptAs));
        EXPECT_EQ(TempFolder::Read(Name), New);
        EXPECT_EQ(keptAs, Backup + ".1");
        EXPECT_EQ(TempFolder::Read(Backup + ".1"), Old);
        EXPECT_EQ(TempFolder::Read(Backup), "autre\r\n");
        return true;
    });
    if (status == ChildSkipped) {
        GTEST_SKIP() << "seccomp filters cannot be installed here";
    }
    EXPECT_EQ(status, 0) << "the case failed in its child process (see above)";
    EXPECT_EQ(Entries("."), (std::set<std::string>{Name, Backup, Backup + ".1"}));
}

TEST(SafeFile, ReadingRefusesAFileLargerThanTheLimit) {
    TempFolder folder;
    const std::string bytes(1000, 'b');
    TempFolder::Write(Name, bytes);
    EXPECT_EQ(ReadWholeFile(Name.c_str(), 1001), bytes);
    EXPECT_EQ(ReadWholeFile(Name.c_str(), 1000), bytes);
    EXPECT_EQ(ReadWholeFile(Name.c_str(), 999), std::nullopt);
    EXPECT_EQ(ReadWholeFile(Name.c_str()), bytes);

    // A sparse file of 2 GB takes no room and is refused unread.
    ASSERT_EQ(truncate(Name.c_str(), off_t{2} << 30), 0);
    EXPECT_EQ(ReadWholeFile(Name.c_str(), 1 << 20), std::nullopt);
}

}  // namespace
