#include "base/Cp1252.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct Conversion {
    std::string Cp1252;
    std::string Utf8;
};

// Every byte of the code page decodes and encodes back to itself.
TEST(Cp1252, AllBytesRoundTrip) {
    for (int byte = 0; byte < 256; ++byte) {
        std::string one(1, static_cast<char>(byte));
        std::string utf8 = Cp1252::ToUtf8(one);
        std::optional<std::string> back = Cp1252::FromUtf8(utf8);
        ASSERT_TRUE(back.has_value()) << "byte " << byte;
        EXPECT_EQ(*back, one) << "byte " << byte;
    }
}

TEST(Cp1252, ToUtf8Table) {
    const Conversion cases[] = {
        {"", ""},
        {"ABC", "ABC"},
        {"\x80", "\u20AC"},
        {"\x81", "\xC2\x81"},
        {"\x8D", "\xC2\x8D"},
        {"\x8F", "\xC2\x8F"},
        {"\x90", "\xC2\x90"},
        {"\x9D", "\xC2\x9D"},
        {"\x83", "\u0192"},
        {"\x8A\x8C\x8E", "ŠŒŽ"},
        {"\x9A\x9C\x9E\x9F", "šœžŸ"},
        {"\x92\x93\x94\x96\x97", "’“”–—"},
        {"\x99", "™"},
        {"\xA0", "\xC2\xA0"},
        {"\xE9t\xE9", "été"},
        {"\xFF", "ÿ"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Conversion& c : cases) {
        EXPECT_EQ(Cp1252::ToUtf8(c.Cp1252), c.Utf8) << c.Utf8;
    }
}

TEST(Cp1252, FromUtf8StrictTable) {
    struct Case {
        std::string Utf8;
        std::optional<std::string> Expected;
    };
    const Case cases[] = {
        {"", std::string()},
        {"Hélène", std::string("H\xE9l\xE8ne")},
        {"€", std::string("\x80")},
        {"Œuvre", std::string("\x8Cuvre")},
        {"\xC2\x81", std::string("\x81")},
        {"\xC2\x9D", std::string("\x9D")},
        // C1 controls whose byte Windows-1252 gives to another character.
        {"\xC2\x80", std::nullopt},
        {"\xC2\x9F", std::nullopt},
        {"Łukasz", std::nullopt},
        {"ő", std::nullopt},
        {"日本", std::nullopt},
        {"😀", std::nullopt},
        // Malformed: lone continuation, truncated, overlong, surrogate, too big.
        {"\x80", std::nullopt},
        {"\xC3", std::nullopt},
        {"a\xE2\x82", std::nullopt},
        {"\xC0\xAF", std::nullopt},
        {"\xE0\x80\xAF", std::nullopt},
        {"\xED\xA0\x80", std::nullopt},
        {"\xF4\x90\x80\x80", std::nullopt},
        {"\xFF", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1252::FromUtf8(c.Utf8), c.Expected) << testing::PrintToString(c.Utf8);
    }
}

TEST(Cp1252, FromUtf8LossyTable) {
    const Conversion cases[] = {
        {"Zo\xE9", "Zoé"},
        {"Fran\xE7ois", "François"},
        {"\x8C", "Œ"},
        {"L", "Ł"},
        {"Lukasz", "Łukasz"},
        {"Erdos", "Erdős"},
        {"c", "ć"},
        {"Dvor\x9A\xE1k", "Dvořšák"},  // ř has no byte, š has one
        {"Sl\xE1vek", "Slávek"},
        {"Ana-Maria Stefanescu", "Ana-Maria Ștefănescu"},
        {"Ibrahimovic", "Ibrahimović"},
        {"Nguyen Van Dung", "Nguyễn Văn Dũng"},
        {"Dz", "ǅ"},
        {"IJssel", "Ĳssel"},
        {"\xC6", "Ǣ"},
        {"\xD8", "Ǿ"},
        {"??", "日本"},
        {"?", "😀"},
        // Decomposed accents compose where Windows-1252 has the letter.
        {"\xE9t\xE9", "e\u0301te\u0301"},
        {"o", "o\u030B"},
        // Control characters become blanks so a name stays on one line.
        {"a b", "a\rb"},
        {"a b", "a\nb"},
        {"a  b", "a\r\nb"},
        {"a b", std::string("a\0b", 3)},
        {"a b", "a\tb"},
        {"a b",
         "a\x7F"
         "b"},
        {"a b",
         "a\xC2\x81"
         "b"},
        {"a b", "a\u2028b"},
        {"Oui !", "Oui\u202F!"},
        // Invisible marks copied with a name are left out, not shown as "?".
        {"Jean", "Jean\u200E"},
        {"Jean", "\uFEFFJean"},
        {"ab", "a\u200Bb"},
        {"ab", "a\u200Db"},
        {"Zo\xE9", "\u202BZo\u00E9\u202C"},
        {"ab", "a\u2066\u2069b"},
        // Malformed UTF-8.
        {"a?b",
         "a\x80"
         "b"},
        {"a?b",
         "a\xC3"
         "b"},
        {"?", "\xE2\x82"},
        {"??", "\xC0\xAF"},
        {"???", "\xED\xA0\x80"},
    };
    for (const Conversion& c : cases) {
        EXPECT_EQ(Cp1252::FromUtf8Lossy(c.Utf8), c.Cp1252) << testing::PrintToString(c.Utf8);
    }
}

// Folder names in messages: UTF-8 ones as they are, the bytes of a name made
// under a Latin-1 locale as the letters they stand for there.
TEST(Cp1252, FileNameToUtf8Table) {
    struct Case {
        std::string Name;
        std::string Shown;
    };
    const Case cases[] = {
        {"/home/jean/jeu", "/home/jean/jeu"},
        {"/home/h\xC3\xA9l\xC3\xA8ne", "/home/hélène"},
        {"/home/h\xE9l\xE8ne", "/home/hélène"},
        {"/home/\xC3\xA9t\xE9", "/home/été"},
        {"\xC3", "Ã"},
        {"\x80 \xE2\x82\xAC", "€ €"},
        {"mon\njeu", "mon\njeu"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1252::FileNameToUtf8(c.Name), c.Shown) << c.Shown;
    }
}

// Help pages: UTF-8 ones as they are, Windows-1252 ones as the letters they
// stand for there, and a page of both kinds as Windows-1252 throughout.
TEST(Cp1252, TextFileToUtf8Table) {
    struct Case {
        std::string Text;
        std::string Shown;
    };
    const Case cases[] = {
        {"", ""},
        {"<p>Les r\xC3\xA8gles</p>", "<p>Les règles</p>"},
        {"<p>Les r\xE8gles \x80 \x96</p>", "<p>Les règles € –</p>"},
        {"\xC3\xA9t\xE9", "Ã©té"},
        {"\xEF\xBB\xBF"
         "Aide",
         "\xEF\xBB\xBF"
         "Aide"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1252::TextFileToUtf8(c.Text), c.Shown) << c.Shown;
    }
}

TEST(Cp1252, ToCapitalsTable) {
    struct Case {
        std::string Capitals;
        std::string Text;
    };
    const Case cases[] = {
        {"ABCXYZ", "abcxyz"},       {"ABC", "ABC"},
        {"\xC9T\xC9", "\xE9t\xE9"}, {"\xC0\xC7\xC8\xD9\xDE", "\xE0\xE7\xE8\xF9\xFE"},
        {"\xF7", "\xF7"},           {"\x8A\x8C\x8E\x9F", "\x9A\x9C\x9E\xFF"},
        {"\xDF\xB5", "\xDF\xB5"},   {"\xAA\xBA", "\xAA\xBA"},
        {"1-2 '?'", "1-2 '?'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1252::ToCapitals(c.Text), c.Capitals) << Cp1252::ToUtf8(c.Text);
    }
}

TEST(Cp1252, CapitalsStayCapitals) {
    for (int byte = 0; byte < 256; ++byte) {
        std::string one(1, static_cast<char>(byte));
        std::string capital = Cp1252::ToCapitals(one);
        EXPECT_EQ(Cp1252::ToCapitals(capital), capital) << "byte " << byte;
    }
}

}  // namespace
