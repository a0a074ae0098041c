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

// The letter an entry box takes from what the player typed (UTF-8): the
// plain capital of its first character, a letter outside Windows-1252
// included (ı, İ, ő -> I, I, O). Nothing for a character that is no letter.
std::optional<char> TypedLetter(std::string_view utf8);

// Whether two words are the same letters, compared by their plain capitals
// (ÉLÈVE and ELEVE are); a character that is no letter matches nothing.
bool SameLetters(std::string_view a, std::string_view b);

}  // namespace LetterFolding
