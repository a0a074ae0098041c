/*
 * Builds and refreshes the score sheet window in one of two layouts, picked once by the game mode.
 * The constructor lays out the labels and the button; after that, Sync copies the sheet's texts
 * into them, renames them for screen readers and then follows the visibility state. Nothing here
 * computes a score or decides to hide the window: the button and the close box both go through
 * Leave, which calls the callback and asks for all windows to be synced. The labels and the button
 * are children of the window, so Qt deletes them and the stored pointers do not own them.
 */
#include "windows/ScoreSheetWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "program/Visibility.h"
#include "scores/ScoreSheet.h"
#include "windows/ColourLabel.h"
#include "windows/WindowLook.h"
#include "windows/WindowsSync.h"

// The sheet, the visibility state and the sync object are held by reference and must outlive the
// window. In the body, `leave` means the parameter, which has been moved from already; the
// button's handler uses the member through Leave().
ScoreSheetWindow::ScoreSheetWindow(GameMode mode, const ScoreSheet& sheet, const Visibility& window,
                                   std::function<void()> leave, WindowsSync& sync)
    : QWidget(nullptr, FixedWindowFlags(MinimizeButton::Hidden)),
      mode(mode),
      sheet(sheet),
      window(window),
      leave(std::move(leave)),
      sync(sync) {
    setWindowTitle(QStringLiteral("Scores"));
    setAccessibleName(mode == GameMode::Fast ? QStringLiteral("Scores de la partie rapide")
                                             : QStringLiteral("Scores de la partie sans faute"));
    setFont(DefaultFont());
    // Both modes share this class, so the object name is what tells the two windows apart.
    setObjectName(mode == GameMode::Fast ? QStringLiteral("Form2") : QStringLiteral("Form5"));
    setPalette(ClassicPalette(LightGrey));
    KeepBackground(*this, LightGrey);
    if (mode == GameMode::Fast) {
        BuildFast();
    } else {
        BuildFaultless();
    }
    // Comes after the build step, when the child labels and the button exist.
    PassOnLook(*this, PassedOn::FontAndColours);
}

// Callers give only the horizontal alignment, as vertical centring is added here; a caller that
// wants otherwise sets the alignment again on the returned label.
QLabel* ScoreSheetWindow::AddLabel(const QString& name, const QString& caption, QRect geometry,
                                   Qt::Alignment alignment) {
    auto* label = new ColourLabel(caption, this);
    label->setTextFormat(Qt::PlainText);  // names and scores come from a file
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

// The number gives both the object name and the slot in `values`: 4 makes "Label4" and fills
// values[4]. It must lie between 0 and 12, as the array has 13 slots and the index is not checked.
// The text stays empty until Sync.
QLabel* ScoreSheetWindow::AddValue(int number, QRect geometry, Qt::Alignment alignment) {
    QLabel* label = AddLabel(QStringLiteral("Label%1").arg(number), QString(), geometry, alignment);
    Paint(*label, LightGrey, Red);
    values[number] = label;
    return label;
}

void ScoreSheetWindow::BuildFast() {
    // A pixel taller than designed: the "Menu" button ends one pixel lower
    // than the designed area, and its lower border must show.
    KeepDesignedSize(*this, TwipsSize(4335, 3240 + TwipsPerPixel));
    AddLabel(QStringLiteral("Label1"), QStringLiteral("Nombre de mots Trouvés :"),
             Twips(360, 240, 2295, 255));
    AddValue(4, Twips(2760, 240, 495, 255), Qt::AlignRight);
    AddLabel(QStringLiteral("Label5"), QStringLiteral("X 40"), Twips(3360, 240, 495, 255));
    AddLabel(QStringLiteral("Label2"), QStringLiteral("-- Temps de réflexion"),
             Twips(360, 600, 1935, 255));
    AddValue(8, Twips(2400, 600, 855, 255), Qt::AlignRight);
    AddLabel(QStringLiteral("Label6"), QStringLiteral("X 0.5"), Twips(3360, 600, 495, 255));
    AddLabel(QStringLiteral("Label3"), QStringLiteral("-- Nombre d'erreurs "),
             Twips(360, 960, 1815, 255));
    AddValue(9, Twips(2640, 960, 615, 255), Qt::AlignRight);
    AddLabel(QStringLiteral("Label7"), QStringLiteral("X 40"), Twips(3360, 960, 495, 255));
    // A rule made of 58 hyphens. Its label is only 135 twips high, so the text is aligned to the
    // top instead of the centring that AddLabel sets.
    AddLabel(QStringLiteral("Label10"), QString(58, QLatin1Char('-')), Twips(360, 1200, 3495, 135))
        ->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AddLabel(QStringLiteral("Label11"), QStringLiteral("Score Total :"),
             Twips(600, 1440, 1215, 255));
    AddValue(12, Twips(2280, 1440, 975, 255), Qt::AlignRight);
    AddLabel(QStringLiteral("Label13"), QStringLiteral("Points"), Twips(3360, 1440, 615, 255));
    AddLabel(QStringLiteral("Label16"), QStringLiteral("Records :"), Twips(1560, 1920, 1095, 255),
             Qt::AlignHCenter);
    // Rows are 240 twips apart: the tops are 2280, 2520 and 2760. The name and the score of a
    // record share the same index.
    for (int i = 0; i < 3; ++i) {
        label14[i] = AddLabel(QStringLiteral("Label14(%1)").arg(i), QString(),
                              Twips(240, 2280 + 240 * i, 2775, 255), Qt::AlignHCenter);
        label15[i] = AddLabel(QStringLiteral("Label15(%1)").arg(i), QString(),
                              Twips(3120, 2280 + 240 * i, 975, 255), Qt::AlignHCenter);
    }
    command1 = new QPushButton(QStringLiteral("Menu"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setGeometry(Twips(1560, 3000, 975, 255));
    for (int i = 0; i < 3; ++i) {
        Paint(*label14[i], Black, Green);
        Paint(*label15[i], Black, Green);
    }
    connect(command1, &QPushButton::clicked, this, [this] { Leave(); });
}

// Only values[4] is filled in this layout; slots 8, 9 and 12 stay null, so code that uses them
// must check the mode first.
void ScoreSheetWindow::BuildFaultless() {
    KeepDesignedSize(*this, TwipsSize(4575, 2235));
    const QFont big = DesignFont("MS Sans Serif", 12);
    AddLabel(QStringLiteral("Label1"), QStringLiteral("Nombre de mots Trouvés :"),
             Twips(120, 240, 3375, 375))
        ->setFont(big);
    AddValue(4, Twips(3600, 240, 975, 375), Qt::AlignLeft)->setFont(big);
    AddLabel(QStringLiteral("Label16"), QStringLiteral("Records :"), Twips(1680, 840, 1095, 255),
             Qt::AlignHCenter);
    for (int i = 0; i < 3; ++i) {
        label14[i] = AddLabel(QStringLiteral("Label14(%1)").arg(i), QString(),
                              Twips(360, 1200 + 240 * i, 2775, 255), Qt::AlignHCenter);
        label15[i] = AddLabel(QStringLiteral("Label15(%1)").arg(i), QString(),
                              Twips(3240, 1200 + 240 * i, 975, 255), Qt::AlignHCenter);
        Paint(*label14[i], Black, Green);
        Paint(*label15[i], Black, Green);
    }
    command1 = new QPushButton(QStringLiteral("Menu"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setGeometry(Twips(1800, 1920, 975, 255));
    connect(command1, &QPushButton::clicked, this, [this] { Leave(); });
}

// Gives null for a number that the current layout has no value label for, such as 8 on the
// faultless sheet.
QLabel* ScoreSheetWindow::Label(int number) const {
    return values[number];
}

// The callback changes the program's state first; the sync then brings the windows in line with
// it. In the other order they would show the state from before the leave.
void ScoreSheetWindow::Leave() {
    leave();
    sync.SyncAll();
}

// The close is refused, so that the window only goes when a sync finds its state no longer
// visible. A close request that comes while the state is already hidden must not leave the sheet a
// second time.
void ScoreSheetWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (window.Visible) {
        Leave();
    }
}

// A screen reader reads each value with its caption ("Score Total : 381.5")
// and each record with its rank; an empty label is left out of its view.
void ScoreSheetWindow::NameValues() {
    // An empty value gets an empty name, without its caption: a caption alone would make the label
    // count as filled, and a reader would meet a record with nothing in it.
    auto name = [](QLabel* label, const QString& caption) {
        const QString value = label->text().trimmed();
        const QString named = value.isEmpty() ? QString() : caption + value;
        // Setting a name can notify screen readers, so an unchanged one is left alone; Sync runs
        // often with the same texts.
        if (label->accessibleName() != named) {
            label->setAccessibleName(named);
        }
    };
    name(values[4], QStringLiteral("Nombre de mots Trouvés : "));
    if (mode == GameMode::Fast) {
        name(values[8], QStringLiteral("Temps de réflexion : "));
        name(values[9], QStringLiteral("Nombre d'erreurs : "));
        name(values[12], QStringLiteral("Score Total : "));
    }
    for (int i = 0; i < 3; ++i) {
        // Ranks count from 1: index 0 is read as "Record 1 : " and its score as "Score du record 1
        // : ".
        name(label14[i], QStringLiteral("Record %1 : ").arg(i + 1));
        name(label15[i], QStringLiteral("Score du record %1 : ").arg(i + 1));
    }
}

// Safe to repeat, as it only copies state into the widgets. The texts are set before the names,
// which are made from them, and both before the visibility step, so that the window comes up
// already filled.
void ScoreSheetWindow::Sync() {
    if (mode == GameMode::Fast) {
        values[4]->setText(FromCp1252(sheet.Label4));
        values[8]->setText(FromCp1252(sheet.Label8));
        values[9]->setText(FromCp1252(sheet.Label9));
        values[12]->setText(FromCp1252(sheet.Label12));
    } else {
        values[4]->setText(FromCp1252(sheet.Label4));
    }
    for (int i = 0; i < 3; ++i) {
        label14[i]->setText(FromCp1252(sheet.Label14[i]));
        label15[i]->setText(FromCp1252(sheet.Label15[i]));
    }
    NameValues();
    // `shown` carries what the window remembers from one sync to the next. The button takes the
    // focus only when this step reports true, not at each sync.
    if (FollowVisibility(*this, window.Visible, window.Openings, shown)) {
        command1->setFocus();
    }
}
