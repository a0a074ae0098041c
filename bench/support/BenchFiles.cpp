/*
 * Writes the word list and the settings file that a benchmark needs into the current folder. The
 * generated words go through WriteWordList, and the result counts as success only when no message
 * was shown. The settings are written, then read back and compared with the expected text.
 */
#include "support/BenchFiles.h"

#include "settings/SettingsFile.h"
#include "support/QuietPlatform.h"
#include "support/SettingsFileText.h"
#include "wordlist/WordFile.h"

std::vector<std::string> BenchWords(int count) {
    // Word i is i scattered by a multiplier prime to 26^5, written in base 26.
    constexpr long long Words = 26LL * 26 * 26 * 26 * 26;
    std::vector<std::string> words;
    words.reserve(static_cast<std::size_t>(count));
    for (long long i = 0; i < count; ++i) {
        // For i = 0 the code is 12345, which the loop below turns into "AASGV", last letter first.
        long long code = (i * 7919 + 12345) % Words;
        std::string word(5, 'A');
        for (int j = 4; j >= 0; --j) {
            word[static_cast<std::size_t>(j)] = static_cast<char>('A' + code % 26);
            code /= 26;
        }
        words.push_back(word);
    }
    return words;
}

bool WriteFullWordFile() {
    QuietPlatform platform;
    return WriteWordList(BenchWords(MaxRecords), platform) && platform.Messages == 0;
}

bool WriteSettingsFile(Sounds sounds) {
    SettingsLines lines;
    lines.Screen = SettingsNumber(RGB(0, 128, 128));
    lines.TextBack = SettingsNumber(RGB(255, 255, 255));
    lines.Text = SettingsNumber(RGB(0, 0, 0));
    lines.SoundOff = sounds == Sounds::Off ? "-1" : " 0";
    for (const char* name : {"ALICE", "BRUNO", "CLAIRE"}) {
        // Four strings per record give i = 0, 1, 2, so the scores fall 300, 250, 200 and 12, 9, 6.
        const int i = static_cast<int>(lines.Records.size() / 4);
        lines.Records.insert(lines.Records.end(), {name, std::to_string(300 - 50 * i), name,
                                                   std::to_string(12 - 3 * i)});
    }
    WriteSettingsFile(lines);
    return TempFolder::Read(SettingsFileName) == SettingsFileText(lines);
}
