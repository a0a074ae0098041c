// Saves the title picture of the game folder, the program's built-in one, as
// a PNG file:
//   make_title_picture OUTPUT
// The output keeps the name the game looks for ("quintelle.ima"); the game
// reads the picture by its content.

#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <iostream>

#include "windows/TitlePicture.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_title_picture OUTPUT\n";
        return 2;
    }
    // Fonts need a GUI application, but no display: draw offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QString output = QString::fromLocal8Bit(argv[1]);
    if (!DrawTitlePicture().save(output, "PNG")) {
        std::cerr << argv[1] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
