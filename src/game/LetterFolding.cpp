#include "game/LetterFolding.h"

#include "base/Cp1252.h"

namespace LetterFolding {

namespace {

// Bytes 0xC0 to 0xFF, capitals and small letters alike: the plain letter,
// "*" for a letter that keeps its own capital, "-" for what is no letter
// (× ÷ ß).
constexpr std::string_view AccentedLetters =
    "AAAAAA*CEEEEIIII"   // C0-CF
    "*NOOOOO-OUUUUY*-"   // D0-DF
    "AAAAAA*CEEEEIIII"   // E0-EF
    "*NOOOOO-OUUUUY*Y";  // F0-FF
static_assert(AccentedLetters.size() == 0x40);

}  // namespace

std::optional<char> PlainCapital(char cp1252) {
    const auto byte = static_cast<unsigned char>(cp1252);
    if (byte >= 'A' && byte <= 'Z') {
        return cp1252;
    }
    if (byte >= 'a' && byte <= 'z') {
        return static_cast<char>(byte - 0x20);
    }
    switch (byte) {
        case 0x8A:  // Š
        case 0x9A:  // š
            return 'S';
        case 0x8E:  // Ž
        case 0x9E:  // ž
            return 'Z';
        case 0x9F:  // Ÿ
            return 'Y';
        case 0x8C:  // Œ
        case 0x9C:  // œ
            return '\x8C';
        default:
            break;
    }
    if (byte < 0xC0) {
        return std::nullopt;
    }
    const char plain = AccentedLetters[byte - 0xC0];
    if (plain == '-') {
        return std::nullopt;
    }
    if (plain == '*') {
        return Cp1252::ToCapitals(std::string_view(&cp1252, 1))[0];
    }
    return plain;
}

bool LettersOnly(std::string_view word) {
    for (char c : word) {
        if (!PlainCapital(c)) {
            return false;
        }
    }
    return true;
}

namespace {

// A printable Windows-1252 character, as it was typed: a digit, a blank, a
// symbol. Controls and what the code page lacks are not taken.
std::optional<char> TypedOther(const Cp1252::Utf8Character& first, std::string_view character) {
    if (first.Character < 0x20 || (first.Character >= 0x7F && first.Character <= 0x9F)) {
        return std::nullopt;
    }
    const std::optional<std::string> byte = Cp1252::FromUtf8(character);
    if (!byte || byte->size() != 1) {
        return std::nullopt;
    }
    return (*byte)[0];
}

}  // namespace

std::optional<char> TypedLetter(std::string_view utf8, OtherCharacters others) {
    if (utf8.empty()) {
        return std::nullopt;
    }
    const Cp1252::Utf8Character first = Cp1252::Utf8At(utf8, 0);
    if (first.Character == Cp1252::Utf8Invalid) {
        return std::nullopt;
    }
    const std::string_view character = utf8.substr(0, first.Length);
    // Outside Windows-1252 a letter becomes its unaccented form; what has
    // none becomes "?", which is no letter.
    const std::string letter = Cp1252::FromUtf8Lossy(character);
    if (letter.size() == 1) {
        if (const std::optional<char> plain = PlainCapital(letter[0])) {
            return plain;
        }
    }
    if (others == OtherCharacters::Taken) {
        return TypedOther(first, character);
    }
    return std::nullopt;
}

char MatchedAs(char cp1252) {
    return PlainCapital(cp1252).value_or(cp1252);
}

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (MatchedAs(a[i]) != MatchedAs(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace LetterFolding
