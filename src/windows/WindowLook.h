#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Colour.h"
#include "windows/ShownWindow.h"

class QLabel;
class QLineEdit;
class QWidget;

// Window geometry is laid out in twips: 15 to a device-independent pixel.
constexpr int TwipsPerPixel = 15;
inline QRect Twips(int left, int top, int width, int height) {
    return {left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel,
            height / TwipsPerPixel};
}
inline QSize TwipsSize(int width, int height) {
    return {width / TwipsPerPixel, height / TwipsPerPixel};
}

// The colour a game colour value shows: an RGB value, or a system colour
// taken from the platform's palette. Anything else becomes its RGB bytes.
QColor ToQColor(Colour colour);

// A Windows-1252 text of the game's state, for the screen.
QString FromCp1252(std::string_view text);

// The fonts the windows were designed with, by name and size in points, as
// their stand-ins installed here.
QFont DesignFont(const char* family, double points, bool bold = true, bool italic = false);
// The default font of every control that has none of its own, labels and
// dialogs alike: MS Sans Serif 8.25 pt bold.
QFont DefaultFont();
// The font of menus and message boxes; once, before the first window.
void UseProgramFonts();

// Sets a label's background and text colours.
void Paint(QLabel& label, Colour back, Colour fore);

// Gives a window or a frame (one with an object name) the background colour
// that the game fixes for it, which no application style sheet changes: its
// palette does it where no style sheet is set; under one, the widget takes a
// style sheet of its own for its background and its own black text (a
// frame's caption), which wins over the application's.
void KeepBackground(QWidget& widget, Colour colour);

// Lets a text box as small as the design's show `widest` whole: some styles
// (Adwaita) pad a box's frame so much that three digits no longer fit
// inside, and the text scrolls out of sight. The text then runs over the
// padding; under a style that leaves room, nothing changes.
void KeepRoomForText(QLineEdit& box, const QString& widest);

// What a window's controls take from it.
enum class PassedOn { Font, FontAndColours };

// Gives each control inside `window` that has no font (or palette) of its
// own the one of the widget that holds it, as its own. Controls made under
// an application style sheet (-stylesheet, or one that a platform theme
// such as qt6ct sets once the program runs) inherit nothing from their
// window: they would take the desktop's font, too big for the room the game
// gives them, and its text colour, over the game's own background. Once
// the window's controls are made.
void PassOnLook(QWidget& window, PassedOn what);

// The colours of the game's own windows, whatever the desktop's: black text
// on white boxes and grey buttons, around a window of the given background.
// The system colours that the settings may hold are taken from it too.
QPalette ClassicPalette(Colour window);

// The window centred on the screen, frame included.
void Centre(QWidget& window);

// The frame the window manager puts around a window: its own once it is on
// screen, until then the one it put around the last window it framed.
QMargins ExpectedFrame(const QWidget& window);

// Raises a window that is on screen and gives it the keyboard.
void BringForward(QWidget& window);

// Shows a window and gives it the keyboard, once it is on screen.
void ShowActive(QWidget& window);

// Shows or hides a window as its state says; a window opened afresh (a new
// `opening` number) centres itself first. Returns whether it was just shown.
bool FollowVisibility(QWidget& window, bool visible, std::uint32_t opening, ShownWindow& shown);

// From now on, the game's windows left off the screens by a change of them
// come back on; once, at start.
void KeepWindowsOnScreens();

// Brings a shown window forward once for each new request.
void FollowRaiseRequests(QWidget& window, bool visible, std::uint32_t requests,
                         std::uint32_t& shownRequests);

// Whether the game's windows take any size they are given beyond their
// designed one. A Wayland compositor may ask any window to fill the screen
// (the title bar Qt draws there always offers to maximise) and ends a
// client whose window keeps another size: there a window grows, its
// controls where they are and the rest of it its background. Elsewhere the
// windows keep their designed size.
bool WindowsMayGrow();

// A window of its designed size, as fixed as the platform allows.
void KeepDesignedSize(QWidget& window, QSize size);

// The title bar of the game's fixed-size windows, with or without the
// minimize button.
enum class MinimizeButton { Shown, Hidden };
Qt::WindowFlags FixedWindowFlags(MinimizeButton minimize);

// The program's icon, for every window.
void SetProgramIcon();
