/*
 * Checks the word-list code against arbitrary bytes and returns the first broken invariant in
 * words. In memory, the bytes are decoded record by record, the result is compared with the
 * decoding of the whole list, and the words are encoded again. Through files, the same bytes are
 * counted, read, drawn from with scripted random answers and finally overwritten by the words
 * read. Record numbers start at 1 and accompany each decoding and encoding, because whether a word
 * can be stored may depend on its place.
 */
#include "WordFileChecks.h"

#include <algorithm>
#include <string>
#include <vector>

#include "support/FakePlatform.h"
#include "support/TempFolder.h"
#include "wordlist/WordFile.h"
#include "wordlist/WordRecords.h"

namespace {

// The readers take the whole records, at most 32767 of them.
std::size_t WholeRecords(std::size_t byteCount) {
    // With five-byte records, 12 bytes give 2 records and the last 2 bytes are ignored. The cap is
    // the largest std::int16_t, so the record numbers below fit that type.
    return std::min<std::size_t>(byteCount / RecordSize, 32767);
}

// Record 3 starts at byte 10. The number must lie between 1 and the count of whole records, since
// nothing here checks it.
WordRecord RecordOf(std::string_view bytes, std::size_t number) {
    WordRecord record{};
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>((number - 1) * RecordSize), RecordSize,
                record.begin());
    return record;
}

struct RecordReading {
    std::vector<std::string> Words;  // in file order
    bool OnlyWords = true;           // no blank, undecodable or left-over bytes
};

// Reads the records one at a time, each with its own number, and checks that
// every word read stores back as the same five bytes at that number.
Finding ReadRecordByRecord(std::string_view bytes, RecordReading& reading) {
    const std::size_t count = WholeRecords(bytes.size());
    // False from the start when bytes are left over or records lie beyond the cap; the loop also
    // clears it at a blank or undecodable record. It decides whether CheckRewrite may demand the
    // original bytes back.
    reading.OnlyWords = bytes.size() % RecordSize == 0 && count == bytes.size() / RecordSize;
    for (std::size_t number = 1; number <= count; ++number) {
        const WordRecord record = RecordOf(bytes, number);
        const auto recordNumber = static_cast<std::int16_t>(number);
        const std::optional<std::string> word = WordOfRecord(record, recordNumber);
        // Blank records are set apart first: they must give no word, whatever DecodeWord would
        // make of their bytes.
        if (record == BlankRecord) {
            if (word) {
                return "a blank record gave a word at record " + std::to_string(number);
            }
            reading.OnlyWords = false;
            continue;
        }
        if (word != DecodeWord(record, recordNumber)) {
            return "a record's word is not its decoding at record " + std::to_string(number);
        }
        if (!word) {
            reading.OnlyWords = false;
            continue;
        }
        if (word->size() != RecordSize) {
            return "a decoded word is not five characters at record " + std::to_string(number);
        }
        // Decoding must lose nothing: encoding the word at the same number has to give the very
        // same record.
        const std::optional<WordRecord> again = EncodeWord(*word, recordNumber);
        if (!again || *again != record) {
            return "a decoded word does not store back as its record at record " +
                   std::to_string(number);
        }
        reading.Words.push_back(*word);
    }
    return std::nullopt;
}

// The words read, written as a new file: the words that can be stored at the
// number they take are written, the others are left out, and the new file
// reads back as the words kept.
Finding CheckRewrite(const std::vector<std::string>& words, std::string_view original,
                     bool onlyWords) {
    const EncodedWordList list = EncodeWordList(words);
    if (list.TooManyWords) {
        return "a list read from a file is too long to write back";
    }
    std::vector<std::string> kept;
    std::size_t omission = 0;
    for (std::size_t index = 0; index < words.size(); ++index) {
        // An omitted word takes no number. If the second of three words is left out, the third is
        // tested for number 2, the place it takes in the new file.
        const auto nextNumber = static_cast<std::int16_t>(kept.size() + 1);
        // Omissions is walked in step with the words, which works only when its indexes rise. An
        // index out of order or repeated is never matched, and the count after the loop shows it.
        const bool omitted =
            omission < list.Omissions.size() && list.Omissions[omission].Index == index;
        if (omitted) {
            ++omission;
            if (CanStoreWord(words[index], nextNumber)) {
                return "a storable word was left out at index " + std::to_string(index);
            }
            continue;
        }
        if (!CanStoreWord(words[index], nextNumber)) {
            return "an unstorable word was written at index " + std::to_string(index);
        }
        kept.push_back(words[index]);
    }
    if (omission != list.Omissions.size()) {
        return "omissions out of list order";
    }
    // The count and the byte length are checked apart, as either could be wrong alone: 3 words
    // kept mean a count of 3 and 15 bytes.
    if (list.RecordCount != static_cast<std::int16_t>(kept.size()) ||
        list.Bytes.size() != kept.size() * RecordSize) {
        return "the record count does not match the bytes written";
    }
    if (DecodeWordList(list.Bytes) != kept) {
        return "the words written do not read back";
    }
    if (EncodeWordList(kept).Bytes != list.Bytes) {
        return "writing the words read back again changes the file";
    }
    // Blank, undecodable and left-over bytes are dropped by a rewrite, so identity with the
    // original is asked only of files without them.
    if (onlyWords && list.Bytes != original) {
        return "a file holding only words is not written back byte for byte";
    }
    return std::nullopt;
}

// A record number of the file chosen by the bytes themselves, so that the
// draw is tried at many places.
int ChosenNumber(std::string_view bytes, int count, std::size_t salt) {
    std::size_t hash = salt;
    // The first 64 bytes are enough to vary the choice and keep the cost the same for long files.
    // The unsigned wrap-around of the hash is harmless.
    for (char c : bytes.substr(0, 64)) {
        hash = hash * 131 + static_cast<unsigned char>(c);
    }
    // The remainder runs from 0 to count - 1, so the result is a valid number from 1 to count. The
    // count must be above zero.
    return 1 + static_cast<int>(hash % static_cast<std::size_t>(count));
}

// Draws once with k as the first random answer and checks the word, the messages and the busy
// pointer. Unless words is empty, k must be the number of a whole record in bytes.
Finding CheckDraw(std::string_view bytes, const std::vector<std::string>& words, int k) {
    FakePlatform platform;
    // The second answer is kept between 1 and the number of words; the maximum avoids a remainder
    // by zero when there are none.
    platform.RandomAnswers = {k, ChosenNumber(bytes, std::max<int>(1, int(words.size())), 7)};
    const std::optional<DrawnWord> drawn = DrawSecretWord(platform);
    if (platform.BusyDepth != 0) {
        return "the draw leaves the hourglass pointer on";
    }
    if (words.empty()) {
        if (drawn || platform.Messages.size() != 1) {
            return "a file without words draws a word or shows no single message";
        }
        return std::nullopt;
    }
    if (!drawn || !platform.Messages.empty()) {
        return "a file with words draws none, at record " + std::to_string(k);
    }
    if (std::find(words.begin(), words.end(), drawn->Word) == words.end()) {
        return "the draw gives a word that the file does not hold, at record " + std::to_string(k);
    }
    // A record that holds a word must give that word. For a blank or undecodable one, the test
    // above, that the word is in the file, is enough. The earlier return for an empty list keeps
    // RecordOf from reading past the end of an empty file.
    const std::optional<std::string> atK =
        WordOfRecord(RecordOf(bytes, static_cast<std::size_t>(k)), static_cast<std::int16_t>(k));
    if (atK && drawn->Word != *atK) {
        return "the draw does not give the word of the record picked, at record " +
               std::to_string(k);
    }
    return std::nullopt;
}

}  // namespace

Finding CheckWordFileBytes(std::string_view bytes) {
    // The count is worked out from the size alone, so blank and undecodable records are included.
    if (static_cast<std::size_t>(RecordCountOf(bytes.size())) != WholeRecords(bytes.size())) {
        return "the record count is not the number of whole records, at most 32767";
    }
    RecordReading reading;
    if (Finding finding = ReadRecordByRecord(bytes, reading)) {
        return finding;
    }
    if (DecodeWordList(bytes) != reading.Words) {
        return "the list read is not the words of the records in file order";
    }
    return CheckRewrite(reading.Words, bytes, reading.OnlyWords);
}

Finding CheckWordFileOperations(std::string_view bytes) {
    TempFolder::Write(WordFileName, bytes);
    FakePlatform platform;
    const std::optional<std::int16_t> count = CountWords(platform);
    if (!count || static_cast<std::size_t>(*count) != WholeRecords(bytes.size())) {
        return "the word count is not the number of whole records";
    }
    const std::vector<std::string> words = ReadWordList(platform);
    if (words != DecodeWordList(bytes) || !platform.Messages.empty()) {
        return "reading the file does not give the words of its bytes, silently";
    }
    if (*count > 0) {
        // Tries the first record, the last one and one picked from the bytes, so both ends of the
        // range are covered. The numbers may coincide in a short file.
        for (int k : {1, int(*count), ChosenNumber(bytes, *count, 3)}) {
            if (Finding finding = CheckDraw(bytes, words, k)) {
                return finding;
            }
        }
    } else if (Finding finding = CheckDraw(bytes, words, 1)) {
        return finding;
    }
    // A platform of its own, so that its messages come from the write alone and can be matched one
    // for one with the omissions.
    FakePlatform writer;
    const EncodedWordList list = EncodeWordList(words);
    // This replaces the input file, so it has to come after the counting, reading and drawing.
    if (!WriteWordList(words, writer) || TempFolder::Read(WordFileName) != list.Bytes) {
        return "writing the words read does not leave exactly their records";
    }
    if (writer.Messages.size() != list.Omissions.size()) {
        return "a word left out of the file is not told, or a word written is";
    }
    return std::nullopt;
}
