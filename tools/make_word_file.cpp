// Builds the default word-list file from the committed list, one word a line:
//   make_word_file WORDS.txt OUTPUT.dat
// Every line must be a word of five capitals A-Z; the file is scrambled by the
// game's own encoder, each word with its record number.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "wordlist/WordRecords.h"

namespace {

bool IsListWord(const std::string& word) {
    if (word.size() != RecordSize) {
        return false;
    }
    for (char letter : word) {
        if (letter < 'A' || letter > 'Z') {
            return false;
        }
    }
    return true;
}

// The words of the list, or nothing (after a message) when a line is not one.
std::optional<std::vector<std::string>> ReadList(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << path.string() << ": cannot be read\n";
        return std::nullopt;
    }
    std::vector<std::string> words;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!IsListWord(line)) {
            std::cerr << path.string() << ":" << number << ": not five capitals A-Z: '" << line
                      << "'\n";
            return std::nullopt;
        }
        words.push_back(line);
    }
    return words;
}

// Writes beside the target, then renames it over: no half-written file stays
// behind for the build to take as done.
bool WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::cerr << temporary.string() << ": cannot be written\n";
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::cerr << path.string() << ": " << error.message() << "\n";
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_word_file WORDS.txt OUTPUT.dat\n";
        return 2;
    }
    std::optional<std::vector<std::string>> words = ReadList(argv[1]);
    if (!words) {
        return 1;
    }
    EncodedWordList encoded = EncodeWordList(*words);
    if (encoded.TooManyWords || !encoded.Omissions.empty()) {
        std::cerr << argv[1] << ": the list cannot be stored whole in a word-list file\n";
        return 1;
    }
    return WriteWhole(argv[2], encoded.Bytes) ? 0 : 1;
}
