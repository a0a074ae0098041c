#include "windows/ProgramWindows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>

#include "windows/Form1.h"
#include "windows/Form3.h"
#include "windows/Form4.h"
#include "windows/Form7.h"
#include "windows/HelpWindow.h"
#include "windows/ScoreSheetWindow.h"

namespace {

// Draws a window that was just shown as soon as the window system puts it on
// screen, handling no input meanwhile.
void PaintOnceShown(QWidget& window) {
    if (!window.isVisible()) {
        return;
    }
    constexpr int LongestWaitMs = 1000;
    QElapsedTimer waited;
    waited.start();
    QTimer wakeUp;  // ends each wait below, so that the deadline is kept
    wakeUp.start(10);
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) &&
           waited.elapsed() < LongestWaitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::WaitForMoreEvents);
    }
    window.repaint();
}

}  // namespace

ProgramWindows::ProgramWindows()
    : platform([this] { SyncAll(); }), program(std::make_unique<Program>(platform)) {
    // The other windows are built by Start, once the main window is on screen.
    form3 = std::make_unique<Form3>(*program, *this);
    platform.SetOwner([this]() -> QWidget* {
        for (QWidget* window : {static_cast<QWidget*>(form4.get()),
                                static_cast<QWidget*>(form1.get()),
                                static_cast<QWidget*>(form2.get()),
                                static_cast<QWidget*>(form5.get()),
                                static_cast<QWidget*>(form3.get())}) {
            if (window != nullptr && window->isVisible()) {
                return window;
            }
        }
        return nullptr;
    });
    platform.SetHelp([this](const std::string& fileName) { ShowHelp(fileName); });
}

ProgramWindows::~ProgramWindows() = default;

void ProgramWindows::Start() {
    program->Start();
    SyncAll();
    // The main window shows first: building the others takes longer than
    // drawing it.
    PaintOnceShown(*form3);
    Program& p = *program;
    form1 = std::make_unique<Form1>(p.Game, p.GameWindowRules, *this);
    form2 = std::make_unique<ScoreSheetWindow>(
        GameMode::Fast, p.FastSheet, p.FastSheetWindow,
        [&p] { p.LeaveScoreSheet(GameMode::Fast); }, *this);
    form5 = std::make_unique<ScoreSheetWindow>(
        GameMode::Faultless, p.FaultlessSheet, p.FaultlessSheetWindow,
        [&p] { p.LeaveScoreSheet(GameMode::Faultless); }, *this);
    form4 = std::make_unique<Form4>(p, *this);
    form7 = std::make_unique<Form7>(p.About, [&p] { p.CloseAbout(); }, *this);
    help = std::make_unique<HelpWindow>();
    built = true;
    SyncAll();
}

void ProgramWindows::ShowHelp(const std::string& fileName) {
    if (!help->ShowContents(fileName, form3.get())) {
        platform.MessageBox("Impossible d'ouvrir le fichier d'aide '" + fileName + "' !",
                            MessageStyle::Exclamation, "Erreur !");
    }
}

void ProgramWindows::SyncAll() {
    if (syncing || !form3) {
        return;
    }
    syncing = true;
    // Windows that go first hide, then the ones that come show, so that the
    // program always has a window on screen.
    form3->Sync();
    if (!built) {
        syncing = false;
        return;
    }
    form1->Sync();
    form2->Sync();
    form5->Sync();
    form4->Sync();
    form7->Sync();
    if (program->Ended()) {
        help->hide();
    }
    syncing = false;
}
