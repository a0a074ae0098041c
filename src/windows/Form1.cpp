#include "windows/Form1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethod>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>

#include "game/GameTable.h"
#include "game/ProposalResult.h"
#include "windows/ColourLabel.h"
#include "windows/ColourNames.h"
#include "windows/LetterBox.h"
#include "windows/ScreenReaderNotice.h"
#include "windows/WindowLook.h"
#include "windows/WindowsSync.h"

namespace {

// The background a cell shows: its mark's colour, green for the revealed
// word, otherwise its own.
Colour CellColour(const CellState& cell) {
    if (cell.Mark == Mark::WellPlaced) {
        return Red;
    }
    if (cell.Mark == Mark::Present) {
        return Yellow;
    }
    return cell.Revealed ? Green : cell.Back;
}

// What a screen reader says of a cell: where it is, its letter and its mark.
QString CellName(int row, int column, const CellState& cell) {
    QString name = QStringLiteral("Ligne %1, case %2 : ").arg(row).arg(column + 1);
    if (cell.Caption.empty()) {
        return name + QStringLiteral("vide");
    }
    name += FromCp1252(cell.Caption);
    if (cell.Revealed) {
        return name + QStringLiteral(", mot à trouver");
    }
    if (!cell.Mark) {
        return name;
    }
    return name + QStringLiteral(", ") + QString::fromStdString(MarkName(*cell.Mark));
}

// The names of the counters' and the legend's labels, as GameLabel orders them.
constexpr const char* GameLabelNames[GameLabelCount] = {
    "Label6",  "Label7",  "Label8",  "Label9",  "Label10", "Label11", "Label14",
    "Label16", "Label18", "Label19", "Label20", "Label21", "Label22"};

// A letter cell of the grid: its border, and its letter with the body of a
// capital in the middle. A label would centre the font's whole line, descent
// included, which leaves capitals off the middle.
class LetterCell : public ColourLabel {
public:
    using ColourLabel::ColourLabel;

protected:
    void DrawText(QPainter& painter, const QRect& contents) override {
        const QFontMetricsF metrics(font());
        const QRectF area = contents;
        const QPointF baseline(area.center().x() - metrics.horizontalAdvance(text()) / 2,
                               area.center().y() + metrics.capHeight() / 2);
        painter.drawText(baseline, text());
    }
};

}  // namespace

Form1::Form1(const GameTableState& state, GameTable& rules, WindowsSync& sync)
    : state(state), rules(rules), sync(sync) {
    setWindowTitle(QStringLiteral("Quintelle"));
    setWindowFlags(FixedWindowFlags(MinimizeButton::Shown));
    setPalette(ClassicPalette(LightGrey));
    menuBar()->setPalette(ClassicPalette(LightGrey));
    setObjectName(QStringLiteral("Form1"));
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Form1Client"));
    client->setFixedSize(TwipsSize(6195, 3930));
    client->setFont(DefaultFont());
    client->setPalette(ClassicPalette(LightGrey));
    setCentralWidget(client);
    BuildMenus();
    BuildGrid(client);
    BuildLabels(client);
    notice = new ScreenReaderNotice(client);
    layout()->setSizeConstraint(WindowsMayGrow() ? QLayout::SetMinimumSize : QLayout::SetFixedSize);
    PassOnLook(*client, PassedOn::FontAndColours);
}

void Form1::BuildMenus() {
    QMenu* jeu = menuBar()->addMenu(QStringLiteral("&Jeu"));
    mnuMnu = jeu->addAction(QStringLiteral("&Retour au Menu"));
    jeu->addSeparator();
    mnuQuitter = jeu->addAction(QStringLiteral("&Quitter"));
    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    mnuSons = options->addAction(QStringLiteral("&Sons Actifs"));
    mnuSons->setCheckable(true);
    mnuSons->setChecked(true);
    mnuCouleurs = options->addAction(QStringLiteral("&Choix des Couleurs"));
    mnuEfface = options->addAction(QStringLiteral("&Effacer la zone d'entrée"));
    mnuEfface->setShortcut(Qt::Key_F2);
    mnuEfface->setShortcutContext(Qt::WindowShortcut);

    connect(mnuMnu, &QAction::triggered, this,
            [this] { Forward([this] { rules.ReturnToMenu(); }); });
    connect(mnuQuitter, &QAction::triggered, this, [this] { Forward([this] { rules.Quit(); }); });
    connect(mnuSons, &QAction::triggered, this,
            [this] { Forward([this] { rules.ToggleSounds(); }); });
    connect(mnuCouleurs, &QAction::triggered, this,
            [this] { Forward([this] { rules.OpenColours(); }); });
    connect(mnuEfface, &QAction::triggered, this,
            [this] { Forward([this] { rules.ClearEntry(); }); });
}

void Form1::BuildGrid(QWidget* client) {
    const QFont letters = DesignFont("Courier New", 24);
    for (int r = 1; r <= 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            auto* cell = new LetterCell(client);
            cell->setObjectName(QStringLiteral("Label%1(%2)").arg(r).arg(c));
            cell->setTextFormat(Qt::PlainText);
            cell->setGeometry(Twips(360 + 480 * c, 360 + 480 * (r - 1), 495, 495));
            cell->setFont(letters);
            cell->setFrameStyle(QFrame::Box | QFrame::Plain);
            cell->setLineWidth(1);
            cell->setAlignment(Qt::AlignCenter);
            cells[r - 1][c] = cell;
        }
    }
    for (int c = 0; c < 5; ++c) {
        auto* box = new LetterBox(c, client);
        box->setObjectName(QStringLiteral("Text1(%1)").arg(c));
        box->setGeometry(Twips(360 + 480 * c, 3000, 495, 675));
        box->setFont(letters);
        box->setAccessibleName(QStringLiteral("Lettre %1 de la proposition").arg(c + 1));
        box->Typed = [this](int i, const std::string& text) {
            Forward([this, i, text] { rules.EntryChanged(i, text); });
        };
        box->Written = [this](int i, const std::string& text) {
            Forward([this, i, text] { rules.EntryWritten(i, text); });
        };
        box->KeyDown = [this](int i, EntryKey key) {
            Forward([this, i, key] { rules.EntryKeyDown(i, key); });
        };
        box->Focused = [this](int i) { Forward([this, i] { rules.EntryFocused(i); }); };
        box->RepeatResult = [this] { notice->Tell(notice->accessibleName()); };
        text1[c] = box;
    }
    // Tab goes round the boxes from the second one, ending on the first.
    setTabOrder(text1[1], text1[2]);
    setTabOrder(text1[2], text1[3]);
    setTabOrder(text1[3], text1[4]);
    setTabOrder(text1[4], text1[0]);
}

QLabel* Form1::AddLabel(QWidget* client, const QString& caption, QRect geometry,
                        const QFont& font) {
    auto* label = new ColourLabel(caption, client);
    label->setTextFormat(Qt::PlainText);  // names and scores come from a file
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void Form1::BuildLabels(QWidget* client) {
    const QFont big = DesignFont("MS Sans Serif", 12);
    const QFont plain = DefaultFont();
    const QFont note = DesignFont("MS Serif", 6.75);
    auto set = [this](GameLabel name, QLabel* label) {
        label->setObjectName(QLatin1String(GameLabelNames[static_cast<int>(name)]));
        labels[static_cast<int>(name)] = label;
    };
    set(GameLabel::Label7,
        AddLabel(client, QStringLiteral("Mots Trouvés :"), Twips(3120, 480, 2175, 375), big));
    set(GameLabel::Label10, AddLabel(client, QStringLiteral("0"), Twips(5400, 480, 615, 375), big));
    set(GameLabel::Label6,
        AddLabel(client, QStringLiteral("Mots Proposés :"), Twips(3120, 960, 2175, 375), big));
    set(GameLabel::Label9, AddLabel(client, QStringLiteral("0"), Twips(5400, 960, 615, 375), big));
    set(GameLabel::Label21,
        AddLabel(client, QStringLiteral("Record :"), Twips(3120, 960, 2775, 375), big));
    set(GameLabel::Label8,
        AddLabel(client, QStringLiteral("Temps Malus :"), Twips(3120, 1440, 2055, 375), big));
    set(GameLabel::Label11,
        AddLabel(client, QStringLiteral("0 s"), Twips(5400, 1440, 735, 375), big));
    set(GameLabel::Label22,
        AddLabel(client, QStringLiteral("Label22"), Twips(3120, 1440, 2775, 255),
                 DesignFont("MS Sans Serif", 8.25, true, true)));
    set(GameLabel::Label14, AddLabel(client, QStringLiteral("Lettre bien placée."),
                                     Twips(3600, 2040, 1695, 255), plain));
    set(GameLabel::Label19, AddLabel(client, QStringLiteral("(Mais peut exister plusieurs fois)"),
                                     Twips(3600, 2280, 2535, 255), note));
    set(GameLabel::Label16, AddLabel(client, QStringLiteral("Lettre présente dans le mot."),
                                     Twips(3600, 2640, 2415, 255), plain));
    set(GameLabel::Label20, AddLabel(client, QStringLiteral("(Mais peut exister plusieurs fois)"),
                                     Twips(3600, 2880, 2535, 255), note));
    set(GameLabel::Label18,
        AddLabel(client, QStringLiteral("Lettre n'appartenant pas au mot cherché."),
                 Twips(3600, 3240, 2415, 495), plain));
    labels[static_cast<int>(GameLabel::Label18)]->setWordWrap(true);

    // The legend's swatches keep their design colours.
    struct Swatch {
        const char* name;
        const char* letter;
        int top;
        Colour back;
        GameLabel legend;
    };
    for (const Swatch& swatch :
         {Swatch{"Label13", "A", 2040, Red, GameLabel::Label14},
          Swatch{"Label15", "B", 2640, Yellow, GameLabel::Label16},
          Swatch{"Label17", "C", 3240, SystemWindowColour, GameLabel::Label18}}) {
        QLabel* label = AddLabel(client, QString::fromLatin1(swatch.letter),
                                 Twips(3120, swatch.top, 375, 375), big);
        label->setObjectName(QLatin1String(swatch.name));
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setAlignment(Qt::AlignCenter);
        // A screen reader names the swatch by its colour and what it means.
        label->setAccessibleName(ColourName(swatch.back) + QStringLiteral(" : ") +
                                 Label(swatch.legend)->text());
        Paint(*label, swatch.back, Black);
    }
}

void Form1::Forward(const std::function<void()>& action) {
    action();
    sync.SyncAll();
}

void Form1::closeEvent(QCloseEvent* event) {
    // The close box leaves the game for the main window; the game's state
    // decides whether the window goes.
    event->ignore();
    if (state.Visible) {
        Forward([this] { rules.ReturnToMenu(); });
    }
}

// A screen reader reads a counter with its caption ("Mots Trouvés : 9").
void Form1::NameCounters() {
    const std::pair<GameLabel, GameLabel> counters[] = {{GameLabel::Label7, GameLabel::Label10},
                                                        {GameLabel::Label6, GameLabel::Label9},
                                                        {GameLabel::Label8, GameLabel::Label11}};
    for (const auto& [caption, value] : counters) {
        const QString name = Label(caption)->text() + QLatin1Char(' ') + Label(value)->text();
        if (Label(value)->accessibleName() != name) {
            Label(value)->setAccessibleName(name);
        }
    }
}

// The last proposal's result is told to screen readers as a notification
// the moment it is decided, while the row is still on screen; F3 in a box
// tells it again. It is withdrawn while the next proposal is marked.
void Form1::Announce() {
    const QString result =
        state.LastResult ? QString::fromStdString(SpokenResult(*state.LastResult)) : QString();
    if (notice->accessibleName() != result) {
        notice->Tell(result);
    }
}

void Form1::Sync() {
    KeepBackground(*centralWidget(), state.Background);
    if (WindowsMayGrow()) {
        KeepBackground(*this, state.Background);  // the room a grown window has beyond its controls
    }

    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            const CellState& cell = state.Cells[r][c];
            QLabel* label = cells[r][c];
            const QString caption = FromCp1252(cell.Caption);
            if (label->text() != caption) {
                label->setText(caption);
            }
            Paint(*label, CellColour(cell), cell.Fore);
            const QString name = CellName(r + 1, c, cell);
            if (label->accessibleName() != name) {
                label->setAccessibleName(name);  // screen readers hear the mark as it shows
            }
        }
    }
    for (int i = 0; i < GameLabelCount; ++i) {
        const LabelState& model = state.Labels[i];
        QLabel* label = labels[i];
        Paint(*label, model.Back, model.Fore);
        label->setVisible(model.Visible);
    }
    if (state.Loaded) {
        for (GameLabel name : {GameLabel::Label9, GameLabel::Label10, GameLabel::Label11,
                               GameLabel::Label21, GameLabel::Label22}) {
            Label(name)->setText(FromCp1252(state.Label(name).Caption));
        }
    }
    NameCounters();
    // The mode shows in the window's name, which tells it from the main window.
    const QString name = state.Label(GameLabel::Label21).Visible
                             ? QStringLiteral("Quintelle : partie sans faute")
                             : QStringLiteral("Quintelle : partie rapide");
    if (accessibleName() != name) {
        setAccessibleName(name);
    }
    Announce();
    for (int i = 0; i < 5; ++i) {
        text1[i]->ShowLetter(FromCp1252(state.Text1[i]));
    }
    mnuSons->setChecked(state.SoundsTicked);

    // Each game opens the window afresh, centred.
    FollowVisibility(*this, state.Visible, state.GameNumber, shown);
    if (state.Visible && QApplication::focusWidget() != text1[state.FocusedBox]) {
        // An input method's unfinished composition is dropped, not committed
        // into the box the game moves away from (after F2 it would come back).
        if (qobject_cast<LetterBox*>(QApplication::focusWidget())) {
            QGuiApplication::inputMethod()->reset();
        }
        text1[state.FocusedBox]->setFocus(Qt::OtherFocusReason);
    }
}
