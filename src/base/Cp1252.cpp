#include "base/Cp1252.h"

#include <array>
#include <cstdint>

namespace Cp1252 {

namespace {

// The characters of bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
// The five unassigned bytes keep the C1 control of the same value.
constexpr std::array<char32_t, 32> HighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

constexpr char32_t Invalid = Utf8Invalid;

char32_t CharacterOf(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return HighControlRange[byte - 0x80];
    }
    return byte;
}

// The byte of a character, or -1 when the code page has none.
int ByteOf(char32_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
        return static_cast<int>(character);
    }
    for (std::size_t i = 0; i < HighControlRange.size(); ++i) {
        if (HighControlRange[i] == character) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Letters of Latin Extended-A (U+0100 to U+017F) without their marks; the
// entries of letters that Windows-1252 holds (Œ, œ, Š, š, Ÿ, Ž, ž) are unused.
constexpr std::string_view LatinExtendedA =
    "AaAaAaCcCcCcCcDd"
    "DdEeEeEeEeEeGgGg"
    "GgGgHhHhIiIiIiIi"
    "IiIiJjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOo"
    "OoOoRrRrRrSsSsSs"
    "SsTtTtTtUuUuUuUu"
    "UuUuWwYyYZzZzZzs";
static_assert(LatinExtendedA.size() == 0x180 - 0x100);

// Latin Extended-B (U+0180 to U+024F): the base letter, "?" where there is
// none; "*" marks the entries spelt out in `LatinExtendedBSpecial`, which also
// holds the two ligatures of Latin Extended-A.
constexpr std::string_view LatinExtendedB =
    "bBBb??OCcDDDd?E?"
    "EF?G??IIKkl?MNnO"
    "Oo??PpR????tTtTU"
    "u?VYyZz?????????"
    "????*********AaI"
    "iOoUuUuUuUuUueAa"
    "Aa**GgGgKkOoOo??"
    "j***Gg??NnAa****"
    "AaAaEeEeIiIiOoOo"
    "RrRrUuUuSsTt??Hh"
    "Nd??ZzAaEeOoOoOo"
    "OoYylntj??ACcLTs"
    "z??BU?EeJjQqRrYy";
static_assert(LatinExtendedB.size() == 0x250 - 0x180);

struct Special {
    char32_t Character;
    std::string_view Letters;
};

constexpr std::array<Special, 20> LatinExtendedBSpecial = {{
    {0x0132, "IJ"}, {0x0133, "ij"},   {0x01C4, "DZ"},   {0x01C5, "Dz"},   {0x01C6, "dz"},
    {0x01C7, "LJ"}, {0x01C8, "Lj"},   {0x01C9, "lj"},   {0x01CA, "NJ"},   {0x01CB, "Nj"},
    {0x01CC, "nj"}, {0x01E2, "\xC6"}, {0x01E3, "\xE6"}, {0x01F1, "DZ"},   {0x01F2, "Dz"},
    {0x01F3, "dz"}, {0x01FC, "\xC6"}, {0x01FD, "\xE6"}, {0x01FE, "\xD8"}, {0x01FF, "\xF8"},
}};

// Latin Extended Additional: capital and small letter alternate, one base
// letter a pair, from U+1E00 to U+1E95 and from U+1EA0 to U+1EF9.
constexpr std::string_view LatinAdditionalPairs =
    "ABBBCDDDDDEEEEEF"
    "GHHHHHIIKKKLLLLM"
    "MMNNNNOOOOPPRRRR"
    "SSSSSTTTTUUUUUVV"
    "WWWWWXXYZZZ";
static_assert(LatinAdditionalPairs.size() == (0x1E95 - 0x1E00 + 1) / 2);
constexpr std::string_view VietnamesePairs =
    "AAAAAAAAAAAAEEEE"
    "EEEEIIOOOOOOOOOO"
    "OOUUUUUUUYYYY";
static_assert(VietnamesePairs.size() == (0x1EF9 - 0x1EA0 + 1) / 2);

char Small(char letter) {
    return static_cast<char>(letter - 'A' + 'a');
}

// The unaccented spelling of a character that Windows-1252 lacks; empty when
// there is none.
std::string_view UnaccentedLetters(char32_t c) {
    for (const Special& special : LatinExtendedBSpecial) {
        if (special.Character == c) {
            return special.Letters;
        }
    }
    if (c >= 0x0100 && c <= 0x017F) {
        return LatinExtendedA.substr(c - 0x0100, 1);
    }
    if (c >= 0x0180 && c <= 0x024F) {
        std::string_view letter = LatinExtendedB.substr(c - 0x0180, 1);
        return letter == "?" || letter == "*" ? std::string_view() : letter;
    }
    return {};
}

// Letters of Latin Extended Additional, whose table holds capitals only.
char UnaccentedAdditional(char32_t c) {
    if (c >= 0x1E00 && c <= 0x1E95) {
        char capital = LatinAdditionalPairs[(c - 0x1E00) / 2];
        return (c & 1) != 0 ? Small(capital) : capital;
    }
    if (c >= 0x1EA0 && c <= 0x1EF9) {
        char capital = VietnamesePairs[(c - 0x1EA0) / 2];
        return (c & 1) != 0 ? Small(capital) : capital;
    }
    switch (c) {
        case 0x1E96:
            return 'h';
        case 0x1E97:
            return 't';
        case 0x1E98:
            return 'w';
        case 0x1E99:
            return 'y';
        case 0x1E9A:
            return 'a';
        case 0x1E9B:
            return 's';
        default:
            return 0;
    }
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// The space separators that Windows-1252 lacks (en and em spaces, the narrow
// no-break space French typing puts before "!"), written as blanks.
bool IsOtherSpace(char32_t c) {
    return c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Marks with no glyph of their own (zero-width spaces and joiners, direction
// marks and embeddings, the byte-order mark) that text copied from a web page
// or a chat carries unseen.
bool IsInvisibleFormat(char32_t c) {
    return c == 0x061C || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

bool IsCombiningMark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE20 && c <= 0xFE2F);
}

// Windows-1252 letters written as a base letter followed by a combining mark
// (the decomposed form some systems type), so that "e" + U+0301 gives "é".
struct Composition {
    char Base;
    char32_t Mark;
    unsigned char Byte;
};

constexpr std::array<Composition, 60> Compositions = {{
    {'A', 0x300, 0xC0}, {'A', 0x301, 0xC1}, {'A', 0x302, 0xC2}, {'A', 0x303, 0xC3},
    {'A', 0x308, 0xC4}, {'A', 0x30A, 0xC5}, {'C', 0x327, 0xC7}, {'E', 0x300, 0xC8},
    {'E', 0x301, 0xC9}, {'E', 0x302, 0xCA}, {'E', 0x308, 0xCB}, {'I', 0x300, 0xCC},
    {'I', 0x301, 0xCD}, {'I', 0x302, 0xCE}, {'I', 0x308, 0xCF}, {'N', 0x303, 0xD1},
    {'O', 0x300, 0xD2}, {'O', 0x301, 0xD3}, {'O', 0x302, 0xD4}, {'O', 0x303, 0xD5},
    {'O', 0x308, 0xD6}, {'U', 0x300, 0xD9}, {'U', 0x301, 0xDA}, {'U', 0x302, 0xDB},
    {'U', 0x308, 0xDC}, {'Y', 0x301, 0xDD}, {'a', 0x300, 0xE0}, {'a', 0x301, 0xE1},
    {'a', 0x302, 0xE2}, {'a', 0x303, 0xE3}, {'a', 0x308, 0xE4}, {'a', 0x30A, 0xE5},
    {'c', 0x327, 0xE7}, {'e', 0x300, 0xE8}, {'e', 0x301, 0xE9}, {'e', 0x302, 0xEA},
    {'e', 0x308, 0xEB}, {'i', 0x300, 0xEC}, {'i', 0x301, 0xED}, {'i', 0x302, 0xEE},
    {'i', 0x308, 0xEF}, {'n', 0x303, 0xF1}, {'o', 0x300, 0xF2}, {'o', 0x301, 0xF3},
    {'o', 0x302, 0xF4}, {'o', 0x303, 0xF5}, {'o', 0x308, 0xF6}, {'u', 0x300, 0xF9},
    {'u', 0x301, 0xFA}, {'u', 0x302, 0xFB}, {'u', 0x308, 0xFC}, {'y', 0x301, 0xFD},
    {'y', 0x308, 0xFF}, {'S', 0x30C, 0x8A}, {'s', 0x30C, 0x9A}, {'Z', 0x30C, 0x8E},
    {'z', 0x30C, 0x9E}, {'Y', 0x308, 0x9F}, {'O', 0x338, 0xD8}, {'o', 0x338, 0xF8},
}};

// Applies a combining mark to the last byte written: composes it into a
// Windows-1252 letter where there is one, otherwise drops the mark.
void ApplyMark(std::string& out, char32_t mark) {
    if (out.empty()) {
        return;
    }
    for (const Composition& composition : Compositions) {
        if (composition.Base == out.back() && composition.Mark == mark) {
            out.back() = static_cast<char>(composition.Byte);
            return;
        }
    }
}

}  // namespace

Utf8Character Utf8At(std::string_view text, std::size_t pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t value = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0) {
            low = 0xA0;
        } else if (lead == 0xED) {
            high = 0x9F;
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F;
        }
    } else {
        return {Invalid, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (pos + i >= text.size()) {
            return {Invalid, i};
        }
        unsigned char next = byte(pos + i);
        if (next < low || next > high) {
            return {Invalid, i};
        }
        low = 0x80;
        high = 0xBF;
        value = (value << 6) | (next & 0x3F);
    }
    return {value, length};
}

std::string ToUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size() * 2);
    for (char byte : cp1252) {
        AppendUtf8(out, CharacterOf(static_cast<unsigned char>(byte)));
    }
    return out;
}

std::optional<std::string> FromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        Utf8Character decoded = Utf8At(utf8, pos);
        if (decoded.Character == Invalid) {
            return std::nullopt;
        }
        int byte = ByteOf(decoded.Character);
        if (byte < 0) {
            return std::nullopt;
        }
        out += static_cast<char>(byte);
        pos += decoded.Length;
    }
    return out;
}

std::string FromUtf8Lossy(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        Utf8Character decoded = Utf8At(utf8, pos);
        pos += decoded.Length;
        char32_t c = decoded.Character;
        if (c == Invalid) {
            out += '?';
        } else if (IsControl(c) || IsOtherSpace(c)) {
            out += ' ';
        } else if (IsInvisibleFormat(c)) {
            // dropped: the player never saw it
        } else if (int byte = ByteOf(c); byte >= 0) {
            out += static_cast<char>(byte);
        } else if (IsCombiningMark(c)) {
            ApplyMark(out, c);
        } else if (std::string_view letters = UnaccentedLetters(c); !letters.empty()) {
            out += letters;
        } else if (char letter = UnaccentedAdditional(c); letter != 0) {
            out += letter;
        } else {
            out += '?';
        }
    }
    return out;
}

std::string FileNameToUtf8(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t pos = 0; pos < name.size();) {
        const Utf8Character decoded = Utf8At(name, pos);
        if (decoded.Character == Invalid) {
            AppendUtf8(out, CharacterOf(static_cast<unsigned char>(name[pos])));
            ++pos;
        } else {
            out.append(name.substr(pos, decoded.Length));
            pos += decoded.Length;
        }
    }
    return out;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Character decoded = Utf8At(text, pos);
        if (decoded.Character == Invalid) {
            return false;
        }
        pos += decoded.Length;
    }
    return true;
}

std::string TextFileToUtf8(std::string_view text) {
    return IsUtf8(text) ? std::string(text) : ToUtf8(text);
}

std::string ToCapitals(std::string_view cp1252) {
    std::string out(cp1252);
    for (char& ch : out) {
        auto byte = static_cast<unsigned char>(ch);
        if (byte >= 'a' && byte <= 'z') {
            byte = static_cast<unsigned char>(byte - 0x20);
        } else if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) {
            byte = static_cast<unsigned char>(byte - 0x20);
        } else if (byte == 0x9A || byte == 0x9C || byte == 0x9E) {
            byte = static_cast<unsigned char>(byte - 0x10);
        } else if (byte == 0xFF) {
            byte = 0x9F;
        }
        ch = static_cast<char>(byte);
    }
    return out;
}

}  // namespace Cp1252
