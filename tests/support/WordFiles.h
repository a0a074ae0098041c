#pragma once

#include <string>
#include <vector>

#include "support/QuietPlatform.h"
#include "wordlist/WordFile.h"
#include "wordlist/WordRecords.h"

// The bytes of a word file holding these words, in this order.
inline std::string WordFileBytes(const std::vector<std::string>& words) {
    return EncodeWordList(words).Bytes;
}

// Writes the word file of the working folder, as the game does.
inline bool WriteWords(const std::vector<std::string>& words) {
    QuietPlatform platform;
    return WriteWordList(words, platform);
}
