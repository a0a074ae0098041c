#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <string>
#include <string_view>

#include "settings/Colour.h"

class QLabel;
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

// The fonts the windows were designed with, by name and size in points.
QFont DesignFont(const char* family, double points, bool bold = true, bool italic = false);
QFont DefaultLabelFont();  // the system default font of the labels
void InstallFontSubstitutes();

// Sets a label's background and text colours.
void Paint(QLabel& label, Colour back, Colour fore);

// The window centred on the screen.
void Centre(QWidget& window);

// Raises a window that is on screen and gives it the keyboard.
void BringForward(QWidget& window);

// Shows a window and gives it the keyboard, once it is on screen.
void ShowActive(QWidget& window);

// The program's icon for every window.
void SetProgramIcon(QWidget& window);
