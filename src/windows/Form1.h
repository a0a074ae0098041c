/*
 * Builds the game window's controls once, in the constructor, and keeps them in step with a state
 * it can only read. Menu choices and typing go through Forward, which calls the rules and then has
 * WindowsSync bring the windows up to date. Sync copies the state into the controls and moves the
 * focus to the box the state names, so a control shows a change only after the state holds it.
 */
#pragma once

#include <array>
#include <cstdint>

#include "game/GameTableState.h"
#include "windows/MenuWindow.h"
#include "windows/ShownWindow.h"

class GameTable;
class LetterBox;
class QAction;
class QLabel;
class ScreenReaderNotice;
class WindowsSync;

// The game window: draws GameTableState and forwards what the player does.
class Form1 : public MenuWindow {
    Q_OBJECT
public:
    Form1(const GameTableState& state, GameTable& rules, WindowsSync& sync);

    void Sync();

    // For tests: the controls by their names.
    QLabel* Cell(int row, int column) const { return cells[row - 1][column]; }
    LetterBox* Text1(int index) const { return text1[index]; }
    QLabel* Label(GameLabel name) const { return labels[static_cast<int>(name)]; }
    QAction* Mnu_sons() const { return mnuSons; }
    QAction* Mnu_mnu() const { return mnuMnu; }
    QAction* Mnu_quitter() const { return mnuQuitter; }
    QAction* Mnu_couleurs() const { return mnuCouleurs; }
    QAction* mnu_efface() const { return mnuEfface; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void BuildGrid(QWidget* client);
    void BuildLabels(QWidget* client);
    QLabel* AddLabel(QWidget* client, const QString& caption, QRect geometry, const QFont& font);
    void Forward(const std::function<void()>& action);
    void NameCounters();
    void Announce();

    const GameTableState& state;
    GameTable& rules;
    WindowsSync& sync;
    // Rows count from 0 here but from 1 in Cell() and in the object names: Cell(1, 0) is
    // cells[0][0].
    std::array<std::array<QLabel*, 5>, 5> cells{};
    std::array<LetterBox*, 5> text1{};
    std::array<QLabel*, GameLabelCount> labels{};
    QAction* mnuMnu = nullptr;
    QAction* mnuQuitter = nullptr;
    QAction* mnuSons = nullptr;
    QAction* mnuCouleurs = nullptr;
    QAction* mnuEfface = nullptr;
    ScreenReaderNotice* notice = nullptr;
    ShownWindow shown;
};
