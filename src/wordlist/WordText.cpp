#include "wordlist/WordText.h"

#include <algorithm>
#include <optional>

#include "base/Cp1252.h"
#include "wordlist/WordRecords.h"

namespace {

// Control characters cannot be typed in the game's entry boxes, so a word
// holding one could never be found.
bool HasControlCharacter(std::string_view cp1252) {
    return std::any_of(cp1252.begin(), cp1252.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

}  // namespace

CheckedWord CheckWordText(std::string_view utf8) {
    std::optional<std::string> cp1252 = Cp1252::FromUtf8(utf8);
    if (!cp1252 || HasControlCharacter(*cp1252)) {
        return {WordCheck::UnknownCharacter, {}};
    }
    std::string word = Cp1252::ToCapitals(*cp1252);
    if (word.size() != RecordSize) {
        return {WordCheck::WrongLength, {}};
    }
    if (!CanStoreWordAnywhere(word)) {
        return {WordCheck::Unstorable, {}};
    }
    return {WordCheck::Word, std::move(word)};
}
