#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

#include "platform/QtPlatform.h"
#include "program/Program.h"
#include "windows/AccessKeyClick.h"
#include "windows/DestroyedWindows.h"
#include "windows/EnterPressesButton.h"
#include "windows/LateAltPress.h"
#include "windows/WindowsSync.h"

class Form1;
class Form3;
class Form4;
class Form7;
class HelpWindow;
class QWidget;
class ScoreSheetWindow;

// The program object: owns the platform, the program's state and rules, and
// one window of each kind for the whole run.
class ProgramWindows : public WindowsSync {
public:
    ProgramWindows();
    ~ProgramWindows() override;

    // The main window's load step, then the main window.
    void Start();
    void SyncAll() override;

    // Another start of the game for the same folder: the windows come forward.
    void BringForward();

    Program& State() { return *program; }
    QtPlatform& PlatformServices() { return platform; }
    Form3& MainWindow() { return *form3; }
    Form1& GameWindow();
    ScoreSheetWindow& FastSheet();
    ScoreSheetWindow& FaultlessSheet();
    Form4& ColourWindow();
    Form7& AboutBox();
    HelpWindow& Help();

private:
    QWidget* FrontWindow() const;
    void ShowHelp(const std::string& fileName);

    QtPlatform platform;
    EnterPressesButton enterPressesButton;
    AccessKeyClick accessKeyClick;
    LateAltPress lateAltPress;
    DestroyedWindows destroyedWindows;
    std::unique_ptr<Program> program;
    std::unique_ptr<Form1> form1;
    std::unique_ptr<Form3> form3;
    std::unique_ptr<ScoreSheetWindow> form2;
    std::unique_ptr<ScoreSheetWindow> form5;
    std::unique_ptr<Form4> form4;
    std::unique_ptr<Form7> form7;
    std::unique_ptr<HelpWindow> help;
    QPointer<QWidget> lastUsed;  // the window the player was in last
    bool syncing = false;
};
