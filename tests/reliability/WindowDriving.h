#pragma once

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "windows/Form1.h"
#include "windows/LetterBox.h"
#include "windows/ProgramWindows.h"
#include "windows/WindowTestSupport.h"

// "&Quitter" ends the application's event loops for good (the next modal
// dialog or pause would return at once); a short run of the application's
// own loop clears that, so that the next test starts as a fresh program does.
inline void ClearProgramEnd() {
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}
