#pragma once

#include <string>
#include <string_view>

// The rule by which a typed or imported text becomes a word of the list, as
// the editor's "Ajouter" applies it: Windows-1252, converted to capitals,
// exactly five characters (not trimmed), storable at any record number.

enum class WordCheck { Word, UnknownCharacter, WrongLength, Unstorable };

struct CheckedWord {
    WordCheck Check;
    std::string Word;  // Windows-1252 capitals when Check is Word
};

// `utf8` as a word of the list, or why it cannot be one. A character outside
// Windows-1252, a control character or malformed UTF-8 is UnknownCharacter.
CheckedWord CheckWordText(std::string_view utf8);
