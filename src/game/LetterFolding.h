#pragma once

#include <optional>
#include <string_view>

// Letters as the game compares them, whatever the keyboard or the word list
// gives: an accented letter is its plain capital, so that a player who types
// é finds the E of the word, and a word stored with accents is found by its
// plain letters.
namespace LetterFolding {

// The plain capital of a Windows-1252 letter: A to Z, accents and case
// dropped (é, È, ç, ÿ -> E, E, C, Y); Æ, Œ, Ð and Þ, which have no plain form,
// as their own capital. Nothing for what is no letter: digits, blanks,
// symbols, ß.
std::optional<char> PlainCapital(char cp1252);

// Whether every character of a Windows-1252 word is a letter.
bool LettersOnly(std::string_view word);

// What an entry box does with a character that is no letter.
enum class OtherCharacters {
    Refused,  // the word is letters only: a digit or a symbol is a slip of the keyboard
    Taken,    // the word holds one: it can only be found when such characters are typed
};

// What an entry box takes from what the player typed (UTF-8): the plain
// capital of its first character, a letter outside Windows-1252 included
// (ı, İ, ő -> I, I, O). A character that is no letter is taken as it is,
// when `others` says so and it is a printable Windows-1252 character;
// otherwise nothing.
std::optional<char> TypedLetter(std::string_view utf8,
                                OtherCharacters others = OtherCharacters::Refused);

// A character as the marking and the found test compare it: a letter by
// its plain capital, any other character as it is.
char MatchedAs(char cp1252);

// Whether two words are the same, letters compared by their plain capitals
// (ÉLÈVE and ELEVE are), other characters as they are.
bool SameLetters(std::string_view a, std::string_view b);

}  // namespace LetterFolding
