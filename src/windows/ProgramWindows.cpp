#include "windows/ProgramWindows.h"

#include <QApplication>

#include <array>

#include "platform/QtFrench.h"
#include "windows/FirstPaint.h"
#include "windows/Form1.h"
#include "windows/Form3.h"
#include "windows/Form4.h"
#include "windows/Form7.h"
#include "windows/HelpWindow.h"
#include "windows/ProgramStyle.h"
#include "windows/ScoreSheetWindow.h"
#include "windows/UnmappedWindows.h"
#include "windows/WindowAccessibility.h"
#include "windows/WindowLook.h"

ProgramWindows::ProgramWindows()
    : platform([this] { SyncAll(); }), program(std::make_unique<Program>(platform)) {
    QApplication::instance()->installEventFilter(&enterPressesButton);
    QApplication::instance()->installEventFilter(&accessKeyClick);
    QApplication::instance()->installEventFilter(&lateAltPress);
    QApplication::instance()->installNativeEventFilter(&destroyedWindows);
    InstallWindowAccessibility();
    UseProgramStyle();
    UseProgramFonts();
    KeepWindowsOnScreens();
    form3 = std::make_unique<Form3>(program->Main(), program->Editor(), *program, *this);
    platform.SetOwner([this] { return FrontWindow(); });
    QObject::connect(qApp, &QApplication::focusChanged, &enterPressesButton,
                     [this](QWidget*, QWidget* now) {
                         if (now != nullptr && now->window()->windowType() == Qt::Window) {
                             lastUsed = now->window();
                         }
                     });
    platform.SetHelp([this](const std::string& fileName) { ShowHelp(fileName); });
}

ProgramWindows::~ProgramWindows() = default;

// The window in use: the one the player is in, else the front one in the
// game's order, else the one the player was in last (the game window hides
// itself before its score sheet asks for a record's name), else the main
// window. It owns the message boxes, which show over it.
QWidget* ProgramWindows::FrontWindow() const {
    const std::array<QWidget*, 5> windows = {form4.get(), form1.get(), form2.get(), form5.get(),
                                             form3.get()};
    QWidget* active = QApplication::activeWindow();
    for (QWidget* window : windows) {
        if (window != nullptr && window == active && window->isVisible()) {
            return window;
        }
    }
    for (QWidget* window : windows) {
        if (window != nullptr && window->isVisible()) {
            return window;
        }
    }
    for (QWidget* window : windows) {
        if (window != nullptr && window == lastUsed) {
            return window;
        }
    }
    return form3.get();
}

// Every shown window comes up, out of the task bar or back on screen, and
// the one in use, or an open message box, takes the keyboard.
void ProgramWindows::BringForward() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            MapAgainIfShown(*window);
            window->raise();
        }
    }
    QWidget* front = QApplication::activeModalWidget();
    if (front == nullptr) {
        front = FrontWindow();
    }
    if (front != nullptr) {
        front->raise();
        front->activateWindow();
    }
}

void ProgramWindows::Start() {
    program->Start();
    SyncAll();
    // The icon waits until the main window has been drawn: it only decorates.
    AfterFirstPaint(*form3, [] { SetProgramIcon(); });
}

// The windows other than the main one are built the first time they are
// needed, so that the program starts as fast and as small as it can; Qt's
// texts in their boxes' menus come in French.
Form1& ProgramWindows::GameWindow() {
    if (!form1) {
        UseQtInFrench();
        form1 = std::make_unique<Form1>(program->Game(), program->GameRules(), *this);
    }
    return *form1;
}

ScoreSheetWindow& ProgramWindows::FastSheet() {
    if (!form2) {
        Program& p = *program;
        UseQtInFrench();
        form2 = std::make_unique<ScoreSheetWindow>(
            GameMode::Fast, p.FastSheet(), p.FastSheetWindow(),
            [&p] { p.LeaveScoreSheet(GameMode::Fast); }, *this);
    }
    return *form2;
}

ScoreSheetWindow& ProgramWindows::FaultlessSheet() {
    if (!form5) {
        Program& p = *program;
        UseQtInFrench();
        form5 = std::make_unique<ScoreSheetWindow>(
            GameMode::Faultless, p.FaultlessSheet(), p.FaultlessSheetWindow(),
            [&p] { p.LeaveScoreSheet(GameMode::Faultless); }, *this);
    }
    return *form5;
}

Form4& ProgramWindows::ColourWindow() {
    if (!form4) {
        Program& p = *program;
        UseQtInFrench();
        form4 = std::make_unique<Form4>(
            p.Colours(), p.ColourRules(), [&p] { p.ConfirmColours(); }, [&p] { p.SaveColours(); },
            *this);
    }
    return *form4;
}

Form7& ProgramWindows::AboutBox() {
    if (!form7) {
        Program& p = *program;
        UseQtInFrench();
        form7 = std::make_unique<Form7>(
            p.About(), [&p] { p.CloseAbout(); }, *this);
    }
    return *form7;
}

HelpWindow& ProgramWindows::Help() {
    if (!help) {
        UseQtInFrench();
        help = std::make_unique<HelpWindow>();
    }
    return *help;
}

void ProgramWindows::ShowHelp(const std::string& fileName) {
    if (!Help().ShowContents(fileName, form3.get())) {
        platform.MessageBox("Impossible d'ouvrir le fichier d'aide '" + fileName + "' !",
                            MessageStyle::Exclamation, "Erreur !");
    }
}

void ProgramWindows::SyncAll() {
    if (syncing) {
        return;
    }
    syncing = true;
    const Program& p = *program;
    form3->Sync();
    // A window that was never built has nothing to show until its state
    // asks for it.
    if (form1 || p.Game().Visible) {
        GameWindow().Sync();
    }
    if (form2 || p.FastSheetWindow().Visible) {
        FastSheet().Sync();
    }
    if (form5 || p.FaultlessSheetWindow().Visible) {
        FaultlessSheet().Sync();
    }
    if (form4 || p.Colours().Visible) {
        ColourWindow().Sync();
    }
    if (form7 || p.About().Visible) {
        AboutBox().Sync();
    }
    if (help && p.Ended()) {
        help->hide();
    }
    syncing = false;
}
