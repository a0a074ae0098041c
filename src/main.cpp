#include <QApplication>

#include "base/ProcessSignals.h"
#include "platform/ScaleFactor.h"
#include "platform/SingleCopy.h"
#include "platform/Utf8Locale.h"
#include "windows/GameStart.h"
#include "windows/ProgramWindows.h"

int main(int argc, char* argv[]) {
    FailWritesPastSizeLimit();
    FailWritesToClosedPipes();
    IgnoreUnusableScaleFactor();
    // --help, --version, a refused option or no display end the program here.
    GameStart start(argc, argv);
    if (start.Ended()) {
        return start.Status();
    }
    UseUtf8CharacterType();
    QApplication::setApplicationName(QStringLiteral("Quintelle"));
    // The program ends by its own commands, not when its windows hide.
    QApplication::setQuitOnLastWindowClosed(false);
    // A second start for the same game folder only brings the first forward.
    SingleCopy copy;
    switch (copy.ClaimFolder(".")) {
        case SingleCopy::Claim::RunningCopy:
            return 0;
        case SingleCopy::Claim::NotAnswering:
            return SingleCopy::ReportNotAnswering();
        default:
            break;
    }
    ProgramWindows windows;
    copy.SetBringForward([&windows] { windows.BringForward(); });
    windows.Start();
    if (windows.State().Ended()) {
        return 0;
    }
    return QApplication::exec();
}
