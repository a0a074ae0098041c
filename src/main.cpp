#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "windows/ProgramWindows.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quintelle"));
    // The program ends by its own commands, not when its windows hide.
    QApplication::setQuitOnLastWindowClosed(false);
    QTranslator qtFrench;
    if (qtFrench.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtFrench);
    }
    ProgramWindows windows;
    windows.Start();
    if (windows.State().Ended()) {
        return 0;
    }
    return QApplication::exec();
}
