#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wordlist/WordFile.h"

// The records of the word-list file in memory, apart from any file I/O: the
// file operations of WordFile.h read and write the bytes, these functions
// give them their meaning.

inline constexpr std::size_t RecordSize = 5;

// The record of an empty slot: five spaces, stored as they are.
inline constexpr WordRecord BlankRecord = {0x20, 0x20, 0x20, 0x20, 0x20};

// How many records are read from a byte count: the whole records, at most
// MaxRecords (record numbers are 16-bit).
std::int16_t RecordCountOf(std::uintmax_t byteCount);

// Record `number` (from 1) of a buffer that holds at least that many records.
WordRecord RecordAt(std::string_view bytes, std::int16_t number);

// The word of a record read with its record number; empty for a blank or an
// undecodable record.
std::optional<std::string> WordOfRecord(const WordRecord& record, std::int16_t recordNumber);

// Whether a word can be stored as the record number given: five characters
// whose stored bytes stay within 0..255 and that do not make a blank record.
bool CanStoreWord(std::string_view word, std::int16_t recordNumber);

// Whether a word can be stored wherever it stands in the file.
bool CanStoreWordAnywhere(std::string_view word);

// The words of the records of a buffer in file order (its first MaxRecords
// whole records; blank and undecodable ones skipped). `everyFewRecords` runs
// once every RecordsBetweenRepaints records, for a long read to let the
// windows repaint.
inline constexpr int RecordsBetweenRepaints = 256;
std::vector<std::string> DecodeWordList(std::string_view bytes,
                                        const std::function<void()>& everyFewRecords = {});

// A list of words as the bytes of the file, with the entries left out.
struct EncodedWordList {
    enum class Omission { EmptyEntry, UnstorableWord };
    struct Omitted {
        std::size_t Index;  // in the list given
        Omission Reason;
    };

    std::string Bytes;
    std::int16_t RecordCount = 0;
    std::vector<Omitted> Omissions;  // in list order
    bool TooManyWords = false;       // more than MaxRecords records: nothing to write
};

// Encodes each word with the record number it takes among the records
// written (1, 2, ...); an empty entry or a word that cannot be stored takes
// no record. Stops at the first word past MaxRecords.
EncodedWordList EncodeWordList(const std::vector<std::string>& words);
