/*
 * Starts the program with scripted settings, brings one of its windows up and compares the live
 * widgets with a table of expected controls. A builder function makes the table for a window, and
 * where a window has two views one table serves both, picked apart by a view index of 0 or 1.
 * CheckAgainstTable reads geometry, text, font, colours, frame and focus chain without touching
 * the window, while CheckTabbing sends real Tab keys and so moves the focus. Both need the window
 * to be showing already, and CheckTabbing also needs the focus still to be where the window put it
 * on opening. A fresh folder, word list and settings are written before each test, so a test that
 * wants other settings or a picture must write them before Start().
 */
#include <QAbstractButton>
#include <QAction>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>

#include <array>
#include <optional>
#include <set>
#include <vector>

#include "WindowTestSupport.h"
#include "support/ScriptedProgram.h"
#include "windows/Form1.h"
#include "windows/Form3.h"
#include "windows/Form4.h"
#include "windows/Form7.h"
#include "windows/ProgramWindows.h"
#include "windows/ScoreSheetWindow.h"

// Every window as its design table draws it: each control's place and size
// (in twips, 15 to a pixel), caption, font, colours, border and alignment,
// whether it shows and can be used in each of the window's views, and the
// order in which Tab visits the controls.
namespace {

// Expected font. The family is compared with the face Qt really resolved, the other three members
// with the font set on the widget, so a machine without these faces fails on the family even when
// the widget asks for the right one.
struct Font {
    const char* family;  // the face drawn, after the design font's stand-in
    double points;
    bool bold = true;
    bool italic = false;
};
const Font Default{"Liberation Sans", 8.25};  // MS Sans Serif 8.25 bold
const Font Big{"Liberation Sans", 12};        // MS Sans Serif 12 bold
const Font Note{"Liberation Serif", 6.75};    // MS Serif 6.75 bold
const Font Letters{"Nimbus Mono PS", 24};     // Courier New 24 bold

// One expected control. The defaults describe a plain visible, enabled control in the default
// font, so a table entry names just what differs. A colour left out is not compared at all,
// whereas a border, alignment or focus flag left out is still checked against its default.
struct Control {
    QString name{};
    // Relative to the parent widget, because it is compared with geometry(). Label2 of the colour
    // window at (240, 480) therefore means 16 pixels right and 32 down inside Frame1, not inside
    // the window.
    QRect twips{};  // left, top, width, height in the client area or the frame
    QString caption{};
    // No value and an empty string mean different things here: without a value the caption holds
    // in both views, while an empty QString demands a blank control in view 1.
    std::optional<QString> captionInSecondView{};  // when it differs
    Font font = Default;
    QColor back{};  // left invalid where the platform draws the control
    QColor fore{};
    bool border = false;                    // labels: a single-line border
    Qt::Alignment align = Qt::AlignLeft;    // labels: the caption's alignment
    std::array<bool, 2> shown{true, true};  // in the window's two views
    bool enabled = true;
    // Matches the Tab bit of the widget's focus policy, whether or not the control is enabled. A
    // disabled text box thus still has true here, and an option button reached by arrow keys alone
    // has false.
    bool takesFocus = false;
};

// What CheckAgainstTable and CheckTabbing need to know of one window. The control list must be
// complete: a named widget in the window without an entry here makes the check fail.
struct Table {
    QSize clientTwips{};
    std::vector<Control> controls{};
    // Names that take no focus may stand here and are filtered out before the comparison. The
    // reverse is an error: a control with takesFocus set but missing from this list fails the
    // check.
    std::vector<QString> tabOrder{};  // every control the design orders, focus or not
    // Must name a control that is enabled, takes the focus and shows in the view being tabbed
    // through, as CheckTabbing starts its round from it.
    QString firstFocus{};             // where the focus is when the window opens
};

const QColor Grey(192, 192, 192);
const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor Red(255, 0, 0);
const QColor Yellow(255, 255, 0);
const QColor Green(0, 255, 0);

QRect Twips(int left, int top, int width, int height) {
    return {left, top, width, height};
}
// Whole-number division, which loses nothing as long as the twips are multiples of 15: a grid cell
// of 495 becomes 33 pixels. A value in between would be cut down, not rounded.
QRect Pixels(QRect twips) {
    return {twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15};
}
QSize Pixels(QSize twips) {
    return {twips.width() / 15, twips.height() / 15};
}
QPoint Pixels(QPoint twips) {
    return {twips.x() / 15, twips.y() / 15};
}

// The default label background: the system window colour.
QColor SystemWindow() {
    // Read while a table is being built, not kept as a constant like the colours above, because
    // the palette is that of the running application.
    return QApplication::palette().color(QPalette::Base);
}

// Control arrays are named by base name and index: Indexed("Label1", 3) gives "Label1(3)". The
// widgets' object names must have exactly this form for findChild to meet them.
QString Indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// Form1 with the word list "ARBRE" and a faultless record of 7 by Zoé; view
// 0 is the fast game, view 1 the faultless game.
Table GameWindowTable() {
    Table table{.clientTwips = {6195, 3930}};
    // The row is part of the name and counts from 1, the column is the index and counts from 0, so
    // the second row's third cell is "Label2(2)". Cells are 495 wide but stand 480 apart, so
    // neighbours overlap by 15 twips, one pixel, and share a border line instead of drawing two.
    for (int r = 1; r <= 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            // The load step shows the hints: letters 1 and 4 in the fast
            // game, letter 1 in the faultless game.
            QString caption = r == 1 && c == 0 ? QStringLiteral("A") : QString();
            // Stays without a value except for the one cell whose hint differs between the games.
            std::optional<QString> faultless;
            if (r == 1 && c == 3) {
                caption = QStringLiteral("R");
                // An empty string, not a missing value: in the faultless game this cell has to be
                // blank.
                faultless = QString();
            }
            table.controls.push_back(
                {.name = Indexed(qPrintable(QStringLiteral("Label%1").arg(r)), c),
                 .twips = Twips(360 + 480 * c, 360 + 480 * (r - 1), 495, 495),
                 .caption = caption,
                 .captionInSecondView = faultless,
                 .font = Letters,
                 .back = White,
                 .fore = Black,
                 .border = true,
                 .align = Qt::AlignHCenter});
        }
    }
    // The entry boxes stand under the grid with the same left edges and widths as its columns.
    // They have no colours here, so their look is left to the platform and not compared.
    for (int c = 0; c < 5; ++c) {
        table.controls.push_back({.name = Indexed("Text1", c),
                                  .twips = Twips(360 + 480 * c, 3000, 495, 675),
                                  .font = Letters,
                                  .takesFocus = true});
    }
    // Indexed by view: element 0 is the fast game, element 1 the faultless one.
    const std::array<bool, 2> fastOnly{true, false};
    const std::array<bool, 2> faultlessOnly{false, true};
    // Captions go through fromUtf8 because some hold accented letters; the names are plain ASCII,
    // for which Latin-1 is enough.
    auto label = [](const char* name, QRect twips, const char* caption, Font font) {
        return Control{.name = QLatin1String(name),
                       .twips = twips,
                       .caption = QString::fromUtf8(caption),
                       .font = font,
                       .back = Grey,
                       .fore = Black};
    };
    // Takes the control by value and returns the altered copy, so it can wrap a call to label()
    // inside the list below.
    auto only = [](Control control, std::array<bool, 2> shown) {
        control.shown = shown;
        return control;
    };
    auto swatch = [](const char* name, const char* letter, int top, QColor back) {
        return Control{.name = QLatin1String(name),
                       .twips = Twips(3120, top, 375, 375),
                       .caption = QLatin1String(letter),
                       .font = Big,
                       .back = back,
                       .fore = Black,
                       .border = true,
                       .align = Qt::AlignHCenter};
    };
    Control label21 =
        only(label("Label21", Twips(3120, 960, 2775, 375), "Record : 7", Big), faultlessOnly);
    Control label22 = only(label("Label22", Twips(3120, 1440, 2775, 255), "Réalisé par Zoé",
                                 Font{"Liberation Sans", 8.25, true, true}),
                           faultlessOnly);
    Control label18 = label("Label18", Twips(3600, 3240, 2415, 495),
                            "Lettre n'appartenant pas au mot cherché.", Default);
    // The two games use the same area: Label21 covers the line where the fast game has Label6 and
    // Label9, and Label22 the line of Label8 and Label11. Their shown flags must stay opposite, or
    // two captions would be expected on top of each other.
    table.controls.insert(
        table.controls.end(),
        {label("Label7", Twips(3120, 480, 2175, 375), "Mots Trouvés :", Big),
         label("Label10", Twips(5400, 480, 615, 375), "0", Big),
         only(label("Label6", Twips(3120, 960, 2175, 375), "Mots Proposés :", Big), fastOnly),
         only(label("Label9", Twips(5400, 960, 615, 375), "0", Big), fastOnly), label21,
         only(label("Label8", Twips(3120, 1440, 2055, 375), "Temps Malus :", Big), fastOnly),
         only(label("Label11", Twips(5400, 1440, 735, 375), "0 s", Big), fastOnly), label22,
         swatch("Label13", "A", 2040, Red),
         label("Label14", Twips(3600, 2040, 1695, 255), "Lettre bien placée.", Default),
         label("Label19", Twips(3600, 2280, 2535, 255), "(Mais peut exister plusieurs fois)", Note),
         swatch("Label15", "B", 2640, Yellow),
         label("Label16", Twips(3600, 2640, 2415, 255), "Lettre présente dans le mot.", Default),
         label("Label20", Twips(3600, 2880, 2535, 255), "(Mais peut exister plusieurs fois)", Note),
         swatch("Label17", "C", 3240, SystemWindow()), label18});
    // The order begins at the second box and ends at the first, yet the focus starts in the first.
    // Both hold together because the order is a ring: from Text1(0) the next stop is Text1(1).
    table.tabOrder = {QStringLiteral("Text1(1)"), QStringLiteral("Text1(2)"),
                      QStringLiteral("Text1(3)"), QStringLiteral("Text1(4)"),
                      QStringLiteral("Text1(0)")};
    table.firstFocus = QStringLiteral("Text1(0)");
    return table;
}

// Form1 once "AEBXR" is proposed for ARBRE in row 1: A and B well placed
// (red, as the legend's Label13), E and R present (yellow, as Label15), X
// absent; row 2 shows the hints and the letters found.
Table GameWindowAfterAProposal() {
    Table table = GameWindowTable();
    const QString proposal = QStringLiteral("AEBXR");
    // One mark per column of the proposal. White is the colour an untouched cell has, so the
    // absent X leaves its cell's background as it was.
    const QColor marks[5] = {Red, Yellow, Red, White, Yellow};
    for (Control& control : table.controls) {
        for (int c = 0; c < 5; ++c) {
            if (control.name == Indexed("Label1", c)) {
                control.caption = proposal.mid(c, 1);
                // The base table asks for a blank fourth cell in view 1. Once a word is proposed,
                // the X stands there in both games, so that exception has to be dropped.
                control.captionInSecondView.reset();
                control.back = marks[c];
            } else if (control.name == Indexed("Label2", c)) {
                // Row 2 carries over the letters already well placed, A and B. E and R were
                // present but misplaced, so columns 1 and 4 stay blank, and the R in column 3
                // comes from the hint alone.
                control.caption = c == 0   ? QStringLiteral("A")
                                  : c == 2 ? QStringLiteral("B")
                                  : c == 3 ? QStringLiteral("R")  // the fast game's hint
                                           : QString();
                if (c == 3) {
                    // The faultless game gives no hint for the fourth letter, so there the cell is
                    // blank.
                    control.captionInSecondView = QString();
                }
            }
        }
    }
    return table;
}

// Form3; view 0 is the main view, view 1 the editing view.
Table MainWindowTable() {
    const std::array<bool, 2> main{true, false};
    const std::array<bool, 2> editing{false, true};
    // Leaves font and colours at their defaults: the font is still compared, the colours are not.
    auto control = [](const char* name, QRect twips, const char* caption, std::array<bool, 2> shown,
                      bool focus) {
        return Control{.name = QLatin1String(name),
                       .twips = twips,
                       .caption = QString::fromUtf8(caption),
                       .shown = shown,
                       .takesFocus = focus};
    };
    Table table{.clientTwips = {6510, 2130}};
    // The two views lie over each other in one client area, told apart by their shown flags.
    // Ampersands stay in the expected captions because a button's text() returns them too.
    // Picture1 and List1 have an empty caption, which is also what Caption() returns for a list or
    // for a label that shows a picture.
    table.controls = {
        control("Command1", Twips(240, 960, 1935, 375), "Le plus &Rapide", main, true),
        control("Command2", Twips(240, 1560, 1935, 375), "Le sans &Faute", main, true),
        control("Picture1", Twips(1440, 120, 3495, 630), "", main, false),
        control("Label1", Twips(2280, 1080, 4095, 255),
                "10 Mots à trouver le plus rapidement possible.", main, false),
        control("Label2", Twips(2280, 1680, 3255, 255), "Faire le maximum de mots sans faillir.",
                main, false),
        control("List1", Twips(360, 120, 2055, 1785), "", editing, true),
        control("Command5", Twips(2760, 120, 1215, 375), "Ajouter", editing, true),
        control("Command4", Twips(2760, 600, 1215, 375), "Retirer", editing, true),
        control("Command3", Twips(2760, 1080, 1215, 375), "Sauver...", editing, true),
        control("Command6", Twips(2760, 1560, 1215, 375), "Annuler", editing, true),
    };
    // The editing buttons follow their numbers, not their places: going down the window they are
    // Command5, 4, 3, 6, while Tab visits 3, 4, 5, 6. Picture1 and the labels take no focus and
    // drop out of the comparison.
    table.tabOrder = {QStringLiteral("Command1"), QStringLiteral("Command2"),
                      QStringLiteral("Picture1"), QStringLiteral("Label1"),
                      QStringLiteral("Label2"),   QStringLiteral("List1"),
                      QStringLiteral("Command3"), QStringLiteral("Command4"),
                      QStringLiteral("Command5"), QStringLiteral("Command6")};
    table.firstFocus = QStringLiteral("Command1");
    return table;
}

// Form4 opened on a settings file whose colours are navy, yellow and red.
Table ColourWindowTable() {
    // Listed row by row, four to a row. Swatch 6, yellow, is in column 6 % 4 = 2 and row 6 / 4 =
    // 1, so its left is 360 + 240 * 2 = 840 and its top 360 + 240 = 600.
    const QColor swatches[16] = {SystemWindow(),
                                 Grey,
                                 QColor(128, 128, 128),
                                 Black,
                                 Red,
                                 QColor(255, 128, 0),
                                 Yellow,
                                 Green,
                                 QColor(0, 255, 255),
                                 QColor(0, 0, 255),
                                 QColor(255, 0, 255),
                                 QColor(128, 0, 128),
                                 QColor(128, 64, 64),
                                 QColor(0, 192, 0),
                                 QColor(0, 192, 192),
                                 QColor(0, 0, 128)};
    Table table{.clientTwips = {6225, 2490}};
    for (int i = 0; i < 16; ++i) {
        table.controls.push_back(
            {.name = Indexed("Label1", i),
             .twips = Twips(360 + 240 * (i % 4), 360 + 240 * (i / 4), 255, 255),
             .back = swatches[i],
             .takesFocus = i == 0});  // the grid's one stop
    }
    auto control = [](const char* name, QRect twips, const char* caption) {
        return Control{
            .name = QLatin1String(name), .twips = twips, .caption = QString::fromUtf8(caption)};
    };
    // Keeps the focus flag set even for a disabled control, since the focus policy does not depend
    // on being enabled. CheckAgainstTable therefore expects the disabled boxes and scroll bars in
    // the focus chain, while CheckTabbing passes over them.
    auto focusable = [&](const char* name, QRect twips, const char* caption, bool enabled) {
        Control c = control(name, twips, caption);
        c.enabled = enabled;
        c.takesFocus = true;
        return c;
    };
    auto rgb = [&](const char* name, const char* letter, int top, QColor fore) {
        Control c = control(name, Twips(120, top, 255, 255), letter);
        c.back = White;
        c.fore = fore;
        c.align = Qt::AlignRight;
        return c;
    };
    Control label3 = control("Label3", Twips(360, 1320, 975, 255), "Définir..");
    label3.back = White;
    label3.fore = Black;
    label3.border = true;
    label3.align = Qt::AlignHCenter;
    label3.takesFocus = true;
    // Frame1 and Label2 show the three colours of the settings file: the screen colour fills the
    // frame, and the text background and text colours are those of the label inside it. They must
    // match the numbers that colourWindowAsItOpens() writes.
    Control frame1 = control("Frame1", Twips(3600, 120, 2415, 1335), "Ecran de Jeu");
    frame1.back = QColor(0, 0, 128);
    Control label2 = control("Label2", Twips(240, 480, 1095, 375), "Texte");
    label2.back = Yellow;
    label2.fore = Red;
    label2.border = true;
    label2.align = Qt::AlignHCenter;
    table.controls.insert(
        table.controls.end(),
        {label3, focusable("Option1", Twips(1560, 360, 1815, 255), "Ecran de jeu", true),
         // The three targets are one stop, as option buttons are: the arrow
         // keys go from one to the next.
         control("Option2", Twips(1560, 720, 1815, 255), "Fond du texte"),
         control("Option3", Twips(1560, 1080, 1695, 255), "Texte"), frame1, label2,
         rgb("Label4", "R", 1680, Red), rgb("Label5", "G", 1920, Green),
         rgb("Label6", "B", 2160, QColor(0, 0, 255)),
         focusable("Text1", Twips(480, 1680, 495, 285), "255", false),
         focusable("Text2", Twips(480, 1920, 495, 285), "255", false),
         focusable("Text3", Twips(480, 2160, 495, 285), "255", false),
         focusable("HScroll1", Twips(960, 1680, 2175, 255), "", false),
         focusable("HScroll2", Twips(960, 1920, 2175, 255), "", false),
         focusable("HScroll3", Twips(960, 2160, 2175, 255), "", false),
         focusable("Command1", Twips(3720, 1680, 1095, 375), "&OK", true),
         focusable("Command2", Twips(4800, 1680, 1095, 375), "&Annuler", true),
         focusable("Command3", Twips(3720, 2040, 1095, 375), "&Default", true),
         focusable("Command4", Twips(4800, 2040, 1095, 375), "&Sauver", true)});
    // The design's order; the swatch grid and "Définir.." follow it, so
    // that the window needs no mouse.
    for (const char* name : {"Frame1", "Option1", "Option2", "Label2", "Option3", "HScroll1",
                             "HScroll2", "HScroll3", "Label4", "Label5", "Label6", "Text1", "Text2",
                             "Text3", "Command1", "Command2", "Command3", "Command4"}) {
        table.tabOrder.push_back(QLatin1String(name));
    }
    // The sixteen swatches are listed though the first alone takes the focus; the others are
    // filtered out, which leaves one stop for the grid, between Command4 and Label3.
    for (int i = 0; i < 16; ++i) {
        table.tabOrder.push_back(Indexed("Label1", i));
    }
    table.tabOrder.push_back(QStringLiteral("Label3"));
    table.firstFocus = QStringLiteral("Option1");
    return table;
}

// With a single control that takes the focus, the Tab round is one key press that must come back
// to Command1.
Table AboutBoxTable() {
    return {.clientTwips = {5490, 3240},
            .controls = {{.name = QStringLiteral("Label8"),
                          .twips = Twips(1320, 0, 2655, 255),
                          .caption = QStringLiteral("Quintelle 1.10"),
                          .back = Grey,
                          .fore = Black,
                          .align = Qt::AlignHCenter},
                         {.name = QStringLiteral("Command1"),
                          .twips = Twips(1920, 2760, 1575, 375),
                          .caption = QStringLiteral("Okay !"),
                          .takesFocus = true}},
            .tabOrder = {QStringLiteral("Label8"), QStringLiteral("Command1")},
            .firstFocus = QStringLiteral("Command1")};
}

// A caption of the score sheets: black on grey and in the default font, unless the caller changes
// the copy it gets back.
Control SheetLabel(const char* name, QRect twips, const char* caption,
                   Qt::Alignment align = Qt::AlignLeft) {
    return {.name = QLatin1String(name),
            .twips = twips,
            .caption = QString::fromUtf8(caption),
            .back = Grey,
            .fore = Black,
            .align = align};
}
// A figure of the score sheets, which differs from SheetLabel in being red and aligned to the
// right.
Control SheetValue(const char* name, QRect twips, const char* caption, Font font = Default) {
    return {.name = QLatin1String(name),
            .twips = twips,
            .caption = QString::fromUtf8(caption),
            .font = font,
            .back = Grey,
            .fore = Red,
            .align = Qt::AlignRight};
}
// Appends three rows of a name and a score, 240 twips apart, so with a top of 2280 the last row is
// at 2760. Empty places are given as "" and not left out, because their labels exist and show
// without text.
void AddRecords(Table& table, int namesLeft, int scoresLeft, int top,
                const std::array<const char*, 3>& names, const std::array<const char*, 3>& scores) {
    for (int i = 0; i < 3; ++i) {
        for (bool score : {false, true}) {
            table.controls.push_back({.name = Indexed(score ? "Label15" : "Label14", i),
                                      .twips = score ? Twips(scoresLeft, top + 240 * i, 975, 255)
                                                     : Twips(namesLeft, top + 240 * i, 2775, 255),
                                      .caption = QString::fromUtf8(score ? scores[i] : names[i]),
                                      .back = Black,
                                      .fore = Green,
                                      .align = Qt::AlignHCenter});
        }
    }
}

// Form2 after ten words found in 57 seconds, a first record by Zoé. The
// window is a pixel taller than designed (3240 twips), so that the "Menu"
// button's lower border shows.
Table FastSheetTable() {
    Table table{.clientTwips = {4335, 3255}};
    // The figures follow from the game played in fastGameScoreSheet(): 10 words * 40 = 400, less
    // 57 s * 0.5 = 28.5, less 0 errors * 40, gives 371.5. Command1 ends at 3000 + 255 = 3255,
    // exactly the client height, so a lower window would cut it off and fail the check.
    table.controls = {
        SheetLabel("Label1", Twips(360, 240, 2295, 255), "Nombre de mots Trouvés :"),
        SheetValue("Label4", Twips(2760, 240, 495, 255), "400"),
        SheetLabel("Label5", Twips(3360, 240, 495, 255), "X 40"),
        SheetLabel("Label2", Twips(360, 600, 1935, 255), "-- Temps de réflexion"),
        SheetValue("Label8", Twips(2400, 600, 855, 255), "28.5"),
        SheetLabel("Label6", Twips(3360, 600, 495, 255), "X 0.5"),
        SheetLabel("Label3", Twips(360, 960, 1815, 255), "-- Nombre d'erreurs "),
        SheetValue("Label9", Twips(2640, 960, 615, 255), "0"),
        SheetLabel("Label7", Twips(3360, 960, 495, 255), "X 40"),
        SheetLabel("Label10", Twips(360, 1200, 3495, 135),
                   "----------------------------------------------------------"),
        SheetLabel("Label11", Twips(600, 1440, 1215, 255), "Score Total :"),
        SheetValue("Label12", Twips(2280, 1440, 975, 255), "371.5"),
        SheetLabel("Label13", Twips(3360, 1440, 615, 255), "Points"),
        SheetLabel("Label16", Twips(1560, 1920, 1095, 255), "Records :", Qt::AlignHCenter),
        {.name = QStringLiteral("Command1"),
         .twips = Twips(1560, 3000, 975, 255),
         .caption = QStringLiteral("Menu"),
         .takesFocus = true},
    };
    // The record is expected with a leading space, unlike the same number in Label12. The
    // comparison is exact, so the space matters.
    AddRecords(table, 240, 3120, 2280, {"Zoé", "", ""}, {" 371.5", "", ""});
    table.tabOrder = {QStringLiteral("Command1")};
    table.firstFocus = QStringLiteral("Command1");
    return table;
}

// Form5 after a faultless game ended on its first word, Zoé's 7 words first.
Table FaultlessSheetTable() {
    Table table{.clientTwips = {4575, 2235}};
    Control label1 = SheetLabel("Label1", Twips(120, 240, 3375, 375), "Nombre de mots Trouvés :");
    label1.font = Big;
    // Its right edge, 3600 + 975 = 4575, is exactly the client width.
    Control label4 = SheetValue("Label4", Twips(3600, 240, 975, 375), "0", Big);
    label4.align = Qt::AlignLeft;  // wide enough for any count
    table.controls = {
        label1,
        label4,
        SheetLabel("Label16", Twips(1680, 840, 1095, 255), "Records :", Qt::AlignHCenter),
        {.name = QStringLiteral("Command1"),
         .twips = Twips(1800, 1920, 975, 255),
         .caption = QStringLiteral("Menu"),
         .takesFocus = true},
    };
    // A game of 0 words leaves the list as the settings gave it, with the second and third places
    // empty. The score is written as " 7" in the settings but expected here without its space.
    AddRecords(table, 360, 3240, 1200, {"Zoé", "", ""}, {"7", "", ""});
    table.tabOrder = {QStringLiteral("Command1")};
    table.firstFocus = QStringLiteral("Command1");
    return table;
}

// Finds the text of the four kinds of widget that have one. Others, such as scroll bars and the
// list, give a null string, which compares equal to the empty caption in their table entries.
QString Caption(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->text();
    }
    if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
        return frame->title();
    }
    if (auto* box = qobject_cast<QLineEdit*>(widget)) {
        return box->text();
    }
    return {};
}

// Stands in for a missing focus widget, so that a comparison of names reports "(none)" instead of
// following a null pointer.
QString Name(const QWidget* widget) {
    return widget ? widget->objectName() : QStringLiteral("(none)");
}

}  // namespace

// Qt Test runs the private slots as separate tests, with init() before and cleanup() after each of
// them, and once more for each row of a data-driven one. The static helpers above the slots are
// not tests. Their QVERIFY and QCOMPARE macros mark the test as failed but return from the helper
// only, so the test that called it goes on to its next statement.
class WindowTablesTest : public QObject, ScriptedProgram {
    Q_OBJECT

    // The colours given, sounds off, and Zoé's 7 words as the faultless
    // game's first record.
    static void WriteSettings(long long screen, long long textBack, long long text) {
        SettingsLines lines;
        lines.Screen = SettingsNumber(screen);
        lines.TextBack = SettingsNumber(textBack);
        lines.Text = SettingsNumber(text);
        // Four lines: the first two stay empty, the last two are the faultless game's first name
        // and score. The é is written as the single byte E9, not as the two bytes UTF-8 would use.
        lines.Records = {"", "", "Zo\xE9", " 7"};
        WriteSettingsFile(lines);
    }

    // Waits until the window is on screen and then makes it the active one.
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // focus checks depend on this.
    static void Activate(QWidget& window) {
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
    }

    // Activates the game window before every word, since a dialog or another window may have been
    // in front. A game has to be under way.
    void TypeWord(const QString& word) {
        Activate(windows->GameWindow());
        TypeAsPlayer(word);
    }

    // Compares the live controls of a window in one of its views with its
    // table. `client` holds the controls: the window, or its central widget.
    static void CheckAgainstTable(QWidget* client, const Table& table, int view) {
        // Exact, so a window that the platform or a layout makes even one pixel larger fails here.
        QCOMPARE(client->size(), Pixels(table.clientTwips));
        std::set<QString> named;
        for (const Control& control : table.controls) {
            named.insert(control.name);
            const QByteArray where = control.name.toUtf8();
            // Searches the whole tree below the client, so controls inside a frame are found by
            // name as well.
            auto* widget = client->findChild<QWidget*>(control.name);
            // A control hidden in this view may not exist yet. If it does exist, its place, font,
            // colours and focus policy are checked although it cannot be seen; its caption is not.
            if (!widget && !control.shown[view]) {
                continue;  // made the first time it is needed
            }
            QVERIFY2(widget, where);
            QVERIFY2(widget->isVisible() == control.shown[view], where);
            QVERIFY2(widget->isEnabled() == control.enabled, where);
            QCOMPARE(widget->geometry(), Pixels(control.twips));
            if (control.shown[view]) {
                // The geometry is in the parent's coordinates, so it is held against the parent's
                // own rectangle starting at 0,0. For Label2 in the colour window that parent is
                // the frame.
                QVERIFY2(widget->parentWidget()->rect().contains(widget->geometry()),
                         where + " lies partly outside its window");
                // View 1 uses the second caption if there is one, even an empty one: Label1(3)
                // must read "R" in view 0 and nothing in view 1.
                const QString caption = view == 1 && control.captionInSecondView
                                            ? *control.captionInSecondView
                                            : control.caption;
                QCOMPARE(Caption(widget), caption);
            }
            const QFont font = widget->font();
            // QFontInfo tells the face actually used, where the font itself would only repeat the
            // name asked for. A foundry is appended as "Name [Foundry]", so everything from " ["
            // on is cut off.
            const QString family = QFontInfo(font).family();  // with its foundry when several
            QCOMPARE(family.section(QStringLiteral(" ["), 0, 0),
                     QString::fromLatin1(control.font.family));
            QCOMPARE(font.pointSizeF(), control.font.points);
            QVERIFY2(font.bold() == control.font.bold, where);
            QVERIFY2(font.italic() == control.font.italic, where);
            if (control.back.isValid()) {
                // Asks the widget which palette role it paints with, since a control may use
                // another role than the usual one for its background.
                QCOMPARE(widget->palette().color(widget->backgroundRole()), control.back);
            }
            if (control.fore.isValid()) {
                QCOMPARE(widget->palette().color(widget->foregroundRole()), control.fore);
            }
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                QVERIFY2((label->frameShape() == QFrame::Box) == control.border, where);
                if (control.border && control.shown[view]) {  // drawn on all four sides
                    // The frame shape alone does not show that a line is really painted, so the
                    // label is drawn to an image and the middle of each side is sampled. For a
                    // cell of 33 by 33 pixels at scale 1 these are (0, 16), (32, 16), (16, 0) and
                    // (16, 32).
                    const QImage image = label->grab().toImage();
                    const QColor line = label->palette().color(label->foregroundRole());
                    const int x = image.width() / 2;
                    const int y = image.height() / 2;
                    for (QPoint edge : {QPoint(0, y), QPoint(image.width() - 1, y), QPoint(x, 0),
                                        QPoint(x, image.height() - 1)}) {
                        QVERIFY2(image.pixelColor(edge) == line, where + " border");
                    }
                }
                // The horizontal part only. How letters sit vertically is measured in
                // gridLettersSitInTheMiddleOfTheirCells().
                QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, control.align);
            } else {
                // Guards the table itself: a border can be verified on a label only, so asking for
                // one elsewhere is reported and not silently ignored.
                QVERIFY2(!control.border, where);
            }
            QVERIFY2(bool(widget->focusPolicy() & Qt::TabFocus) == control.takesFocus, where);
        }
        // No control the table does not know of.
        for (QWidget* widget : client->findChildren<QWidget*>()) {
            // Widgets without a name, and those whose names begin with "qt_", which Qt gives to
            // its own inner parts such as a scroll area's viewport, are passed over.
            const QString name = widget->objectName();
            if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) {
                QVERIFY2(named.count(name),
                         qPrintable(name + QStringLiteral(" is not in the table")));
            }
        }
        // The focus chain holds the controls that take the focus in the
        // table's order.
        QStringList expected;
        for (const QString& name : table.tabOrder) {
            QVERIFY2(named.count(name), qPrintable(name));
            for (const Control& control : table.controls) {
                // Neither visibility nor the enabled state counts here, because hidden and
                // disabled widgets keep their place in the focus chain. A control that has not
                // been made yet cannot be in it and is left out, in step with the skip above.
                if (control.name == name && control.takesFocus &&
                    client->findChild<QWidget*>(name)) {
                    expected.append(name);
                }
            }
        }
        // The opposite direction of the check above: there, a name in the order needs a control;
        // here, a control that takes the focus needs a place in the order.
        for (const Control& control : table.controls) {
            QVERIFY2(!control.takesFocus ||
                         table.tabOrder.end() !=
                             std::find(table.tabOrder.begin(), table.tabOrder.end(), control.name),
                     qPrintable(control.name + QStringLiteral(" is not in the tab order")));
        }
        // The chain belongs to the top-level window, which need not be the client, as the client
        // can be a central widget. It is circular, so the walk ends when it is back at the window.
        QWidget* window = client->window();
        QStringList chain;
        for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
            if ((w->focusPolicy() & Qt::TabFocus) && named.count(w->objectName())) {
                chain.append(w->objectName());
            }
        }
        // The chain is a ring: it is read from the table's first stop.
        const qsizetype start = expected.isEmpty() ? 0 : chain.indexOf(expected.first());
        QVERIFY(start >= 0);
        std::rotate(chain.begin(), chain.begin() + start, chain.end());
        QCOMPARE(chain, expected);
    }

    // Tab from the control that has the focus when the window opens goes
    // round the usable controls in the table's order and back.
    static void CheckTabbing(QWidget& window, const Table& table, int view) {
        // Narrower than the chain in CheckAgainstTable: disabled controls and those hidden in this
        // view are left out, because Tab skips them.
        QStringList usable;
        for (const QString& name : table.tabOrder) {
            for (const Control& control : table.controls) {
                if (control.name == name && control.takesFocus && control.enabled &&
                    control.shown[view]) {
                    usable.append(name);
                }
            }
        }
        const qsizetype first = usable.indexOf(table.firstFocus);
        QVERIFY(first >= 0);
        // Puts the opening control first and repeats it at the end, so that the round must close.
        // The colour window has seven usable stops, which makes eight names and seven Tab presses.
        std::rotate(usable.begin(), usable.begin() + first, usable.end());
        usable.append(table.firstFocus);
        Activate(window);
        // The first entry is where the focus already is, so this has to run before a test moves
        // it.
        QStringList visited{Name(QApplication::focusWidget())};
        for (qsizetype step = 1; step < usable.size(); ++step) {
            // The focus widget is asked for anew at each step, as a key must go to the control
            // that the previous Tab reached.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(Name(QApplication::focusWidget()));
        }
        QCOMPARE(visited, usable);
    }

private slots:
    void init() {
        // The folder comes first, as the word list and the settings are files. With "ARBRE" as the
        // only word, the word to find is known to the tests.
        folder = std::make_unique<TempFolder>();
        WriteWords({"ARBRE"});
        WriteSettings(0, 0, 0);  // no colours chosen
    }
    void cleanup() {
        // The windows are destroyed before the folder, the reverse of the order in which they were
        // made.
        windows.reset();
        folder.reset();
    }

    void gameWindowInBothGames() {
        Start();
        Main().Command(1)->click();
        Activate(windows->GameWindow());
        CheckAgainstTable(windows->GameWindow().centralWidget(), GameWindowTable(), 0);
        // Leaves the fast game through its menu and then starts the faultless one. The check in
        // view 1 thereby also shows that nothing stays behind from the first game, such as the R
        // of its second hint.
        windows->GameWindow().Mnu_mnu()->trigger();
        Main().Command(2)->click();
        Activate(windows->GameWindow());
        CheckAgainstTable(windows->GameWindow().centralWidget(), GameWindowTable(), 1);
        QCOMPARE(Name(QApplication::focusWidget()), QStringLiteral("Text1(0)"));
    }

    void gameWindowAfterAProposal() {
        Start();
        Main().Command(1)->click();
        // Typed in small letters, while the table expects "AEBXR": the grid must show capitals.
        TypeWord(QStringLiteral("aebxr"));
        CheckAgainstTable(windows->GameWindow().centralWidget(), GameWindowAfterAProposal(), 0);
        windows->GameWindow().Mnu_mnu()->trigger();
        Main().Command(2)->click();
        TypeWord(QStringLiteral("aebxr"));
        CheckAgainstTable(windows->GameWindow().centralWidget(), GameWindowAfterAProposal(), 1);
    }

    void mainWindowInBothViews() {
        Start();
        const Table table = MainWindowTable();
        CheckAgainstTable(Main().centralWidget(), table, 0);
        // Has to come before the switch to the editing view, as the table's first focus, Command1,
        // is hidden there. The editing view gets no Tab round for that reason.
        CheckTabbing(Main(), table, 0);
        Main().Mnu_ajout()->trigger();
        CheckAgainstTable(Main().centralWidget(), table, 1);
    }

    void colourWindowAsItOpens() {
        // The numbers hold red in the lowest byte, then green, then blue: 8388608 is 128 * 65536,
        // so blue 128; 65535 is red 255 and green 255; 255 is red alone. This replaces what init()
        // wrote and must come before Start().
        WriteSettings(8388608, 65535, 255);  // navy, yellow, red
        Start();
        Main().Mnu_couleurs()->trigger();
        Form4& colours = windows->ColourWindow();
        Activate(colours);
        const Table table = ColourWindowTable();
        QCOMPARE(Name(QApplication::focusWidget()), table.firstFocus);
        // The window itself is the client here, unlike the main and game windows, whose controls
        // sit in a central widget.
        CheckAgainstTable(&colours, table, 0);
        CheckTabbing(colours, table, 0);
    }

    void aboutBox() {
        Start();
        Main().Mnu_a_propos()->trigger();
        Form7& about = windows->AboutBox();
        Activate(about);
        CheckAgainstTable(&about, AboutBoxTable(), 0);
        CheckTabbing(about, AboutBoxTable(), 0);
    }

    void fastGameScoreSheet() {
        Start();
        Main().Command(1)->click();
        // Set up before the words are typed, because the box asking for the name opens while the
        // last of them is being handled. The list of records is empty at the start, so this score
        // gets a place and the name is asked for once.
        BoxAnswers boxes;
        boxes.Then(QStringLiteral("Zoé"));
        for (int word = 0; word < 10; ++word) {
            // Moves the scripted clock before each word, so the time does not depend on how fast
            // the test runs.
            now += 5.7;  // 57 s in all: 28.5 points
            TypeWord(QStringLiteral("arbre"));
        }
        QCOMPARE(boxes.Inputs(), 1);
        QCOMPARE(boxes.Unexpected, 0);
        ScoreSheetWindow& sheet = windows->FastSheet();
        Activate(sheet);
        CheckAgainstTable(&sheet, FastSheetTable(), 0);
        CheckTabbing(sheet, FastSheetTable(), 0);
    }

    void faultlessGameScoreSheet() {
        Start();
        Main().Command(2)->click();
        // Five wrong proposals, one for each row of the grid, end the game on its first word with
        // a count of 0.
        for (int attempt = 0; attempt < 5; ++attempt) {
            TypeWord(QStringLiteral("xxxxx"));
        }
        ScoreSheetWindow& sheet = windows->FaultlessSheet();
        Activate(sheet);
        CheckAgainstTable(&sheet, FaultlessSheetTable(), 0);
        CheckTabbing(sheet, FaultlessSheetTable(), 0);
    }

    // The box of the title picture takes the picture's size, whatever it is.
    // At a whole scale factor every pixel of the title picture shows as a
    // square of screen pixels of its one colour, not smoothed into the next.
    void titlePictureStaysSharpAtWholeScales() {
        Start();
        QLabel* box = Main().Picture1();
        // At a ratio of 1 there is nothing to enlarge, and at a fractional one the squares cannot
        // all be the same size, so the test applies to neither.
        const qreal ratio = box->devicePixelRatioF();
        if (ratio < 2 || ratio != std::floor(ratio)) {
            QSKIP("only at a whole scale factor of 2 or more");
        }
        const int side = int(ratio);
        const QImage shown = box->grab().toImage();
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                // Compares each screen pixel with the top left one of its square: with a side of
                // 2, pixel (5, 3) is held against (4, 2).
                if (shown.pixel(x, y) != shown.pixel(x - x % side, y - y % side)) {
                    QFAIL(qPrintable(QStringLiteral("screen pixel %1,%2 smoothed").arg(x).arg(y)));
                }
            }
        }
    }

    void picture1TakesThePicturesSize_data() {
        // The design gives the box 3495 by 630 twips, 233 by 42 pixels; one row is below that in
        // both directions and the other above it.
        QTest::addColumn<QSize>("size");
        QTest::newRow("smaller") << QSize(120, 30);
        QTest::newRow("larger") << QSize(300, 60);
    }
    void picture1TakesThePicturesSize() {
        QFETCH(QSize, size);
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(QColor(128, 0, 128));
        // Written before Start() so that the file is there when the program starts. The format is
        // named outright because Qt cannot tell it from this extension.
        QVERIFY(picture.save(QStringLiteral("quintelle.ima"), "PNG"));
        Start();
        QLabel* box = Main().Picture1();
        // Only the size follows the picture; the top left corner stays where the design has it, at
        // 96, 8.
        QCOMPARE(box->geometry(), QRect(Pixels(QPoint(1440, 120)), size));
        // The far corner has the fill colour only if the picture reaches the whole box, neither
        // cut nor surrounded by a margin.
        QCOMPARE(box->grab().toImage().pixelColor(size.width() - 1, size.height() - 1),
                 QColor(128, 0, 128));
    }

    // A capital letter has as much room above it as below it in its cell.
    void gridLettersSitInTheMiddleOfTheirCells() {
        Start();
        Main().Command(1)->click();
        Activate(windows->GameWindow());
        for (int column : {0, 3}) {  // the hints A and R
            QLabel* cell = windows->GameWindow().Cell(1, column);
            // A blank cell would have no dark pixels to measure, so a missing hint is reported
            // here first.
            QVERIFY(!cell->text().isEmpty());
            const QImage image = cell->grab().toImage();
            int first = -1;
            int last = -1;
            const int frame = cell->frameWidth();
            for (int y = frame; y < image.height() - frame; ++y) {
                // Leaves out the frame, and one more column on either side, so that the dark
                // border is not taken for part of the letter.
                for (int x = frame + 1; x < image.width() - frame - 1; ++x) {
                    if (image.pixelColor(x, y).lightness() < 128) {
                        // The first dark row is kept once found, while the last is overwritten
                        // until the scan ends, which gives the top and bottom of the letter.
                        first = first < 0 ? y : first;
                        last = y;
                    }
                }
            }
            QVERIFY(first >= 0);
            const int above = first - frame;
            const int below = image.height() - frame - 1 - last;
            // One pixel of difference is allowed, since an odd number of free rows cannot be
            // halved. In an image 33 high with a frame of 1, a letter on rows 8 to 23 has 7 rows
            // above and 33 - 1 - 1 - 23 = 8 below, and passes.
            QVERIFY2(std::abs(above - below) <= 1,
                     qPrintable(QStringLiteral("%1 px above, %2 below").arg(above).arg(below)));
        }
    }
};

// Supplies main() with the application object the widgets need. The include after it is required
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(WindowTablesTest)
#include "WindowTablesTest.moc"
