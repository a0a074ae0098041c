/*
 * Holds the word list while it is edited: Fill reads it from the file, Add and RemoveSelected
 * change it in memory alone, and Save writes it back whole. Before Fill, and again after Clear,
 * adding, removing and saving do nothing. ListRevision goes up whenever the list changes, and Save
 * goes by the stamp and the too-long flag that Fill kept to decide whether the file may be
 * replaced.
 */
#include "wordlist/WordEditor.h"

#include <algorithm>
#include <optional>

#include "base/Cp1252.h"
#include "base/Platform.h"
#include "wordlist/WordFile.h"
#include "wordlist/WordRecords.h"
#include "wordlist/WordText.h"

namespace {

constexpr std::string_view ErrorTitle = "Erreur !";

}  // namespace

void WordEditor::Select(int index) {
    // An index out of range means no selection: with 3 words, 0 to 2 are kept and 3 becomes -1.
    // RemoveSelected relies on this when it erases.
    Selected = index >= 0 && index < static_cast<int>(List.size()) ? index : -1;
}

void WordEditor::Fill() {
    WordFileContent content = ReadWordFile(Host);
    List = std::move(content.Words);
    ++ListRevision;
    Selected = -1;
    Filled = true;
    FileTooLong = content.RecordsPastLimit;
    ReadStamp = content.Stamp;
}

void WordEditor::WarnIfFileTooLong() {
    if (Filled && FileTooLong) {
        Host.MessageBox(
            "Le fichier de mots contient plus de 32767 mots : seuls les 32767 premiers "
            "sont montrés, et la liste ne pourra pas être enregistrée.",
            MessageStyle::Exclamation, ErrorTitle);
    }
}

void WordEditor::Clear() {
    List.clear();
    ++ListRevision;
    Selected = -1;
    Filled = false;
    FileTooLong = false;
}

bool WordEditor::Add() {
    if (!Filled) {
        return false;
    }
    // A refused word only leaves the switch, so the question comes again; an accepted word or an
    // empty answer ends the loop.
    for (;;) {
        std::string answer =
            Host.InputBox("Entrez le mot que vous désirez ajouter au jeu...", "Ajout de Mot", "");
        if (answer.empty()) {
            return false;
        }
        CheckedWord checked = CheckWordText(answer);
        switch (checked.Check) {
            case WordCheck::Word:
                List.push_back(std::move(checked.Word));
                ++ListRevision;
                Host.MessageBox("Mot ajouté !", MessageStyle::OkOnly, "Terminé !");
                return true;
            case WordCheck::UnknownCharacter:
                Host.MessageBox("Votre mot contient un caractère que le jeu ne connaît pas !",
                                MessageStyle::OkOnly, ErrorTitle);
                break;
            case WordCheck::WrongLength:
                Host.MessageBox("Votre mot doit comporter 5 lettres !", MessageStyle::OkOnly,
                                ErrorTitle);
                break;
            case WordCheck::Unstorable:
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
    ++ListRevision;
    // The words after the removed one move up a place, so the old index would now name another
    // word: with word 2 gone, the former word 3 sits at 2.
    Selected = -1;
}

bool WordEditor::Save() {
    if (!Filled) {
        return false;
    }
    // The list holds only the first part of such a file, and writing it would drop the rest.
    if (FileTooLong) {
        ShowTooManyWords(Host);
        return false;
    }
    // A file that could not be read (one the player may write but not read)
    // is never replaced by the list: the words it holds were never shown.
    if (!ReadStamp && StampOf(WordFileName)) {
        ShowWriteFailure(Host);
        return false;
    }
    // A file deleted since Fill has an empty stamp, which differs from the one kept, so the
    // question is asked then too. With neither a stamp nor a file, the list is written without
    // asking.
    if (ReadStamp && StampOf(WordFileName) != ReadStamp &&
        !Host.AskYesNo("Le fichier de mots 'mots.dat' a changé depuis que l'éditeur l'a lu. "
                       "Le remplacer par cette liste ?",
                       "Sauver...")) {
        return false;
    }
    return WriteWordList(List, Host);
}
