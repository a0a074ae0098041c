#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wordlist/RawFile.h"

class Platform;

// The word-list editor's list and its rules, apart from its view:
// the entries of `List1` in order, the selected entry, and the commands of
// the editing buttons. The main window shows what it holds and switches the
// views; it also shows the hourglass pointer around Fill and Save.
class WordEditor {
public:
    explicit WordEditor(Platform& platform) : Host(platform) {}

    // Windows-1252 words in file order, added words at the end.
    const std::vector<std::string>& Entries() const { return List; }

    // Changes whenever the entries do, at the moment they do: a view that
    // compares it sees an added word before the message that tells of it.
    std::uint32_t Revision() const { return ListRevision; }

    // The selected entry, -1 when there is none.
    int SelectedIndex() const { return Selected; }

    // Selects an entry; -1, or an index out of the list, selects none.
    void Select(int index);

    // Whether the list has been filled from the file and not emptied since:
    // until then the commands below do nothing.
    bool IsFilled() const { return Filled; }

    // Fills the list with the words of the file (`ReadWordList`), no entry
    // selected. A file of more than 32767 records gives its first 32767.
    void Fill();

    // Tells the player, once the list is shown, when it holds only the first
    // 32767 records of the file: such a list cannot be saved without losing
    // the others.
    void WarnIfFileTooLong();

    // Empties the list, as `CloseWordEditor` leaves it.
    void Clear();

    // "Ajouter": asks for a word until one can be added or the player gives
    // an empty answer. Returns whether a word was appended.
    bool Add();

    // "Retirer": removes the selected entry, if any; none is selected then.
    void RemoveSelected();

    // "Sauver...": rewrites the file from the list (`WriteWordList`). Returns
    // whether it was written; only then may the editor close. On failure the
    // list stays as it was. The list of a file of more than 32767 records is
    // never written: the records past them would be lost. A file that changed
    // since the list was read (the word tool imported a list meanwhile, or
    // another program wrote it) is overwritten only when the player says so;
    // a file that could not be read is never overwritten.
    bool Save();

private:
    Platform& Host;
    std::vector<std::string> List;
    std::uint32_t ListRevision = 0;
    int Selected = -1;
    bool Filled = false;
    bool FileTooLong = false;
    std::optional<FileStamp> ReadStamp;  // empty when the file could not be read
};
