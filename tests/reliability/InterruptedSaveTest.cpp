// Saves killed at random points: a child process saves the file over and over,
// each time with the other of two contents, and is killed (SIGKILL) after a
// random delay. Whenever it dies, the file must be whole: exactly one of the
// two contents, and the game must read it as such.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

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
    int MidSave = 0;     // a temporary file was left behind
    int HeldFirst = 0;   // the file held the first content
    int HeldSecond = 0;  // the file held the second content
};

// Removes the temporary files that a killed save leaves beside `name`;
// returns how many there were.
int RemoveLeftovers(const std::string& name) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        const std::string entryName = entry.path().filename().string();
        if (entryName != name && entryName.starts_with(name)) {
            std::filesystem::remove(entry.path());
            ++count;
        }
    }
    return count;
}

// Starts a child that saves with `save` (true: the first content, false: the
// second) in turns from the second content on, waits until it is saving, and
// kills it after `delay`.
void KillWhileSaving(const std::function<void(bool)>& save, std::chrono::microseconds delay) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        const char go = 1;
        if (write(ready[1], &go, 1) != 1) {
            _exit(1);
        }
        for (bool first = false;; first = !first) {
            save(first);
        }
    }
    close(ready[1]);
    char go = 0;
    EXPECT_EQ(read(ready[0], &go, 1), 1);
    close(ready[0]);
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saving child died";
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
        KillWhileSaving(save, std::chrono::microseconds(delay(generator)));
        const std::string held = TempFolder::Read(name);
        const bool isFirst = held == first;
        EXPECT_TRUE(isFirst || held == second)
            << "kill " << kill << " left a file of " << held.size() << " bytes, neither content";
        readsAs(held);
        count.HeldFirst += isFirst;
        count.HeldSecond += !isFirst;
        count.MidSave += RemoveLeftovers(name) > 0;
    }
    std::printf(
        "%d killed saves of %s: %d left the first content, %d the second, %d cut a save "
        "short\n",
        Kills, name.c_str(), count.HeldFirst, count.HeldSecond, count.MidSave);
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
            const SettingsState& state = first ? large : small;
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

}  // namespace
