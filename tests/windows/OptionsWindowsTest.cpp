/*
 * Starts the program before each test from a temporary folder with two words and quiet settings,
 * opens its secondary windows from the menus and works them by mouse, keyboard and accessible
 * interface. Results are read from widget palettes and values, from the program state and from the
 * settings file, since a change may reach one of these and not another. Modal boxes are answered
 * by a BoxAnswers object that must be filled before the action that opens them.
 */
#include <QAccessible>
#include <QAction>
#include <QGroupBox>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include "WindowTestSupport.h"
#include "program/Program.h"
#include "windows/ClickLabel.h"
#include "windows/Form1.h"
#include "windows/Form3.h"
#include "windows/Form4.h"
#include "windows/Form7.h"
#include "windows/HelpWindow.h"
#include "windows/ProgramWindows.h"

// The colour options window, the word-list editor and the about box, used as
// a player uses them.
class OptionsWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempFolder> folder;
    // Declared after the folder, so that even without cleanup the windows are destroyed first.
    std::unique_ptr<ProgramWindows> windows;

    // Both accessors follow the pointer without a check, so they may be used only between init and
    // cleanup.
    Form3& Main() { return windows->MainWindow(); }
    Form4& Colours() { return windows->ColourWindow(); }

private slots:
    void init() {
        folder = std::make_unique<TempFolder>();
        WriteWords({"ARBRE", "SALLE"});
        WriteQuietSettings();
        windows = std::make_unique<ProgramWindows>();
        // Set before Start, so that the scale already holds when the program begins to run.
        windows->PlatformServices().SetPauseScale(0.005);
        windows->Start();
        // The player's clicks land on the window that has the keyboard.
        QVERIFY(QTest::qWaitForWindowActive(&Main()));
    }
    void cleanup() {
        windows.reset();
        folder.reset();
    }

    // Asking for the window again while it is open must not set it up afresh: target, mode and
    // preview stay as the player left them.
    void colourWindowOpenedTwiceKeepsItsPreviewAndMode() {
        Main().Mnu_couleurs()->trigger();
        QVERIFY(Colours().isVisible());
        // A swatch colours whichever target is ticked, so the target is chosen first.
        Colours().Option(3)->click();
        QTest::mouseClick(Colours().Label1(4), Qt::LeftButton);  // red text
        QCOMPARE(Colours().Label2()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QTest::mouseClick(Colours().Label3(), Qt::LeftButton);  // mixer mode: the bars' white
        QVERIFY(Colours().HScroll(1)->isEnabled());
        // The preview was red before mixer mode and white after it, so white here shows that the
        // later of the two states was kept.
        Main().Mnu_couleurs()->trigger();
        QVERIFY(Colours().HScroll(1)->isEnabled());
        QCOMPARE(Colours().Label2()->palette().color(QPalette::WindowText), QColor(255, 255, 255));
        QVERIFY(Colours().Option(3)->isChecked());
    }

    void threeHundredInTheRedBoxShowsTheMessageOnce() {
        Main().Mnu_couleurs()->trigger();
        QTest::mouseClick(Colours().Label3(), Qt::LeftButton);
        QLineEdit* red = Colours().Text(1);
        red->setFocus();
        // The digits then replace the number in the box instead of being added to it.
        red->selectAll();
        BoxAnswers boxes;
        // The message opens in the middle of the typing: 3 and 30 are in range and the third digit
        // makes 300. The reply therefore has to be waiting before the first key.
        boxes.Then();
        QTest::keyClicks(red, QStringLiteral("300"));
        QCOMPARE(
            boxes.Messages(),
            std::vector<QString>{QStringLiteral("La valeur doit être comprise entre 0 et 255")});
        // Putting 255 back into the box changes its text again, and that change must not bring up
        // a second message.
        QCOMPARE(boxes.Unexpected, 0);
        QCOMPARE(red->text(), QStringLiteral("255"));
        QCOMPARE(Colours().HScroll(1)->value(), 255);
    }

    // A number written into a box through its accessible interface (by an
    // assistive tool) runs the box's rule as typed digits do; while the boxes
    // are unavailable it is not taken.
    void numberWrittenByAssistiveToolsRunsTheBoxRule() {
        Main().Mnu_couleurs()->trigger();
        const auto write = [this](const QString& text) {
            // The interface is asked for at each call, and the whole text from 0 to its length is
            // replaced in one step, with no key events involved.
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(Colours().Text(1));
            spoken->editableTextInterface()->replaceText(
                0, int(spoken->textInterface()->characterCount()), text);
        };
        // No reply is queued yet, so a message caused by either of the first two writes would be
        // closed and counted as unexpected.
        BoxAnswers boxes;
        write(QStringLiteral("12"));
        // Outside mixer mode the boxes are disabled, so the text and the bar both keep 255.
        QCOMPARE(Colours().Text(1)->text(), QStringLiteral("255"));
        QCOMPARE(Colours().HScroll(1)->value(), 255);
        QTest::mouseClick(Colours().Label3(), Qt::LeftButton);  // mixer mode
        write(QStringLiteral("12"));
        // The same write now moves the bar, which shows that only the mode made the difference.
        QCOMPARE(Colours().HScroll(1)->value(), 12);
        boxes.Then();
        write(QStringLiteral("300"));
        QCOMPARE(
            boxes.Messages(),
            std::vector<QString>{QStringLiteral("La valeur doit être comprise entre 0 et 255")});
        QCOMPARE(boxes.Unexpected, 0);
        QCOMPARE(Colours().Text(1)->text(), QStringLiteral("255"));
        QCOMPARE(Colours().HScroll(1)->value(), 255);
    }

    // The colour window with the keyboard alone: the targets, then the
    // buttons, the swatch grid (one stop, the arrows inside) and "Définir..".
    void colourWindowNeedsNoMouse() {
        Main().Mnu_couleurs()->trigger();
        QApplication::setActiveWindow(&Colours());
        // Keys go to whatever has the focus at that moment, so each press continues from where the
        // previous one led.
        auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
        QCOMPARE(QApplication::focusWidget(), Colours().Option(1));
        // The arrows walk through the targets, from Option(1) to Option(3), and Space then ticks
        // the one reached.
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), Colours().Option(3));
        press(Qt::Key_Space);
        QVERIFY(Colours().Option(3)->isChecked());  // "Texte"
        for (int button = 1; button <= 4; ++button) {
            press(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), Colours().Command(button));
        }
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Colours().Label1(0));
        // The grid has four columns, so the path from swatch 0 is 1, 5, 4, 4 and 5. The second
        // Left must not slip back to swatch 3 at the end of the row above.
        press(Qt::Key_Right);
        press(Qt::Key_Down);
        press(Qt::Key_Left);
        press(Qt::Key_Left);  // stays in the first column
        press(Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), Colours().Label1(5));
        press(Qt::Key_Space);
        QCOMPARE(Colours().Label2()->palette().color(QPalette::WindowText), QColor(255, 128, 0));
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Colours().Label3());
        press(Qt::Key_Space);  // mixer mode: the bars' white
        QCOMPARE(Colours().Label2()->palette().color(QPalette::WindowText), QColor(255, 255, 255));
        // Tab wraps round to the targets, where the ticked one is the stop. The bars come next
        // because mixer mode has enabled them; earlier, while disabled, they were passed over and
        // the buttons followed.
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Colours().Option(3));
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Colours().HScroll(1));
        press(Qt::Key_Left);
        QCOMPARE(Colours().Text(1)->text(), QStringLiteral("254"));
        // The bar stands at 254 and an arrow moves it by 1, so if PageUp lowered it, one Right
        // could not reach 255. At the top, further steps leave it at 255.
        press(Qt::Key_PageUp);
        press(Qt::Key_Right);
        QCOMPARE(Colours().HScroll(1)->value(), 255);
        // Back round the ring, the grid's stop is the swatch left last.
        press(Qt::Key_Backtab);
        // The first step back goes from the bar to the ticked target, and this one crosses the
        // start of the ring to Label3.
        press(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), Colours().Label3());
        press(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), Colours().Label1(5));
    }

    void defaultThenOkRecoloursAnOpenGame() {
        Main().Command(1)->click();
        Form1& game = windows->GameWindow();
        QVERIFY(game.isVisible());
        game.Mnu_couleurs()->trigger();
        QVERIFY(Colours().isVisible());
        QVERIFY(game.isVisible());  // the game stays usable beside it
        // Command(3) puts the default colours in the window and Command(1) accepts them. The game
        // already on screen must take them at once: grey screen, black text, white cells.
        Colours().Command(3)->click();
        Colours().Command(1)->click();
        QVERIFY(!Colours().isVisible());
        QCOMPARE(game.centralWidget()->palette().color(QPalette::Window), QColor(192, 192, 192));
        QCOMPARE(game.Label(GameLabel::Label7)->palette().color(QPalette::WindowText),
                 QColor(0, 0, 0));
        QCOMPARE(Background(game.Cell(1, 0)), QColor(255, 255, 255));
        // The setting is checked besides the palettes, because later windows take their colours
        // from it.
        QCOMPARE(windows->State().Settings().ScreenColour, RGB(192, 192, 192));
    }

    void saveThenCancelWritesOnlyTheFile() {
        Main().Mnu_couleurs()->trigger();
        Colours().Option(1)->click();
        QTest::mouseClick(Colours().Label1(9), Qt::LeftButton);  // blue screen
        // Command(4) writes the file and leaves the window open, so cancelling afterwards is still
        // possible and must keep the running program's colour at 0.
        Colours().Command(4)->click();
        QVERIFY(Colours().isVisible());
        Colours().Command(2)->click();
        QVERIFY(!Colours().isVisible());
        QCOMPARE(windows->State().Settings().ScreenColour, 0);
        const std::string file = TempFolder::Read("quintelle.ini");
        // The first line holds the screen colour as one number with blue in the highest of three
        // bytes: 255 * 65536 = 16711680. The leading space is part of the format.
        QCOMPARE(file.substr(0, file.find('\r')), std::string(" 16711680"));
    }

    // Colours never set, and the player picks one: the next game shows it
    // beside the others as the preview did, its captions readable.
    void oneColourPickedShowsInTheNextGameAsInThePreview() {
        Main().Mnu_couleurs()->trigger();
        QTest::mouseClick(Colours().Option(2), Qt::LeftButton);  // "Fond du texte"
        QTest::mouseClick(Colours().Label1(8), Qt::LeftButton);  // cyan
        QTest::mouseClick(Colours().Command(1), Qt::LeftButton);
        QVERIFY(!Colours().isVisible());
        QTest::mouseClick(Main().Command(1), Qt::LeftButton);
        Form1& game = windows->GameWindow();
        QVERIFY(game.isVisible());
        QCOMPARE(Background(game.Cell(1, 0)), QColor(0, 255, 255));
        // Colours that were not set are stored as 0, which taken literally is black. Black
        // captions would vanish on a black screen, so the grey default has to appear here.
        QCOMPARE(game.centralWidget()->palette().color(QPalette::Window), QColor(192, 192, 192));
        for (GameLabel caption : {GameLabel::Label7, GameLabel::Label10, GameLabel::Label14}) {
            QCOMPARE(Background(game.Label(caption)), QColor(192, 192, 192));
            QCOMPARE(game.Label(caption)->palette().color(QPalette::WindowText), QColor(0, 0, 0));
        }
    }

    void addedWordIsLostOnCancelAndKeptOnSave() {
        Main().Mnu_ajout()->trigger();
        QCOMPARE(Main().List1()->model()->rowCount(), 2);
        // The add box gets a word, then the message that follows is closed.
        BoxAnswers boxes;
        boxes.Then(QStringLiteral("terre"));
        boxes.Then();
        Main().Command(5)->click();
        QCOMPARE(boxes.Messages(), std::vector<QString>{QStringLiteral("Mot ajouté !")});
        QCOMPARE(boxes.Inputs(), 1);
        QCOMPARE(Main().List1()->model()->rowCount(), 3);
        // The word typed in small letters is stored in capitals.
        QCOMPARE(ListEntries(Main().List1()).at(2), QStringLiteral("TERRE"));
        // Leaving by Command(6) drops the addition, so reopening the list shows the two words of
        // the file again.
        Main().Command(6)->click();
        Main().Mnu_ajout()->trigger();
        QCOMPARE(Main().List1()->model()->rowCount(), 2);

        boxes.Then(QStringLiteral("terre"));
        boxes.Then();
        Main().Command(5)->click();
        // Command(4) removes the selected entry, so one has to be selected first. Adding TERRE and
        // removing ARBRE leaves SALLE and TERRE.
        ClickListEntry(Main().List1(), 0);
        Main().Command(4)->click();  // "Retirer" the first word
        Main().Command(3)->click();  // "Sauver..."
        QVERIFY(!Main().List1()->isVisible());
        boxes.Then();
        Main().Mnu_nombre()->trigger();
        // The object has collected messages since the start of the test, so the one from the
        // cancelled addition is listed too. The outer parentheses keep the commas in the braces
        // from splitting the macro's arguments.
        QCOMPARE(
            boxes.Messages(),
            (std::vector<QString>{QStringLiteral("Mot ajouté !"), QStringLiteral("Mot ajouté !"),
                                  QStringLiteral("Nombre de mots disponibles : 2")}));
        QCOMPARE(boxes.Inputs(), 2);
        QCOMPARE(boxes.Unexpected, 0);
        QVERIFY(!boxes.TypedOutsideTheBox);
        // The count alone would also be 2 for the old list, so the entries themselves are
        // compared.
        Main().Mnu_ajout()->trigger();
        QCOMPARE(ListEntries(Main().List1()).at(0), QStringLiteral("SALLE"));
        QCOMPARE(ListEntries(Main().List1()).at(1), QStringLiteral("TERRE"));
    }

    // A window the player minimised comes back, with the keyboard, when the
    // menu asks for it again.
    void minimisedWindowsComeBackWhenAskedForAgain() {
        // Without a help file the third case would bring up a modal message instead of a window.
        TempFolder::Write("quintelle.hlp", "<html><body><h1>Aide</h1></body></html>");
        // The name serves as the failure message, telling which of the three windows went wrong.
        struct Case {
            const char* Name;
            QAction* Item;
            QWidget* Window;
        };
        const Case cases[] = {
            {"colours", Main().Mnu_couleurs(), &Colours()},
            {"about", Main().Mnu_a_propos(), &windows->AboutBox()},
            {"help", Main().Mnu_aide(), &windows->Help()},
        };
        for (const Case& c : cases) {
            c.Item->trigger();
            QTRY_VERIFY2(c.Window->isActiveWindow(), c.Name);
            c.Window->showMinimized();  // as its title bar's button does
            QTRY_VERIFY2(c.Window->isMinimized(), c.Name);
            // The offscreen platform has no window manager to wait for.
            if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
                // Until the window manager has taken it off the screen.
                QTRY_VERIFY2(!c.Window->windowHandle()->isExposed(), c.Name);
            }
            // The keyboard is handed to the main window first, so that the last check can succeed
            // only if the menu item brings it back.
            QApplication::setActiveWindow(&Main());
            c.Item->trigger();
            QTRY_VERIFY2(!c.Window->isMinimized(), c.Name);
            QTRY_VERIFY2(c.Window->isActiveWindow(), c.Name);
        }
    }

    void aboutBoxOpenedTwiceIsOneWindow() {
        Main().Mnu_a_propos()->trigger();
        Form7& about = windows->AboutBox();
        QVERIFY(about.isVisible());
        // The position marks this window: one built or placed anew would be unlikely to stand at
        // exactly (10, 20).
        about.move(10, 20);
        Main().Mnu_a_propos()->trigger();
        QVERIFY(about.isVisible());
        QCOMPARE(about.pos(), QPoint(10, 20));
        QVERIFY(Main().isVisible());
        about.Command1()->click();
        QVERIFY(!about.isVisible());
    }
};

// The generated main creates the application object before the test class, as widgets cannot exist
// without one.
QTEST_MAIN(OptionsWindowsTest)
#include "OptionsWindowsTest.moc"
