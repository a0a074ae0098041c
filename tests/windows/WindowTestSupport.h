/*
 * Helpers for window tests that read what a label or list shows through its palette, model and
 * selection, and click entries with simulated mouse events.
 */
#pragma once

#include <QColor>
#include <QLabel>
#include <QListView>
#include <QPalette>
#include <QTest>

#include "support/PlayerInput.h"
#include "support/SettingsFileText.h"
#include "support/TempFolder.h"
#include "support/WordFiles.h"

inline QColor Background(QLabel* label) {
    return label->palette().color(QPalette::Window);
}

// The entries a list shows, top to bottom.
inline QStringList ListEntries(const QListView* list) {
    QStringList entries;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        entries.append(list->model()->index(row, 0).data().toString());
    }
    return entries;
}

// A click on a list's entry, where it shows.
inline void ClickListEntry(QListView* list, int row) {
    // visualRect gives viewport coordinates, so the click is sent to the viewport rather than to
    // the list widget.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(list->model()->index(row, 0)).center());
}

inline bool NothingSelected(const QListView* list) {
    return list->selectionModel()->selectedIndexes().isEmpty();
}
