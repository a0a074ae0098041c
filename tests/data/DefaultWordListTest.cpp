// The default word list: the committed text, and the mots.dat that the build
// scrambles from it, read back with the game's own decoder.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "wordlist/WordRecords.h"

namespace {

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path << " cannot be read";
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> CommittedWords() {
    std::istringstream text(ReadBytes(QUINTELLE_DATA_SOURCES "/mots.txt"));
    std::vector<std::string> words;
    for (std::string line; std::getline(text, line);) {
        words.push_back(line);
    }
    return words;
}

bool IsFiveCapitals(const std::string& word) {
    if (word.size() != 5) {
        return false;
    }
    for (char letter : word) {
        if (letter < 'A' || letter > 'Z') {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST(DefaultWordList, HoldsEnoughDistinctWordsOfFiveCapitals) {
    const std::vector<std::string> words = CommittedWords();
    EXPECT_GE(words.size(), 1400u);
    for (const std::string& word : words) {
        EXPECT_TRUE(IsFiveCapitals(word)) << "'" << word << "'";
    }
    const std::set<std::string> distinct(words.begin(), words.end());
    EXPECT_EQ(distinct.size(), words.size()) << "the list holds duplicates";
}

TEST(DefaultWordList, BuiltFileReadsBackAsTheCommittedList) {
    const std::string bytes = ReadBytes(QUINTELLE_GAME_FOLDER "/mots.dat");
    const std::vector<std::string> committed = CommittedWords();
    ASSERT_FALSE(committed.empty());
    // Whole records only: a stray byte would be dropped by every reader.
    EXPECT_EQ(bytes.size(), committed.size() * RecordSize);
    EXPECT_EQ(DecodeWordList(bytes), committed);
}
