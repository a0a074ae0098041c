#include "support/BenchFiles.h"

#include "settings/SettingsFile.h"
#include "support/QuietPlatform.h"
#include "wordlist/WordFile.h"

std::vector<std::string> BenchWords(int count) {
    // Word i is i scattered by a multiplier prime to 26^5, written in base 26.
    constexpr long long Words = 26LL * 26 * 26 * 26 * 26;
    std::vector<std::string> words;
    words.reserve(static_cast<std::size_t>(count));
    for (long long i = 0; i < count; ++i) {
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
    SettingsState settings;
    settings.SoundOff = sounds == Sounds::Off ? -1 : 0;
    const char* names[] = {"ALICE", "BRUNO", "CLAIRE"};
    for (int i = 0; i < 3; ++i) {
        settings.FastRecords[static_cast<std::size_t>(i)] = {names[i],
                                                             std::to_string(300 - 50 * i)};
        settings.FaultlessRecords[static_cast<std::size_t>(i)] = {names[i],
                                                                  std::to_string(12 - 3 * i)};
    }
    QuietPlatform platform;
    return SaveSettings(settings, RGB(0, 128, 128), RGB(255, 255, 255), RGB(0, 0, 0), platform) &&
           platform.Messages == 0;
}
