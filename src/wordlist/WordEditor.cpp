#include "wordlist/WordEditor.h"

#include <algorithm>
#include <optional>

#include "platform/Platform.h"
#include "settings/Cp1252.h"
#include "wordlist/WordFile.h"
#include "wordlist/WordRecords.h"

namespace {

constexpr std::string_view ErrorTitle = "Erreur !";

// What an answer of the input box gives: a word to add, or why not.
enum class AnswerCheck { Word, UnknownCharacter, WrongLength, Unstorable };

struct CheckedAnswer {
    AnswerCheck Check;
    std::string Word;  // Windows-1252 capitals when Check is Word
};

// Control characters cannot be typed in the game's entry boxes, so a word
// holding one could never be found.
bool HasControlCharacter(std::string_view cp1252) {
    return std::any_of(cp1252.begin(), cp1252.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

CheckedAnswer CheckAnswer(std::string_view utf8) {
    std::optional<std::string> cp1252 = Cp1252::FromUtf8(utf8);
    if (!cp1252 || HasControlCharacter(*cp1252)) {
        return {AnswerCheck::UnknownCharacter, {}};
    }
    std::string word = Cp1252::ToCapitals(*cp1252);
    if (word.size() != RecordSize) {
        return {AnswerCheck::WrongLength, {}};
    }
    if (!CanStoreWordAnywhere(word)) {
        return {AnswerCheck::Unstorable, {}};
    }
    return {AnswerCheck::Word, std::move(word)};
}

}  // namespace

void WordEditor::Select(int index) {
    Selected = index >= 0 && index < static_cast<int>(List.size()) ? index : -1;
}

void WordEditor::Fill() {
    List = ReadWordList(Host);
    Selected = -1;
    Filled = true;
}

void WordEditor::Clear() {
    List.clear();
    Selected = -1;
    Filled = false;
}

bool WordEditor::Add() {
    if (!Filled) {
        return false;
    }
    for (;;) {
        std::string answer =
            Host.InputBox("Entrez le mot que vous désirez ajouter au jeu...", "Ajout de Mot", "");
        if (answer.empty()) {
            return false;
        }
        CheckedAnswer checked = CheckAnswer(answer);
        switch (checked.Check) {
            case AnswerCheck::Word:
                List.push_back(std::move(checked.Word));
                Host.MessageBox("Mot ajouté !", MessageStyle::OkOnly, "Terminé !");
                return true;
            case AnswerCheck::UnknownCharacter:
                Host.MessageBox("Votre mot contient un caractère que le jeu ne connaît pas !",
                                MessageStyle::OkOnly, ErrorTitle);
                break;
            case AnswerCheck::WrongLength:
                Host.MessageBox("Votre mot doit comporter 5 lettres !", MessageStyle::OkOnly,
                                ErrorTitle);
                break;
            case AnswerCheck::Unstorable:
                Host.MessageBox("Votre mot ne peut pas être enregistré dans le fichier de mots !",
                                MessageStyle::OkOnly, ErrorTitle);
                break;
        }
    }
}

void WordEditor::RemoveSelected() {
    if (!Filled || Selected < 0) {
        return;
    }
    List.erase(List.begin() + Selected);
    Selected = -1;
}

bool WordEditor::Save() {
    if (!Filled) {
        return false;
    }
    return WriteWordList(List, Host);
}
