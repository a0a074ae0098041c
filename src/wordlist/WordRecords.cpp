/*
 * Converts between words and the five-byte records of the file, purely in memory. A record's
 * number selects one of two addend series, added to the character codes when encoding and
 * subtracted when decoding, so both directions must use the same number. The list functions walk
 * records or words in order and build on the single-record ones, which report failure as an empty
 * optional.
 */
#include "wordlist/WordRecords.h"

#include <algorithm>
#include <array>

namespace {

using AddendSeries = std::array<int, RecordSize>;

// The scrambling adds one addend to each character code. No addend passes 8,
// so that every capital the editor can take (the highest is 0xF7, the
// division sign, which has no capital) is still stored within 255.
constexpr AddendSeries Series1Addends = {4, 7, 2, 5, 3};
constexpr AddendSeries Series2Addends = {6, 3, 8, 1, 7};

// Record 999 still uses the first series and record 1000 the second, so a word that moves across
// that limit is stored as different bytes.
const AddendSeries& AddendsOf(std::int16_t recordNumber) {
    return recordNumber < SeriesThreshold ? Series1Addends : Series2Addends;
}

}  // namespace

// EncodeWord and DecodeWord are the scrambling of the word file (declared in
// WordFile.h with the file operations).
std::optional<WordRecord> EncodeWord(std::string_view word, std::int16_t recordNumber) {
    if (word.size() != RecordSize) {
        return std::nullopt;
    }
    const AddendSeries& addends = AddendsOf(recordNumber);
    WordRecord record{};
    for (std::size_t j = 0; j < RecordSize; ++j) {
        // The cast keeps accented letters positive where `char` is signed. 'A' (65) in first place
        // is stored as 69 in record 1 and as 71 in record 1000.
        int stored = static_cast<unsigned char>(word[j]) + addends[j];
        if (stored > 255) {
            return std::nullopt;
        }
        record[j] = static_cast<unsigned char>(stored);
    }
    return record;
}

std::optional<std::string> DecodeWord(const WordRecord& record, std::int16_t recordNumber) {
    const AddendSeries& addends = AddendsOf(recordNumber);
    std::string word(RecordSize, ' ');
    for (std::size_t j = 0; j < RecordSize; ++j) {
        // Only the low end needs a check, as subtracting cannot pass 255: a byte of 2 less 4 gives
        // -2, and the record is refused.
        int code = record[j] - addends[j];
        if (code < 0) {
            return std::nullopt;
        }
        word[j] = static_cast<char>(code);
    }
    return word;
}

std::int16_t RecordCountOf(std::uintmax_t byteCount) {
    // The limit is applied before narrowing, so a huge size cannot wrap. 13 bytes give 2 records.
    return static_cast<std::int16_t>(
        std::min<std::uintmax_t>(byteCount / RecordSize, static_cast<std::uintmax_t>(MaxRecords)));
}

WordRecord RecordAt(std::string_view bytes, std::int16_t number) {
    WordRecord record{};
    std::size_t start = static_cast<std::size_t>(number - 1) * RecordSize;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(start), RecordSize, record.begin());
    return record;
}

std::optional<std::string> WordOfRecord(const WordRecord& record, std::int16_t recordNumber) {
    // Tested on the stored bytes, before decoding: in record 1 five spaces would otherwise decode
    // to the codes 28, 25, 30, 27, 29.
    if (record == BlankRecord) {
        return std::nullopt;
    }
    return DecodeWord(record, recordNumber);
}

bool CanStoreWord(std::string_view word, std::int16_t recordNumber) {
    std::optional<WordRecord> record = EncodeWord(word, recordNumber);
    // A word whose stored bytes came out as five spaces would be read back as an empty slot.
    return record && *record != BlankRecord;
}

bool CanStoreWordAnywhere(std::string_view word) {
    // One number from each series is enough, since the number matters only through its series.
    return CanStoreWord(word, 1) && CanStoreWord(word, SeriesThreshold);
}

std::vector<std::string> DecodeWordList(std::string_view bytes,
                                        const std::function<void()>& everyFewRecords) {
    std::int16_t count = RecordCountOf(bytes.size());
    std::vector<std::string> words;
    words.reserve(static_cast<std::size_t>(count));
    // An `int` counter can pass 32767 and end the loop. Skipped records still advance it, so later
    // ones keep their own number.
    for (int number = 1; number <= count; ++number) {
        auto recordNumber = static_cast<std::int16_t>(number);
        if (std::optional<std::string> word =
                WordOfRecord(RecordAt(bytes, recordNumber), recordNumber)) {
            words.push_back(std::move(*word));
        }
        if (everyFewRecords && number % RecordsBetweenRepaints == 0) {
            everyFewRecords();
        }
    }
    return words;
}

EncodedWordList EncodeWordList(const std::vector<std::string>& words) {
    EncodedWordList list;
    list.Bytes.reserve(std::min(words.size(), static_cast<std::size_t>(MaxRecords)) * RecordSize);
    for (std::size_t index = 0; index < words.size(); ++index) {
        const std::string& word = words[index];
        if (word.empty()) {
            list.Omissions.push_back({index, EncodedWordList::Omission::EmptyEntry});
            continue;
        }
        // Checked after the empty entries, so blanks following a full list do not make it too
        // long.
        if (list.RecordCount == MaxRecords) {
            list.TooManyWords = true;
            list.Bytes.clear();
            return list;
        }
        // Numbered by records written, not by list position: in {"", "ABCDE"} the word becomes
        // record 1.
        auto recordNumber = static_cast<std::int16_t>(list.RecordCount + 1);
        std::optional<WordRecord> record = EncodeWord(word, recordNumber);
        if (!record || *record == BlankRecord) {
            list.Omissions.push_back({index, EncodedWordList::Omission::UnstorableWord});
            continue;
        }
        list.Bytes.append(record->begin(), record->end());
        list.RecordCount = recordNumber;
    }
    return list;
}
