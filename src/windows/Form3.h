/*
 * Builds the main window and switches it between the menu view and the word-editing view, as the
 * state's EditingView says. Menu actions, buttons and list selections do not change the view
 * themselves: they call the commands, and Forward has the windows synced afterwards, except for a
 * list selection, which goes straight to the commands. The editing controls are made on first
 * need, so until then their pointers are null.
 */
#pragma once

#include <cstdint>
#include <functional>

#include "program/MainMenuState.h"
#include "windows/MenuWindow.h"
#include "windows/ShownWindow.h"

class MainMenuCommands;
class QAction;
class QLabel;
class QListView;
class QMenu;
class QPushButton;
class WindowsSync;
class WordEditor;
class WordListModel;

// The main window: the two game modes, the options, the word-list commands
// and its editing view. It draws MainMenuState and the edited word list, and
// forwards each command.
class Form3 : public MenuWindow {
    Q_OBJECT
public:
    Form3(const MainMenuState& state, const WordEditor& editor, MainMenuCommands& commands,
          WindowsSync& sync);

    void Sync();

    // For tests: the controls by their names.
    QPushButton* Command(int number);
    QListView* List1();
    QLabel* Picture1() const { return picture1; }
    QMenu* Mnu_jeux() const { return mnuJeux; }
    QAction* Mnu_rapide() const { return mnuRapide; }
    QAction* Mnu_faute() const { return mnuFaute; }
    QAction* Mnu_quitter() const { return mnuQuitter; }
    QAction* Mnu_sons() const { return mnuSons; }
    QAction* Mnu_couleurs() const { return mnuCouleurs; }
    QAction* Mnu_ajout() const { return mnuAjout; }
    QAction* Mnu_nombre() const { return mnuNombre; }
    QAction* Mnu_aide() const { return mnuAide; }
    QAction* Mnu_a_propos() const { return mnuAPropos; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void BuildControls(QWidget* client);
    void BuildEditingControls();
    void AddButton(int number, const char* caption, QRect geometry, std::function<void()> call);
    void LoadPicture();
    void SyncList();
    void SyncSelection();
    // Reads list1 without a check, so BuildEditingControls must have run first.
    int SelectedRow() const;  // -1 when nothing is highlighted
    void Forward(const std::function<void()>& action);

    const MainMenuState& state;
    const WordEditor& editor;
    MainMenuCommands& commands;
    WindowsSync& sync;
    // Indexed by the number in the object name, Command1 to Command6. Slot 0 stays null, and slots
    // 3 to 6 are null until the editing controls are built.
    QPushButton* command[7] = {};
    QLabel* picture1 = nullptr;
    QLabel* label1 = nullptr;
    QLabel* label2 = nullptr;
    QListView* list1 = nullptr;
    WordListModel* words = nullptr;
    QMenu* mnuJeux = nullptr;
    QAction* mnuRapide = nullptr;
    QAction* mnuFaute = nullptr;
    QAction* mnuQuitter = nullptr;
    QAction* mnuSons = nullptr;
    QAction* mnuCouleurs = nullptr;
    QAction* mnuAjout = nullptr;
    QAction* mnuNombre = nullptr;
    QAction* mnuAide = nullptr;
    QAction* mnuAPropos = nullptr;
    // The editor's revision the list last followed: SyncList leaves the model alone while it is
    // unchanged.
    std::uint32_t shownRevision = 0;
    ShownWindow shown;
};
