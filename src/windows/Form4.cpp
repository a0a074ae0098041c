/*
 * Lets the player pick colours by swatch, by text box or by scroll bar, and shows the choice in a
 * framed preview. The constructor makes the controls and fixes their tab order; from then on what
 * the player does goes through Forward to the rules or to a callback, and Sync writes the
 * resulting state back into the controls. Those writes must not count as the player's input, so
 * Sync blocks signals or relies on ones that only a click emits.
 */
#include "windows/Form4.h"

#include <algorithm>
#include <utility>

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "windows/ClickLabel.h"
#include "windows/ColourNames.h"
#include "windows/ScreenReaderNotice.h"
#include "windows/WindowLook.h"
#include "windows/WindowsSync.h"

namespace {

// The position in this table is the radio button's index: a click on option[i] selects Targets[i],
// and Sync checks the button whose entry equals the state's target. A reordering here needs the
// same one in the captions of BuildTargets.
constexpr ColourTarget Targets[] = {ColourTarget::Screen, ColourTarget::TextBack,
                                    ColourTarget::Text};

}  // namespace

// The state, the rules and the sync are held by reference and must outlive the window. The two
// callbacks must hold something callable, since calling an empty std::function throws
// std::bad_function_call.
Form4::Form4(const ColourChoiceState& state, ColourChoice& rules, std::function<void()> ok,
             std::function<void()> save, WindowsSync& sync)
    : QWidget(nullptr, FixedWindowFlags(MinimizeButton::Hidden)),
      state(state),
      rules(rules),
      ok(std::move(ok)),
      save(std::move(save)),
      sync(sync) {
    setWindowTitle(QStringLiteral("Choix des Couleurs"));
    KeepDesignedSize(*this, TwipsSize(6225, 2490));
    setFont(DefaultFont());
    setObjectName(QStringLiteral("Form4"));
    setPalette(ClassicPalette(White));
    KeepBackground(*this, White);
    // The tab order below works on the finished controls, so all four builders come before it.
    BuildSwatches();
    BuildTargets();
    BuildMixer();
    BuildButtons();
    notice = new ScreenReaderNotice(this);
    // The targets, the mixer and the buttons in their order; then, so that
    // the window needs no mouse, the swatch grid as one stop (the arrow keys
    // move inside it) and "Définir..".
    QWidget* const order[] = {option[1], option[2], scroll[0],  scroll[1],  scroll[2],  text[0],
                              text[1],   text[2],   command[0], command[1], command[2], command[3]};
    QWidget* previous = option[0];
    for (QWidget* next : order) {
        setTabOrder(previous, next);
        previous = next;
    }
    // Every swatch is linked into the chain although just one accepts Tab at a time. Tab skips the
    // others, so the stop can move to another swatch without the chain being rebuilt.
    for (ClickLabel* swatch : label1) {
        setTabOrder(previous, swatch);
        previous = swatch;
    }
    setTabOrder(previous, label3);
    PassOnLook(*this, PassedOn::FontAndColours);
}

QWidget* Form4::Label2() const {
    return label2;
}

// The grid is one tab stop: the swatch that has it passes it on with the
// focus, four to a row.
void Form4::MoveInSwatches(int from, Qt::Key key) {
    // The index splits into column and row: from swatch 5 (column 1, row 1), Right gives column 2
    // and 1 * 4 + 2 = 6, while Up gives row 0 and swatch 1. The clamps stop a move at the edge
    // instead of wrapping it to the next row.
    constexpr int Columns = 4;
    int column = from % Columns;
    int row = from / Columns;
    switch (key) {
        case Qt::Key_Left:
            column = std::max(column - 1, 0);
            break;
        case Qt::Key_Right:
            column = std::min(column + 1, Columns - 1);
            break;
        case Qt::Key_Up:
            row = std::max(row - 1, 0);
            break;
        // Any key other than Left, Right and Up counts as Down.
        default:
            row = std::min(row + 1, SwatchCount / Columns - 1);
            break;
    }
    const int to = row * Columns + column;
    // At an edge the target is the swatch itself. Going on would end by setting its policy to
    // NoFocus, and Tab could no longer reach the grid.
    if (to == from) {
        return;
    }
    // The new swatch becomes the tab stop before the old one gives it up, so the grid is never
    // without one. Tab later comes back to the swatch the arrows reached last.
    label1[to]->setFocusPolicy(Qt::TabFocus);
    label1[to]->setFocus(Qt::OtherFocusReason);
    label1[from]->setFocusPolicy(Qt::NoFocus);
}

void Form4::BuildSwatches() {
    for (int i = 0; i < SwatchCount; ++i) {
        auto* swatch = new ClickLabel(this);
        swatch->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        // Four to a row: swatch 5 lies at 360 + 240 = 600 both ways. The step of 240 is less than
        // the size of 255, so neighbours overlap by 15 twips.
        swatch->setGeometry(Twips(360 + 240 * (i % 4), 360 + 240 * (i / 4), 255, 255));
        Paint(*swatch, SwatchColours[i], Black);
        swatch->setAccessibleName(ColourName(SwatchColours[i]));
        // The first swatch starts as the grid's tab stop; MoveInSwatches hands that role on.
        swatch->setFocusPolicy(i == 0 ? Qt::TabFocus : Qt::NoFocus);
        swatch->Clicked = [this, i] { Forward([this, i] { rules.SwatchClicked(i); }); };
        swatch->Arrow = [this, i](Qt::Key key) { MoveInSwatches(i, key); };
        label1[i] = swatch;
    }
    label3 = new ClickLabel(QStringLiteral("Définir.."), this);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setGeometry(Twips(360, 1320, 975, 255));
    label3->setFrameStyle(QFrame::Box | QFrame::Plain);
    label3->setAlignment(Qt::AlignCenter);
    Paint(*label3, White, Black);  // its border drawn whatever a style sheet says of frames
    label3->setAccessibleName(QStringLiteral("Définir une couleur"));
    label3->Clicked = [this] { Forward([this] { rules.DefineClicked(); }); };
}

void Form4::BuildTargets() {
    const char* captions[] = {"Ecran de jeu", "Fond du texte", "Texte"};
    const int tops[] = {360, 720, 1080};
    const int widths[] = {1815, 1815, 1695};
    targets = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        option[i] = new QRadioButton(QString::fromUtf8(captions[i]), this);
        option[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        option[i]->setGeometry(Twips(1560, tops[i], widths[i], 255));
        targets->addButton(option[i], i);
        // The clicked signal is not emitted by setChecked, so the checks Sync sets do not come
        // back to the rules as a choice.
        connect(option[i], &QRadioButton::clicked, this,
                [this, i] { Forward([this, i] { rules.TargetSelected(Targets[i]); }); });
    }
    frame1 = new QGroupBox(QStringLiteral("Ecran de Jeu"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setGeometry(Twips(3600, 120, 2415, 1335));
    // A child of the frame, so its position below counts from the frame's corner and not the
    // window's.
    label2 = new ClickLabel(QStringLiteral("Texte"), frame1);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setFocusPolicy(Qt::NoFocus);
    label2->setGeometry(Twips(240, 480, 1095, 375));
    label2->setFrameStyle(QFrame::Box | QFrame::Plain);
    label2->setAlignment(Qt::AlignCenter);
}

// The index k ties a row together: its letter, its text box, its scroll bar, and the entries of
// state.Text and state.HScroll, in the order red, green, blue.
void Form4::BuildMixer() {
    const char* names[] = {"R", "G", "B"};
    const char* spoken[] = {"Rouge", "Vert", "Bleu"};
    const Colour colours[] = {Red, Green, RGB(0, 0, 255)};
    for (int k = 0; k < 3; ++k) {
        // The rows lie 240 twips apart, at 1680, 1920 and 2160.
        const int top = 1680 + 240 * k;
        auto* name = new ColourLabel(QString::fromLatin1(names[k]), this);
        name->setObjectName(QStringLiteral("Label%1").arg(4 + k));
        name->setGeometry(Twips(120, top, 255, 255));
        name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Paint(*name, White, colours[k]);

        text[k] = new QLineEdit(QStringLiteral("255"), this);
        text[k]->setObjectName(QStringLiteral("Text%1").arg(k + 1));
        text[k]->setGeometry(Twips(480, top, 495, 285));
        KeepRoomForText(*text[k], QStringLiteral("255"));
        text[k]->setAccessibleName(QString::fromLatin1(spoken[k]) + QStringLiteral(" (0 à 255)"));
        // Every change counts, the player's keys and what an assistive tool
        // writes through the box's accessible interface alike; the window's
        // own writes are made with the box's signals blocked.
        connect(text[k], &QLineEdit::textChanged, this, [this, k](const QString& value) {
            Forward([this, k, value] { rules.TextChanged(k, value.toStdString()); });
        });

        scroll[k] = new QScrollBar(Qt::Horizontal, this);
        scroll[k]->setObjectName(QStringLiteral("HScroll%1").arg(k + 1));
        scroll[k]->setFocusPolicy(Qt::StrongFocus);
        scroll[k]->setInvertedControls(false);  // the Left key lowers the value, Right raises it
        scroll[k]->setGeometry(Twips(960, top, 2175, 255));
        scroll[k]->setAccessibleName(QString::fromLatin1(spoken[k]));
        scroll[k]->setRange(ComponentMin, ComponentMax);
        scroll[k]->setSingleStep(ScrollArrowStep);
        scroll[k]->setPageStep(ScrollPageStep);
        // Set before the signal is connected, so that building the window reports no change to the
        // rules.
        scroll[k]->setValue(ComponentMax);
        connect(scroll[k], &QScrollBar::valueChanged, this, [this, k](int value) {
            Forward([this, k, value] { rules.ScrollChanged(k, value); });
        });
    }
}

void Form4::BuildButtons() {
    const char* captions[] = {"&OK", "&Annuler", "&Default", "&Sauver"};
    const QRect places[] = {Twips(3720, 1680, 1095, 375), Twips(4800, 1680, 1095, 375),
                            Twips(3720, 2040, 1095, 375), Twips(4800, 2040, 1095, 375)};
    for (int i = 0; i < 4; ++i) {
        command[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        command[i]->setObjectName(QStringLiteral("Command%1").arg(i + 1));
        command[i]->setGeometry(places[i]);
        command[i]->setAutoDefault(false);
    }
    // OK and Sauver run the callbacks given to the constructor; the other two buttons call the
    // rules directly.
    connect(command[0], &QPushButton::clicked, this, [this] { Forward(ok); });
    connect(command[1], &QPushButton::clicked, this,
            [this] { Forward([this] { rules.Cancel(); }); });
    connect(command[2], &QPushButton::clicked, this,
            [this] { Forward([this] { rules.Default(); }); });
    connect(command[3], &QPushButton::clicked, this, [this] { Forward(save); });
}

// The action comes first because the sync shows what it left in the state. The sync is asked of
// WindowsSync and not of this window alone, as a colour choice can concern other windows too.
void Form4::Forward(const std::function<void()>& action) {
    action();
    sync.SyncAll();
}

// The event is refused so that Qt does not hide the window by itself: closing counts as a cancel,
// and the window follows state.Visible in the next Sync.
void Form4::closeEvent(QCloseEvent* event) {
    event->ignore();
    Forward([this] { rules.Cancel(); });
}

void Form4::Sync() {
    KeepBackground(*frame1, state.Frame1Back);
    Paint(*label2, state.Label2Back, state.Label2Fore);
    const bool mixer = state.ComponentsEnabled();
    for (int k = 0; k < 3; ++k) {
        const QString value = QString::fromStdString(state.Text[k]);
        // The text is written only when it differs, since setText moves the caret to the end and
        // would disturb the player's typing.
        if (text[k]->text() != value) {
            // Unblocked, setText would emit textChanged, which calls the rules and starts another
            // sync from inside this one. The scroll bar below is guarded for the same reason.
            QSignalBlocker blocker(text[k]);
            text[k]->setText(value);
        }
        text[k]->setEnabled(mixer);
        if (scroll[k]->value() != state.HScroll[k]) {
            QSignalBlocker blocker(scroll[k]);
            scroll[k]->setValue(state.HScroll[k]);
        }
        scroll[k]->setEnabled(mixer);
    }
    // No target is selected until the player picks one.
    targets->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked by itself, so exclusivity is
    // off during this loop and back on after it.
    for (int i = 0; i < 3; ++i) {
        option[i]->setChecked(state.Target == Targets[i]);
    }
    targets->setExclusive(true);

    // Comes after the controls are filled, so that a window being opened already holds the current
    // colours.
    const bool opened = FollowVisibility(*this, state.Visible, state.Openings, shown);
    if (opened) {
        option[0]->setFocus(Qt::OtherFocusReason);  // the first control that takes the focus
    }
    FollowRaiseRequests(*this, state.Visible, state.RaiseRequests, shownRaise);
    TellPreview(opened);
}

// The preview in words, for screen readers: in the names of its two
// controls, and as a notification each time it changes while the window is
// open, since the control that changed it is not the preview.
void Form4::TellPreview(bool opened) {
    // The notice speaks only of changes made while the window is open.
    const QString screen = ColourName(state.Frame1Back);
    const QString text =
        QStringLiteral("%1 sur %2").arg(ColourName(state.Label2Fore), ColourName(state.Label2Back));
    const auto name = [](QWidget& control, const QString& wanted) {
        if (control.accessibleName() != wanted) {
            control.setAccessibleName(wanted);
        }
    };
    name(*frame1, QStringLiteral("Aperçu : écran de jeu ") + screen);
    name(*label2, QStringLiteral("Aperçu : texte ") + text);
    const QString preview = QStringLiteral("Aperçu : écran de jeu %1, texte %2").arg(screen, text);
    // On opening, or while hidden, an old message is withdrawn and nothing is announced. The check
    // for an empty name avoids telling an empty notice again at each sync.
    if (opened || !state.Visible) {
        if (!notice->accessibleName().isEmpty()) {
            notice->Tell(QString());
        }
    } else if (preview != previewTold) {
        notice->Tell(preview);
    }
    // Recorded in the silent cases too, so the first sync after an opening does not announce
    // colours that have not changed since.
    previewTold = preview;
}
