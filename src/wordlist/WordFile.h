#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wordlist/RawFile.h"

class Platform;

inline constexpr const char* WordFileName = "mots.dat";

// A word: five Windows-1252 characters. A word record: its five stored bytes.
using WordRecord = std::array<unsigned char, 5>;

// The file holds at most this many records: record numbers are 16-bit.
inline constexpr std::int16_t MaxRecords = 32767;

// Records from this number on are scrambled with the second addend series.
inline constexpr std::int16_t SeriesThreshold = 1000;

// Empty when a byte would leave 0..255 (or, encoding, when the word is not
// five characters).
std::optional<WordRecord> EncodeWord(std::string_view word, std::int16_t recordNumber);
std::optional<std::string> DecodeWord(const WordRecord& record, std::int16_t recordNumber);

// Shows "Nombre de mots disponibles : N" or the open-failure message.
void ShowWordCount(Platform& platform);

// The number of records of the file (blank ones included), or empty when it
// cannot be opened (after showing the message).
std::optional<std::int16_t> CountWords(Platform& platform);

// The decodable, non-blank words in file order; nothing when unreadable.
std::vector<std::string> ReadWordList(Platform& platform);

// What the editor reads: the words, and whether the file holds records past
// the MaxRecords that can be read, which a save would drop.
struct WordFileContent {
    std::vector<std::string> Words;
    bool RecordsPastLimit = false;
    std::optional<FileStamp> Stamp;  // the file as it was read
};
WordFileContent ReadWordFile(Platform& platform);

// The message of a list that the file cannot hold: more than MaxRecords.
void ShowTooManyWords(Platform& platform);

// The message of a word file that could not be written.
void ShowWriteFailure(Platform& platform);

// Replaces the file safely by the words of the list. Returns false, after a
// message, when it could not be written; the old file then stays whole.
bool WriteWordList(const std::vector<std::string>& words, Platform& platform);

// The start of a word's clock, as `WordStartTime` holds it: the time of day
// to the nearest whole second (a half going to the even one).
std::int32_t StartWordClock(Platform& platform);

// A word drawn from the file, and the whole second of the day it was drawn.
struct DrawnWord {
    std::string Word;
    std::int32_t StartTime = 0;
};
// Empty, after a message, when the file holds no word to draw.
std::optional<DrawnWord> DrawSecretWord(Platform& platform);
