/*
 * Serves the word editor's list to a Qt view, converting a word from Windows-1252 only when its
 * row is asked for. The row count dates from the last Follow while the words are read live, so
 * Follow has to run after a change of the list.
 */
#include "windows/WordListModel.h"

#include "windows/WindowLook.h"
#include "wordlist/WordEditor.h"

WordListModel::WordListModel(const WordEditor& editor, QObject* parent)
    : QAbstractListModel(parent), editor(editor) {}

void WordListModel::Follow() {
    beginResetModel();
    rows = static_cast<int>(editor.Entries().size());
    endResetModel();
}

int WordListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a word, and has no rows below it.
    return parent.isValid() ? 0 : rows;
}

QVariant WordListModel::data(const QModelIndex& index, int role) const {
    const auto& entries = editor.Entries();
    // The list may have changed since it was last followed.
    if (role != Qt::DisplayRole || !index.isValid() ||
        static_cast<std::size_t>(index.row()) >= entries.size()) {
        return {};
    }
    return FromCp1252(entries[static_cast<std::size_t>(index.row())]);
}
