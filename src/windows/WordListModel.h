#pragma once

#include <QAbstractListModel>

class WordEditor;

// The editor's words as `List1` shows them, read from the editor's list when
// drawn: no copy of the words is kept, whatever their number.
class WordListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit WordListModel(const WordEditor& editor, QObject* parent = nullptr);

    // Takes in the editor's list as it now stands.
    void Follow();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const WordEditor& editor;
    int rows = 0;  // the rows last announced to the view
};
