#include "windows/Form3.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>

#include "program/MainMenuCommands.h"
#include "windows/PictureBox.h"
#include "windows/PictureFile.h"
#include "windows/TitlePicture.h"
#include "windows/WindowLook.h"
#include "windows/WindowsSync.h"
#include "windows/WordListModel.h"
#include "wordlist/WordEditor.h"

Form3::Form3(const MainMenuState& state, const WordEditor& editor, MainMenuCommands& commands,
             WindowsSync& sync)
    : state(state), editor(editor), commands(commands), sync(sync) {
    setWindowTitle(QStringLiteral("Quintelle"));
    setWindowFlags(FixedWindowFlags(MinimizeButton::Shown));
    auto* client = new QWidget(this);
    client->setFixedSize(TwipsSize(6510, 2130));
    client->setFont(DefaultFont());
    setCentralWidget(client);
    BuildMenus();
    BuildControls(client);
    LoadPicture();
    layout()->setSizeConstraint(WindowsMayGrow() ? QLayout::SetMinimumSize : QLayout::SetFixedSize);
}

QPushButton* Form3::Command(int number) {
    if (number >= 3) {
        BuildEditingControls();
    }
    return command[number];
}

void Form3::BuildMenus() {
    mnuJeux = menuBar()->addMenu(QStringLiteral("&Jeux"));
    mnuRapide = mnuJeux->addAction(QStringLiteral("Le plus &Rapide"));
    mnuFaute = mnuJeux->addAction(QStringLiteral("Le sans &Faute"));
    mnuJeux->addSeparator();
    mnuQuitter = mnuJeux->addAction(QStringLiteral("&Quitter"));
    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    mnuSons = options->addAction(QStringLiteral("&Sons"));
    mnuSons->setCheckable(true);
    mnuSons->setChecked(true);
    mnuCouleurs = options->addAction(QStringLiteral("&Couleurs"));
    QMenu* mots = menuBar()->addMenu(QStringLiteral("&Mots"));
    mnuAjout = mots->addAction(QStringLiteral("&Modifier / Ajouter"));
    mnuNombre = mots->addAction(QStringLiteral("&Nombre Disponible"));
    QMenu* help = menuBar()->addMenu(QStringLiteral("&?"));
    mnuAide = help->addAction(QStringLiteral("&Aide"));
    mnuAide->setShortcut(Qt::Key_F1);
    mnuAPropos = help->addAction(QStringLiteral("A &Propos..."));

    auto on = [this](QAction* action, std::function<void()> call) {
        connect(action, &QAction::triggered, this, [this, call] { Forward(call); });
    };
    on(mnuRapide, [this] { commands.StartGame(GameMode::Fast); });
    on(mnuFaute, [this] { commands.StartGame(GameMode::Faultless); });
    on(mnuQuitter, [this] { commands.Quit(); });
    on(mnuSons, [this] { commands.ToggleSounds(); });
    on(mnuCouleurs, [this] { commands.OpenColourWindow(); });
    on(mnuAjout, [this] { commands.OpenWordEditor(); });
    on(mnuNombre, [this] { commands.ShowWordCount(); });
    on(mnuAide, [this] { commands.OpenHelp(); });
    on(mnuAPropos, [this] { commands.OpenAbout(); });
}

void Form3::AddButton(int number, const char* caption, QRect geometry, std::function<void()> call) {
    auto* b = new QPushButton(QString::fromUtf8(caption), centralWidget());
    b->setObjectName(QStringLiteral("Command%1").arg(number));
    b->setGeometry(geometry);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, call] { Forward(call); });
    command[number] = b;
}

void Form3::BuildControls(QWidget* client) {
    AddButton(1, "Le plus &Rapide", Twips(240, 960, 1935, 375),
              [this] { commands.StartGame(GameMode::Fast); });
    AddButton(2, "Le sans &Faute", Twips(240, 1560, 1935, 375),
              [this] { commands.StartGame(GameMode::Faultless); });

    picture1 = new PictureBox(client);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setGeometry(Twips(1440, 120, 3495, 630));
    picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture1->setAccessibleName(QStringLiteral("Quintelle"));

    label1 = new QLabel(QStringLiteral("10 Mots à trouver le plus rapidement possible."), client);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(Twips(2280, 1080, 4095, 255));
    label2 = new QLabel(QStringLiteral("Faire le maximum de mots sans faillir."), client);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setGeometry(Twips(2280, 1680, 3255, 255));
    setTabOrder(command[1], command[2]);
}

// The editing view's controls are made the first time the editor opens:
// most runs never need them. The list draws the editor's words through a
// model, one row a word, so that a full list costs no more than the words.
void Form3::BuildEditingControls() {
    if (list1) {
        return;
    }
    list1 = new QListView(centralWidget());
    list1->setObjectName(QStringLiteral("List1"));
    list1->setGeometry(Twips(360, 120, 2055, 1785));
    list1->setUniformItemSizes(true);
    list1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list1->setAccessibleName(QStringLiteral("Liste des mots"));
    list1->hide();
    words = new WordListModel(editor, list1);
    list1->setModel(words);
    // The selection is the entry the player highlighted: the current row
    // that the list takes by itself with the focus is not one.
    connect(list1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!state.ListFilling) {
            commands.SelectWord(SelectedRow());
        }
    });

    AddButton(5, "Ajouter", Twips(2760, 120, 1215, 375), [this] { commands.AddWord(); });
    AddButton(4, "Retirer", Twips(2760, 600, 1215, 375), [this] { commands.RemoveWord(); });
    AddButton(3, "Sauver...", Twips(2760, 1080, 1215, 375), [this] { commands.SaveWords(); });
    AddButton(6, "Annuler", Twips(2760, 1560, 1215, 375), [this] { commands.CancelWords(); });
    for (int number : {3, 4, 5, 6}) {
        command[number]->hide();
    }
    setTabOrder(command[2], list1);
    setTabOrder(list1, command[3]);
    setTabOrder(command[3], command[4]);
    setTabOrder(command[4], command[5]);
    setTabOrder(command[5], command[6]);
    // The main window keeps the desktop's colours.
    PassOnLook(*centralWidget(), PassedOn::Font);
}

// The title picture of the working folder when it reads as a picture,
// whatever its name says; the built-in one otherwise.
void Form3::LoadPicture() {
    QImage image = ReadPicture(QStringLiteral("quintelle.ima"));
    if (image.isNull()) {
        image = DrawTitlePicture();
    }
    // The box takes the picture's size, whatever it is. The pixmap takes
    // over the image's pixels rather than copying them.
    picture1->resize(image.size());
    picture1->setPixmap(QPixmap::fromImage(std::move(image)));
}

void Form3::Forward(const std::function<void()>& action) {
    action();
    sync.SyncAll();
}

void Form3::closeEvent(QCloseEvent* event) {
    event->ignore();
    Forward([this] { commands.Quit(); });
}

QListView* Form3::List1() {
    BuildEditingControls();
    return list1;
}

int Form3::SelectedRow() const {
    const QModelIndexList rows = list1->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// The list keeps its place when it changes; a word added, one row more at
// the end, is brought into sight.
void Form3::SyncList() {
    if (shownRevision == editor.Revision()) {
        return;
    }
    shownRevision = editor.Revision();
    const int shownRows = words->rowCount();
    words->Follow();
    SyncSelection();
    if (shownRows > 0 && words->rowCount() == shownRows + 1) {
        list1->scrollToBottom();
    }
}

void Form3::SyncSelection() {
    const int selected = editor.SelectedIndex();
    if (SelectedRow() == selected) {
        return;
    }
    // The view repaints the change; the selection it reports back is the
    // editor's own already.
    if (selected < 0) {
        list1->clearSelection();
    } else {
        list1->setCurrentIndex(words->index(selected));
    }
}

void Form3::Sync() {
    const bool editing = state.EditingView;
    if (editing || list1) {
        BuildEditingControls();
        SyncList();
        SyncSelection();
        list1->setVisible(editing && !state.ListFilling);
        for (int number : {3, 4, 5, 6}) {
            command[number]->setVisible(editing);
        }
    }
    picture1->setVisible(!editing);
    label1->setVisible(!editing);
    label2->setVisible(!editing);
    command[1]->setVisible(!editing);
    command[2]->setVisible(!editing);
    mnuJeux->setEnabled(!editing);
    mnuJeux->menuAction()->setEnabled(!editing);
    mnuAjout->setEnabled(!editing);
    mnuSons->setChecked(state.SoundsTicked);
    // The view shows in the window's name, which tells it from the game window.
    const QString name = editing ? QStringLiteral("Quintelle : éditeur de mots")
                                 : QStringLiteral("Quintelle : menu principal");
    if (accessibleName() != name) {
        setAccessibleName(name);
    }

    // Loaded once, at start: it comes back where it was left.
    FollowVisibility(*this, state.Visible, 1, shown);
}
