#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/Cp1252.h"
#include "game/LetterFolding.h"

namespace {

struct TypedCase {
    const char* typed;  // UTF-8, as a key gives it
    const char* box;    // the box's Windows-1252 letter, nullptr when not taken
};

}  // namespace

// What a box takes from a key, whatever the keyboard layout.
TEST(LetterFolding, ABoxTakesThePlainCapitalOfALetterAndNothingElse) {
    const TypedCase cases[] = {
        {"a", "A"},
        {"Z", "Z"},
        {"é", "E"},
        {"È", "E"},
        {"ê", "E"},
        {"Ë", "E"},
        {"à", "A"},
        {"Â", "A"},
        {"ä", "A"},
        {"ç", "C"},
        {"Ç", "C"},
        {"î", "I"},
        {"Ï", "I"},
        {"ô", "O"},
        {"Ö", "O"},
        {"ù", "U"},
        {"Û", "U"},
        {"ü", "U"},
        {"ÿ", "Y"},
        {"Ÿ", "Y"},
        {"ñ", "N"},
        {"š", "S"},
        {"ž", "Z"},
        {"ø", "O"},
        // Turkish: the dotless small i and the dotted capital I.
        {"ı", "I"},
        {"İ", "I"},
        // Letters outside Windows-1252 lose their marks too.
        {"ő", "O"},
        {"ł", "L"},
        // Letters with no plain form keep their own capital.
        {"œ", "\x8C"},
        {"æ", "\xC6"},
        // The first character only, as when a word is pasted.
        {"xyz", "X"},
        {"éa", "E"},
        // No letter: not taken.
        {"5", nullptr},
        {"0", nullptr},
        {" ", nullptr},
        {"@", nullptr},
        {"€", nullptr},
        {"ß", nullptr},
        {"µ", nullptr},
        {"×", nullptr},
        {"÷", nullptr},
        {"²", nullptr},
        {"-", nullptr},
        {"\t", nullptr},
        {"\x01", nullptr},
        {"Ω", nullptr},
        {"😀", nullptr},
        {"\xC3", nullptr},  // a broken character
        {"", nullptr},
    };
    for (const TypedCase& test : cases) {
        SCOPED_TRACE(test.typed);
        const std::optional<char> letter = LetterFolding::TypedLetter(test.typed);
        if (test.box == nullptr) {
            EXPECT_FALSE(letter.has_value()) << int(static_cast<unsigned char>(*letter));
        } else {
            ASSERT_TRUE(letter.has_value());
            EXPECT_EQ(std::string(1, *letter), test.box);
        }
    }
}

// While the secret word holds a character that is no letter, a box takes such
// characters as typed; letters stay plain capitals.
TEST(LetterFolding, OtherCharactersAreTakenAsTypedWhenTheWordHoldsOne) {
    const TypedCase cases[] = {
        {"a", "A"},
        {"é", "E"},
        {"ő", "O"},
        {"œ", "\x8C"},
        {"5", "5"},
        {"0", "0"},
        {" ", " "},
        {"@", "@"},
        {"-", "-"},
        {"?", "?"},
        {"*", "*"},
        {"€", "\x80"},
        {"ƒ", "\x83"},
        {"ß", "\xDF"},
        {"µ", "\xB5"},
        {"×", "\xD7"},
        {"²", "\xB2"},
        {"\xC2\xA0", "\xA0"},  // no-break space
        {"12", "1"},
        // Controls and what Windows-1252 cannot hold: not taken.
        {"\t", nullptr},
        {"\x01", nullptr},
        {"\x7F", nullptr},
        {"\xC2\x81", nullptr},  // the C1 control of an unassigned byte
        {"Ω", nullptr},
        {"😀", nullptr},
        {"\xC3", nullptr},
        {"", nullptr},
    };
    for (const TypedCase& test : cases) {
        SCOPED_TRACE(test.typed);
        const std::optional<char> character =
            LetterFolding::TypedLetter(test.typed, LetterFolding::OtherCharacters::Taken);
        if (test.box == nullptr) {
            EXPECT_FALSE(character.has_value()) << int(static_cast<unsigned char>(*character));
        } else {
            ASSERT_TRUE(character.has_value());
            EXPECT_EQ(std::string(1, *character), test.box);
        }
    }
    EXPECT_TRUE(LetterFolding::LettersOnly("ARBRE"));
    EXPECT_TRUE(LetterFolding::LettersOnly("\xC9L\xC8VE"));  // ÉLÈVE
    EXPECT_FALSE(LetterFolding::LettersOnly("AB1DE"));
    EXPECT_FALSE(LetterFolding::LettersOnly("AB DE"));
    EXPECT_FALSE(LetterFolding::LettersOnly("STRA\xDF"));  // ß
}

// Every byte a word file can hold: a letter folds to a capital that folds to
// itself; case never matters.
TEST(LetterFolding, EveryLetterOfTheCodePageFoldsOnceToACapital) {
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        SCOPED_TRACE(byte);
        const std::optional<char> plain = LetterFolding::PlainCapital(c);
        if (!plain) {
            continue;
        }
        EXPECT_EQ(LetterFolding::PlainCapital(*plain), plain);
        EXPECT_EQ(Cp1252::ToCapitals(std::string(1, *plain)), std::string(1, *plain));
        const std::string capital = Cp1252::ToCapitals(std::string(1, c));
        EXPECT_EQ(LetterFolding::PlainCapital(capital[0]), plain);
    }
    int letters = 0;
    for (int byte = 0; byte < 256; ++byte) {
        letters += LetterFolding::PlainCapital(static_cast<char>(byte)).has_value();
    }
    // a-z, A-Z, the 61 accented letters of 0xC0-0xFF (× ÷ ß left out) and
    // Š š Œ œ Ž ž Ÿ.
    EXPECT_EQ(letters, 52 + 61 + 7);
}

TEST(LetterFolding, WordsAreTheSameByTheirPlainLetters) {
    struct Case {
        const char* a;  // Windows-1252
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"ELEVE", "\xC9L\xC8VE", true},  // ÉLÈVE
        {"eleve", "ELEVE", true},
        {"PORTE", "PORTE", true},
        {"PORTE", "PORTA", false},
        {"PORT", "PORTE", false},  // an empty box leaves the proposal short
        {"AB1DE", "AB1DE", true},  // other characters as they are
        {"12 45", "12 45", true},
        {"AB1DE", "AB2DE", false},
        {"12 45", "1245", false},
        {"", "", true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.a) + " / " + test.b);
        EXPECT_EQ(LetterFolding::SameLetters(test.a, test.b), test.same);
    }
}
