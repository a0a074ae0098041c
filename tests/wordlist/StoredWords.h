#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wordlist/WordFile.h"

// Builds the bytes of a word-list file record by record, each word stored
// with the record number it takes, for tests to write as mots.dat.
class StoredWords {
public:
    // A word record at the next record number.
    StoredWords& Word(std::string_view word) {
        std::optional<WordRecord> record = EncodeWord(word, NextNumber());
        Bytes.append(record->begin(), record->end());
        return *this;
    }
    // `count` more words, each the NumberedWord of its record's index.
    StoredWords& NumberedWords(int count) {
        for (int i = 0; i < count; ++i) {
            Word(NumberedWord(Count()));
        }
        return *this;
    }
    StoredWords& Blank() {
        Bytes += "     ";
        return *this;
    }
    // Five bytes that no record number decodes: zero minus any addend.
    StoredWords& Garbage() {
        Bytes.append(5, '\0');
        return *this;
    }
    StoredWords& Raw(std::string_view bytes) {
        Bytes += bytes;
        return *this;
    }

    int Count() const { return static_cast<int>(Bytes.size() / 5); }

    // "AAAAA", "AAAAB", ...: a different word for every index.
    static std::string NumberedWord(int i) {
        std::string word(5, 'A');
        for (int j = 4; j >= 0; --j, i /= 26) {
            word[static_cast<std::size_t>(j)] = static_cast<char>('A' + i % 26);
        }
        return word;
    }

    std::string Bytes;

private:
    std::int16_t NextNumber() const { return static_cast<std::int16_t>(Count() + 1); }
};

inline std::vector<std::string> NumberedWordList(int count) {
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i) {
        words.push_back(StoredWords::NumberedWord(i));
    }
    return words;
}
