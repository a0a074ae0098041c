// Saves killed at random points: a child process saves the file over and over,
// each time with the other of two contents, and is killed (SIGKILL) after a
// random delay. Whenever it dies, the file must be whole: exactly one of the
// two contents, and the game must read it as such. What a killed save leaves
// beside the file is gone once the game saves again.
//
// Saves that keep a backup, killed at random and at each of their steps
// (strace kills this program, run again as a child, at a chosen system
// call): the old content is never lost, and the file and its backup are
// never one file under two names, which a later save would rewrite whole.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "ProgramDriving.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsText.h"
#include "support/FakePlatform.h"
#include "support/TempFolder.h"
#include "wordlist/WordFile.h"

namespace {

constexpr int Kills = 200;
constexpr int LongestDelayMicroseconds = 4000;

struct KillCount {
    int MidSave = 0;     // the kill struck while a save was running
    int LeftOne = 0;     // a file was left beside the saved one
    int HeldFirst = 0;   // the file held the first content
    int HeldSecond = 0;  // the file held the second content
};

// The files beside `name` whose names begin with it.
int Leftovers(const std::string& name) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        const std::string entryName = entry.path().filename().string();
        count += entryName != name && entryName.starts_with(name);
    }
    return count;
}

// Starts a child that saves with `save` (true: the first content, false: the
// second) in turns from the second content on, waits until it is saving, and
// kills it after `delay`. Tells whether the kill struck during a save: the
// child reports the beginning and the end of each one.
bool KillWhileSaving(const std::function<void(bool)>& save, std::chrono::microseconds delay) {
    int report[2];
    EXPECT_EQ(pipe(report), 0);
    const pid_t child = fork();
    EXPECT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        for (bool first = false;; first = !first) {
            if (write(report[1], "(", 1) != 1) {
                _exit(1);
            }
            save(first);
            if (write(report[1], ")", 1) != 1) {
                _exit(1);
            }
        }
    }
    close(report[1]);
    char last = 0;
    EXPECT_EQ(read(report[0], &last, 1), 1);
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saving child died";
    char reported[4096];
    for (ssize_t got = 0; (got = read(report[0], reported, sizeof reported)) > 0;) {
        last = reported[got - 1];
    }
    close(report[0]);
    return last == '(';
}

// Kills `Kills` saves and checks the file after each; `whole` checks that the
// game reads the content it holds.
KillCount KillSaves(const std::string& name, const std::string& first, const std::string& second,
                    const std::function<void(bool)>& save,
                    const std::function<void(const std::string&)>& readsAs) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> delay(0, LongestDelayMicroseconds);
    TempFolder::Write(name, first);
    KillCount count;
    for (int kill = 0; kill < Kills && !::testing::Test::HasFailure(); ++kill) {
        count.MidSave += KillWhileSaving(save, std::chrono::microseconds(delay(generator)));
        const std::string held = TempFolder::Read(name);
        const bool isFirst = held == first;
        EXPECT_TRUE(isFirst || held == second)
            << "kill " << kill << " left a file of " << held.size() << " bytes, neither content";
        readsAs(held);
        count.HeldFirst += isFirst;
        count.HeldSecond += !isFirst;
        if (Leftovers(name) > 0) {
            ++count.LeftOne;
            save(!isFirst);
            EXPECT_EQ(Leftovers(name), 0) << "the next save left what kill " << kill << " left";
        }
    }
    std::printf(
        "%d killed saves of %s: %d left the first content, %d the second, %d cut a save "
        "short, %d left a file beside it until the next save\n",
        Kills, name.c_str(), count.HeldFirst, count.HeldSecond, count.MidSave, count.LeftOne);
    return count;
}

std::vector<std::string> NumberedWords(int count, char firstLetter) {
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i) {
        std::string word(5, firstLetter);
        for (int j = 4, n = i; j >= 1; --j, n /= 26) {
            word[std::size_t(j)] = char('A' + n % 26);
        }
        words.push_back(word);
    }
    return words;
}

SettingsState StateWithNames(std::size_t nameLength, char letter) {
    SettingsState state;
    state.ScreenColour = letter;
    state.SoundOff = -1;
    for (std::size_t entry = 0; entry < 3; ++entry) {
        state.FastRecords[entry] = {std::string(nameLength, letter),
                                    " " + std::to_string(300 - entry)};
        state.FaultlessRecords[entry] = {std::string(nameLength, letter),
                                         " " + std::to_string(9 - entry)};
    }
    return state;
}

TEST(InterruptedSave, AKilledWordListSaveLeavesTheOldListOrTheNew) {
    TempFolder folder;
    // A full list and a short one: the saves take long and short times.
    const std::vector<std::string> many = NumberedWords(32767, 'M');
    const std::vector<std::string> few = NumberedWords(40, 'F');
    const KillCount count = KillSaves(
        WordFileName, WordFileBytes(many), WordFileBytes(few),
        [&](bool first) {
            FakePlatform platform;
            WriteWordList(first ? many : few, platform);
        },
        [&](const std::string& held) {
            FakePlatform platform;
            EXPECT_EQ(ReadWordList(platform), held == WordFileBytes(many) ? many : few);
            EXPECT_TRUE(platform.Messages.empty());
        });
    EXPECT_GT(count.MidSave, 0) << "no kill struck during a save";
}

TEST(InterruptedSave, AKilledSettingsSaveLeavesTheOldFileOrTheNew) {
    TempFolder folder;
    // Long names make the file large enough for a kill to strike mid-write.
    const SettingsState large = StateWithNames(16 * 1024, 'L');
    const SettingsState small = StateWithNames(4, 's');
    auto format = [](const SettingsState& s) {
        return FormatSettings(s, s.ScreenColour, s.TextBackColour, s.TextColour);
    };
    const KillCount count = KillSaves(
        SettingsFileName, format(large), format(small),
        [&](bool first) {
            FakePlatform platform;
            SettingsState state = first ? large : small;
            SaveSettings(state, state.ScreenColour, state.TextBackColour, state.TextColour,
                         platform);
        },
        [&](const std::string& held) {
            FakePlatform platform;
            SettingsState loaded;
            EXPECT_TRUE(LoadSettings(loaded, platform));
            EXPECT_EQ(loaded.FastRecords[0].Name,
                      (held == format(large) ? large : small).FastRecords[0].Name);
        });
    EXPECT_GT(count.MidSave, 0) << "no kill struck during a save";
}

// A settings file of another program's making, which the game does not read
// whole: a save keeps it as a backup before replacing it.
const std::string Foreign = "[Quintelle]\r\nEcran=12632256\r\nSons=1\r\nRecord=Alice 381,5\r\n";

void SaveARecord(char letter) {
    FakePlatform platform;
    SettingsState state = StateWithNames(4, letter);
    SaveSettings(state, state.ScreenColour, state.TextBackColour, state.TextColour, platform);
}

// The settings file and its backups, by name.
std::vector<std::string> SettingsFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        if (name == SettingsFileName || name.starts_with(std::string(SettingsFileName) + ".bak")) {
            names.push_back(name);
        }
    }
    return names;
}

// What a killed save may leave: the foreign content whole in the file or a
// backup, and no file with two of those names.
void ExpectNothingLost(const std::string& when) {
    bool kept = false;
    for (const std::string& name : SettingsFiles()) {
        struct stat status {};
        ASSERT_EQ(lstat(name.c_str(), &status), 0) << name;
        EXPECT_EQ(status.st_nlink, 1u) << when << ": " << name << " is one file with another";
        kept = kept || TempFolder::Read(name) == Foreign;
    }
    EXPECT_TRUE(kept) << when << ": the old settings file is lost";
}

// After a killed save: two more saves, and the foreign content is still kept.
void ExpectKeptThroughLaterSaves(const std::string& when) {
    ExpectNothingLost(when);
    SaveARecord('a');
    SaveARecord('b');
    ExpectNothingLost(when + ", then two saves");
}

// Run again as a child by the case below, in its folder.
TEST(InterruptedSave, DISABLED_SavesARecordOnce) {
    SaveARecord('s');
}

TEST(InterruptedSave, ASaveKilledAtEachStepKeepsTheOldFile) {
    if (std::system("strace -V > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "strace kills the save at its steps";
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    struct Step {
        const char* Calls;
        int When;
    };
    const Step steps[] = {
        {"linkat", 1}, {"linkat", 2}, {"rename,renameat,renameat2", 1}, {"fsync", 1},
        {"fsync", 2},  {"fsync", 3},  {"unlink,unlinkat", 1},
    };
    for (const Step& step : steps) {
        TempFolder folder;
        TempFolder::Write(SettingsFileName, Foreign);
        const std::string when = std::string(step.Calls) + " #" + std::to_string(step.When);
        // The child runs its one case whatever shard of the suite this is.
        const std::string command =
            "env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX "
            "strace -f -o /dev/null -e trace=" +
            std::string(step.Calls) + " -e inject=" + step.Calls +
            ":signal=KILL:when=" + std::to_string(step.When) + " " + self +
            " --gtest_also_run_disabled_tests --gtest_filter=InterruptedSave.DISABLED_"
            "SavesARecordOnce > /dev/null 2>&1";
        std::system(command.c_str());
        ExpectKeptThroughLaterSaves("killed at " + when);
    }
}

TEST(InterruptedSave, ASaveKeepingABackupKilledAtRandomLosesNothing) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 generator(seed);
    // The delays spread over the time a save takes here.
    TempFolder folder;
    TempFolder::Write(SettingsFileName, Foreign);
    const auto start = std::chrono::steady_clock::now();
    SaveARecord('s');
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    std::uniform_int_distribution<long> delay(0, 3 * took.count() + 200);
    int midSave = 0;
    int beforeReplacing = 0;
    constexpr int BackupKills = 300;
    for (int round = 0; round < BackupKills && !::testing::Test::HasFailure(); ++round) {
        for (const std::string& name : SettingsFiles()) {
            std::filesystem::remove(name);
        }
        TempFolder::Write(SettingsFileName, Foreign);
        midSave += KillWhileSaving([](bool) { SaveARecord('s'); },
                                   std::chrono::microseconds(delay(generator)));
        beforeReplacing += TempFolder::Read(SettingsFileName) == Foreign;
        ExpectNothingLost("kill " + std::to_string(round));
    }
    ExpectKeptThroughLaterSaves("the last kill");
    std::printf(
        "%d killed saves keeping a backup (one save: %ld us): %d cut a save short, %d before "
        "the file was replaced\n",
        BackupKills, static_cast<long>(took.count()), midSave, beforeReplacing);
    EXPECT_GT(midSave, 0) << "no kill struck during a save";
}

// In a folder the player may not write, a word list is rewritten in place,
// under a journal: a rewrite killed part way leaves a list that is neither
// the old nor the new one, until the next read puts the old one back.
TEST(InterruptedSave, AKilledRewriteInPlaceIsRolledBackAtTheNextRead) {
    TempFolder folder;
    const std::vector<std::string> old = NumberedWords(20000, 'A');
    const std::vector<std::string> longer = NumberedWords(32767, 'B');
    TempFolder::Write(WordFileName, WordFileBytes(old));
    const std::string journals = folder.State + "/quintelle";
    auto journalThere = [&journals] {
        std::error_code none;
        for (const auto& entry : std::filesystem::directory_iterator(journals, none)) {
            if (entry.path().extension() == ".journal") {
                return true;
            }
        }
        return false;
    };
    const int status = RunInChild([&] {
        if (!DropToNobody() || chmod(".", 0555) != 0) {
            return false;
        }
        const unsigned seed = std::random_device{}();
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 generator(seed);
        // The delays spread over the time two saves take here, sanitizers
        // or not.
        const auto start = std::chrono::steady_clock::now();
        {
            FakePlatform platform;
            WriteWordList(longer, platform);
            WriteWordList(old, platform);
        }
        const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start);
        std::uniform_int_distribution<long> delay(0, took.count() + 200);
        constexpr int InPlaceKills = 300;
        int rolledBack = 0;
        int midSave = 0;
        int torn = 0;
        for (int kill = 0; kill < InPlaceKills && !::testing::Test::HasFailure(); ++kill) {
            midSave += KillWhileSaving(
                [&](bool first) {
                    FakePlatform platform;
                    WriteWordList(first ? old : longer, platform);
                },
                std::chrono::microseconds(delay(generator)));
            rolledBack += journalThere();
            FakePlatform platform;
            const std::vector<std::string> read = ReadWordList(platform);
            torn += read != old && read != longer;
            EXPECT_TRUE(read == old || read == longer)
                << "kill " << kill << " left a torn list of " << read.size() << " words";
            const std::string held = TempFolder::Read(WordFileName);
            EXPECT_TRUE(held == WordFileBytes(old) || held == WordFileBytes(longer));
            EXPECT_FALSE(journalThere()) << "a journal stays after kill " << kill;
        }
        std::printf(
            "%d killed rewrites in place of %s: %d cut a save short, %d were rolled "
            "back at the next read, %d torn lists\n",
            InPlaceKills, WordFileName, midSave, rolledBack, torn);
        EXPECT_GT(rolledBack, 0) << "no kill struck during a rewrite";
        return true;
    });
    if (status == ChildSkipped) {
        GTEST_SKIP() << "a folder the player may not write needs another user than root";
    }
    EXPECT_EQ(status, 0);
}

// The writer of the case below: the longer list, saved once.
const std::vector<std::string> LongList = NumberedWords(32767, 'B');

// Run again as a child by the case below, in its folder.
TEST(InterruptedSave, DISABLED_SavesTheLongListOnce) {
    FakePlatform platform;
    EXPECT_TRUE(WriteWordList(LongList, platform));
}

// Waits until strace's log `log` tells that its process stopped, or strace
// ended; whether it stopped.
bool Stopped(const std::string& log, pid_t tracer) {
    for (;;) {
        std::ifstream in(log);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        if (text.find("--- stopped by SIGSTOP ---") != std::string::npos) {
            return true;
        }
        if (waitpid(tracer, nullptr, WNOHANG) != 0) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// In a folder the player may not write, a read of the word list while
// another program rewrites it in place (the word tool importing a list while
// the game counts the words) leaves the rewrite alone: it is running, not
// cut short. The writer is stopped at the moment it starts to write the new
// words over the old ones (its third write: the journal, the new end, then
// the start), the read runs, and the writer goes on.
TEST(InterruptedSave, AReadDuringARewriteInPlaceLeavesItWhole) {
    // strace must be there and allowed to trace (some containers forbid it).
    if (std::system("strace -o /dev/null true > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "strace stops the save part way";
    }
    TempFolder folder;
    const std::vector<std::string> old = NumberedWords(1000, 'A');
    TempFolder::Write(WordFileName, WordFileBytes(old));
    // The writer is a copy of this program in the folder: the build tree may
    // sit where nobody may not read (a private home or temporary folder).
    const std::string writer = (folder.Path / "ecrivain").string();
    std::filesystem::copy_file("/proc/self/exe", writer);
    const int status = RunInChild([&] {
        if (!DropToNobody() || chmod(".", 0555) != 0) {
            return false;
        }
        const std::string log = folder.State + "/strace.log";
        const pid_t tracer = fork();
        if (tracer == 0) {
            // LeakSanitizer cannot stop the threads of a traced program at
            // its end, and would fail the writer after its save.
            const char* sanitizer = std::getenv("ASAN_OPTIONS");
            const std::string options =
                std::string(sanitizer != nullptr ? sanitizer : "") + ":detect_leaks=0";
            setenv("ASAN_OPTIONS", options.c_str(), 1);
            // The writer runs its one case whatever shard of the suite this is.
            unsetenv("GTEST_TOTAL_SHARDS");
            unsetenv("GTEST_SHARD_INDEX");
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            execlp("strace", "strace", "-f", "-o", log.c_str(), "-e", "trace=pwrite64", "-e",
                   "inject=pwrite64:signal=STOP:when=3", writer.c_str(),
                   "--gtest_also_run_disabled_tests",
                   "--gtest_filter=InterruptedSave.DISABLED_SavesTheLongListOnce", nullptr);
            _exit(127);
        }
        if (!Stopped(log, tracer)) {
            ADD_FAILURE() << "the writer did not stop part way";
            return true;
        }
        {
            FakePlatform platform;
            ReadWordList(platform);
        }
        pid_t traced_writer = 0;
        std::ifstream("/proc/" + std::to_string(tracer) + "/task/" + std::to_string(tracer) +
                      "/children") >>
            traced_writer;
        EXPECT_GT(traced_writer, 0);
        kill(traced_writer, SIGCONT);
        int traced = 0;
        EXPECT_EQ(waitpid(tracer, &traced, 0), tracer);
        EXPECT_TRUE(WIFEXITED(traced) && WEXITSTATUS(traced) == 0) << "the writer failed";
        EXPECT_TRUE(TempFolder::Read(WordFileName) == WordFileBytes(LongList))
            << "the list is neither the old one nor the new one";
        return true;
    });
    if (status == ChildSkipped) {
        GTEST_SKIP() << "a folder the player may not write needs another user than root";
    }
    EXPECT_EQ(status, 0);
}

}  // namespace
