/*
 * Drives the started program through its main window, game window and score sheets with clicks,
 * menu items and key presses, then checks which windows show, what they read and what the settings
 * file holds. Each test runs between init, which prepares a fresh folder, and cleanup, which takes
 * the program down again. A test writes its settings first and calls Start afterwards, so the
 * program starts from those files. Where a modal box is expected, a BoxAnswers object with its
 * replies queued must exist before the action that opens the box.
 */
#include <QAction>
#include <QGlyphRun>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QTextLayout>

#include <algorithm>
#include <optional>

#include "WindowTestSupport.h"
#include "program/Program.h"
#include "support/FileMessages.h"
#include "support/ScriptedProgram.h"
#include "windows/Form1.h"
#include "windows/Form3.h"
#include "windows/HelpWindow.h"
#include "windows/ProgramWindows.h"
#include "windows/ScoreSheetWindow.h"

// Whether a title bar as wide as `box`, with the icon and the three buttons
// that a window manager puts beside the title, shows the whole title in bold.
bool TitleShowsWhole(const ShownBox& box) {
    // A window manager's title bar is not a widget that can be measured, so the application
    // style's own layout of a bar 20 pixels high stands in for it.
    QStyleOptionTitleBar bar;
    bar.rect = QRect(0, 0, box.Frame.width(), 20);
    bar.text = box.Title;
    bar.subControls = QStyle::SC_All;
    // The style reserves room only for the buttons these flags announce. Without the hints the
    // label would come out wider and a title that is cut off could pass.
    bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    const QRect label =
        QApplication::style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel);
    // Bold letters are usually wider, so measuring the plain font would let a slightly too long
    // title through.
    QFont bold = QApplication::font();
    bold.setBold(true);
    // An exact fit counts as whole: a title 100 pixels wide passes in a label of 100 and fails in
    // one of 99.
    return QFontMetrics(bold).horizontalAdvance(box.Title) <= label.width();
}

// QObject has to stay the first base, because moc takes the meta-object from there. The second
// base supplies the running program and the clock that the tests move by hand.
class MainWindowTest : public QObject, ScriptedProgram {
    Q_OBJECT

    void TypeWord(const std::string& word) { TypeIntoGame(windows->GameWindow(), word); }

    // A faultless game lost on its first word, its five rows missed.
    ScoreSheetWindow& LoseAFaultlessGameAtOnce() {
        // The word typed below is not in the list that init writes, so it cannot be the secret
        // word by chance, and five attempts use up the five rows.
        Main().Command(2)->click();
        for (int attempt = 0; attempt < 5; ++attempt) {
            TypeWord("XXXXX");
        }
        // The sheet belongs to the program's windows, so the reference is good only until cleanup
        // resets them.
        return windows->FaultlessSheet();
    }

private slots:
    // Only the word list is written here. The settings file is left out on purpose of the setup: a
    // test that wants a silent start without the warning box writes it before calling Start.
    void init() {
        folder = std::make_unique<TempFolder>();
        WriteWords({"ARBRE", "SALLE", "TERRE"});
    }
    // The windows go first, so that the folder still exists while they are being destroyed.
    void cleanup() {
        windows.reset();
        folder.reset();
    }

    // The one test here that starts with no settings file, which is what brings up the warning.
    void startsWithoutSettingsOnceWarnedWithSoundsOn() {
        BoxAnswers boxes;
        // The box opens inside Start, which does not return until it is closed, so the reply must
        // be queued beforehand. With no arguments it types nothing and presses Return.
        boxes.Then();
        Start();
        QCOMPARE(boxes.Shown.size(), std::size_t(1));
        QCOMPARE(boxes.Shown[0].Text, QString::fromStdString(SettingsReadError));
        // The load step runs before the window shows.
        QVERIFY(!boxes.Shown[0].Under.contains(Main().windowTitle()));
        QVERIFY(Main().isVisible());
        QVERIFY(Main().Mnu_sons()->isChecked());
    }

    // The menu item and the stored flag are opposites: a ticked item means SoundOff is 0, and the
    // quiet settings give an unticked one.
    void soundsOffInTheFileLeavesSonsUnticked() {
        WriteQuietSettings();
        Start();
        QVERIFY(!Main().Mnu_sons()->isChecked());
        Main().Mnu_sons()->trigger();
        QVERIFY(Main().Mnu_sons()->isChecked());
        QCOMPARE(State().Settings().SoundOff, std::int16_t(0));
    }

    void buttonsAndMenusStartTheSameGames() {
        WriteQuietSettings();
        Start();
        // One way of starting a game with the state it must lead to. A fast game has 10 words to
        // find; a faultless one holds -1 instead of a count.
        struct Way {
            std::function<void()> start;
            GameMode kind;
            int wordsToFind;
        };
        const Way ways[] = {
            {[this] { Main().Command(1)->click(); }, GameMode::Fast, 10},
            {[this] { Main().Mnu_rapide()->trigger(); }, GameMode::Fast, 10},
            {[this] { Main().Command(2)->click(); }, GameMode::Faultless, -1},
            {[this] { Main().Mnu_faute()->trigger(); }, GameMode::Faultless, -1},
            // The access keys start the game at once: the letters typed next
            // are the game's.
            {[this] { QTest::keyClick(&Main(), Qt::Key_R, Qt::AltModifier); }, GameMode::Fast, 10},
            {[this] { QTest::keyClick(&Main(), Qt::Key_F, Qt::AltModifier); }, GameMode::Faultless,
             -1},
        };
        for (const Way& way : ways) {
            // Closing the previous game brings the main window back, but activation arrives later,
            // and Alt shortcuts work only in the active window.
            QVERIFY(QTest::qWaitForWindowActive(&Main()));
            way.start();
            QVERIFY(State().Values().GameKind == way.kind);
            QCOMPARE(int(State().Values().WordsToFind), way.wordsToFind);
            QVERIFY(windows->GameWindow().isVisible());
            QVERIFY(!Main().isVisible());
            // Closing the game returns to the main window, which the next way in the table needs
            // as its starting point.
            windows->GameWindow().close();
            QVERIFY(Main().isVisible());
            QVERIFY(!windows->GameWindow().isVisible());
        }
    }

    void aWholeFastGameEndsOnItsSheetWithTheRecordSaved() {
        WriteQuietSettings();
        Start();
        Main().Command(1)->click();
        BoxAnswers boxes;
        // The name is asked for inside the last TypeWord of the loop, so the reply is queued
        // before the first word. The accent also tests how the name is written to the file.
        boxes.Then(QStringLiteral("Zoé"));
        for (int word = 0; word < 10; ++word) {
            now += 5.7;  // 5.7 s a word: 57 s in all, 28.5 points
            // The secret word is read afresh on each round, because finding one word brings the
            // next.
            TypeWord(State().Values().SecretWord);
        }
        QCOMPARE(boxes.Shown.size(), std::size_t(1));
        QVERIFY(boxes.Shown[0].Input);
        QCOMPARE(boxes.Shown[0].Title, QStringLiteral("Meilleur score"));
        QVERIFY(!boxes.TypedOutsideTheBox);
        ScoreSheetWindow& sheet = windows->FastSheet();
        QVERIFY(sheet.isVisible());
        QVERIFY(!windows->GameWindow().isVisible());
        // Ten words found at the first attempt give 400, or 40 a word. The 57 seconds cost half a
        // point each, 28.5, and 400 - 28.5 leaves the 371.5 shown in the total and the record.
        QCOMPARE(sheet.Label(4)->text(), QStringLiteral("400"));
        QCOMPARE(sheet.Label(8)->text(), QStringLiteral("28.5"));
        QCOMPARE(sheet.Label(9)->text(), QStringLiteral("0"));
        QCOMPARE(sheet.Label(12)->text(), QStringLiteral("371.5"));
        QCOMPARE(sheet.Label14(0)->text(), QStringLiteral("Zoé"));
        QCOMPARE(sheet.Label15(0)->text(), QStringLiteral(" 371.5"));
        const std::string file = TempFolder::Read("quintelle.ini");
        // The file holds one byte for the accented letter, 0xE9, where UTF-8 would have two. Lines
        // end with CR LF, and the number keeps its leading space.
        QVERIFY(file.find("Zo\xE9\r\n 371.5\r\n") != std::string::npos);

        sheet.Command1()->click();
        QVERIFY(Main().isVisible());
        QVERIFY(!sheet.isVisible());
        // Leaving the sheet also has to unload the finished game, not just hide its window.
        QVERIFY(!State().Game().Loaded);
    }

    void aFaultlessGameEndedOnItsFirstWordEntersNothing() {
        WriteQuietSettings();
        // Taken before the program starts, so the comparison below also catches a write made
        // during start-up.
        const std::string before = TempFolder::Read("quintelle.ini");
        Start();
        // No BoxAnswers is set up, because a score of 0 must not ask for a name.
        ScoreSheetWindow& sheet = LoseAFaultlessGameAtOnce();
        QVERIFY(sheet.isVisible());
        QCOMPARE(sheet.Label(4)->text(), QStringLiteral("0"));
        QVERIFY(sheet.Label14(0)->text().isEmpty());
        QCOMPARE(TempFolder::Read("quintelle.ini"), before);
        sheet.close();
        QVERIFY(Main().isVisible());
    }

    // Enter held down presses the focused button once: its repeats neither
    // leave the score sheet unseen nor start a game from the main window.
    void aHeldEnterPressesTheFocusedButtonOnce() {
        WriteQuietSettings();
        Start();
        ScoreSheetWindow& sheet = LoseAFaultlessGameAtOnce();
        QVERIFY(sheet.isVisible());
        QApplication::setActiveWindow(&sheet);
        // Activation and focus arrive through the event loop, so the check is retried instead of
        // made once.
        QTRY_COMPARE(QApplication::focusWidget(), sheet.Command1());
        // QTest::keyClick has no way to mark a key as repeating, so the event is built by hand,
        // with its last argument setting auto-repeat. No release follows, as with a key still held
        // down.
        const auto holdEnter = [] {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                             true);
            QApplication::sendEvent(QApplication::focusWidget(), &repeat);
        };
        holdEnter();
        QVERIFY(sheet.isVisible());
        // A fresh press does work the button, which shows that the repeat was ignored for being a
        // repeat and not because the focus was wrong.
        PressKey(Qt::Key_Return);
        QVERIFY(!sheet.isVisible());
        QVERIFY(Main().isVisible());
        QApplication::setActiveWindow(&Main());
        QTRY_COMPARE(QApplication::focusWidget(), Main().Command(1));
        // Command(1) would start a fast game, so a repeat taken here would hide the main window
        // and load a game.
        holdEnter();
        QVERIFY(Main().isVisible());
        QVERIFY(!State().Game().Loaded);
    }

    // The shortest messages and prompts under the shortest titles: a word
    // added, a word of the wrong length, the count, a record's name.
    void boxTitlesShowWholeBesideTheTitleBarButtons() {
        // Six replies for six boxes. The first click on Command(5) accounts for four of them:
        // "abcd" has four letters, so the error message comes up and the prompt returns for
        // "abcde", which is then confirmed.
        WriteQuietSettings();
        Start();
        BoxAnswers boxes;
        boxes.Then(QStringLiteral("abcd"));
        boxes.Then();
        boxes.Then(QStringLiteral("abcde"));
        boxes.Then();
        boxes.Then();
        boxes.Then(QStringLiteral("Zoé"));
        QVERIFY(QTest::qWaitForWindowActive(&Main()));
        ChooseFromMenu(Main(), Qt::Key_M, 'm');
        QTest::mouseClick(Main().Command(5), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(&Main()));
        ChooseFromMenu(Main(), Qt::Key_M, 'n');
        // Leaves the editing view, where the buttons that start a game are hidden.
        QTest::mouseClick(Main().Command(6), Qt::LeftButton);
        QTest::mouseClick(Main().Command(2), Qt::LeftButton);
        // One word must be found before the five misses, since a faultless game lost at once
        // scores 0 and asks for no name.
        TypeWord(State().Values().SecretWord);
        for (int attempt = 0; attempt < 5; ++attempt) {
            TypeWord("XXXXX");
        }
        const QStringList titles = {
            QStringLiteral("Ajout de Mot"), QStringLiteral("Erreur !"),
            QStringLiteral("Ajout de Mot"), QStringLiteral("Terminé !"),
            QStringLiteral("Données"),      QStringLiteral("Meilleur score")};
        // A wrong count ends the test here, which keeps the index into the titles within range
        // below.
        QCOMPARE(boxes.Shown.size(), std::size_t(titles.size()));
        for (std::size_t i = 0; i < boxes.Shown.size(); ++i) {
            QCOMPARE(boxes.Shown[i].Title, titles[static_cast<qsizetype>(i)]);
            QVERIFY2(TitleShowsWhole(boxes.Shown[i]), qPrintable(boxes.Shown[i].Title));
        }
    }

    // The game's own texts are set without the shaper; what the player types
    // in a box is shaped, whatever the script: Arabic letters join.
    void aBoxShapesWhatThePlayerTypesInAnyScript() {
        WriteQuietSettings();
        Start();
        BoxAnswers boxes;
        const QString arabic = QStringLiteral("\u0633\u0644\u0627\u0645");
        // Stays empty if the box never opens, so that case fails separately from letters that do
        // not join.
        std::optional<bool> joined;
        boxes.WhileShown = [&](const ShownBox&) {
            const auto* edit = QApplication::activeModalWidget()->findChild<QLineEdit*>();
            // The word is laid out directly in the font of the box's edit field instead of being
            // typed, because the glyphs chosen can then be read back.
            QTextLayout layout(arabic, edit->font());
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            QList<quint32> shown = runs.value(0).glyphIndexes();
            // These are the glyphs the font gives for the characters one by one, without shaping.
            QList<quint32> alone = runs.value(0).rawFont().glyphIndexesForString(arabic);
            // Shaped right-to-left text may list its glyphs in another order, so both lists are
            // sorted to compare the glyphs alone. Joined forms have glyphs of their own, and a
            // ligature of two letters makes the list shorter; either makes the lists differ.
            std::sort(shown.begin(), shown.end());
            std::sort(alone.begin(), alone.end());
            joined = runs.size() == 1 && shown != alone;
        };
        boxes.Then({}, Qt::Key_Escape);
        QVERIFY(QTest::qWaitForWindowActive(&Main()));
        ChooseFromMenu(Main(), Qt::Key_M, 'm');
        QTest::mouseClick(Main().Command(5), Qt::LeftButton);
        QVERIFY(joined.has_value());
        QVERIFY2(*joined, "the letters of the Arabic word show alone, not joined");
    }

    void f1ShowsTheHelpFileOrSaysItIsMissing() {
        WriteQuietSettings();
        Start();
        BoxAnswers boxes;
        boxes.Then();
        QApplication::setActiveWindow(&Main());
        QTest::keyClick(&Main(), Qt::Key_F1);
        QCOMPARE(boxes.Messages(), std::vector<QString>{QString::fromStdString(HelpReadError)});
        QVERIFY(!windows->Help().isVisible());

        // Written while the program runs: the file is looked for when F1 is pressed, so no restart
        // is needed after the message.
        TempFolder::Write("quintelle.hlp", "<html><body><h1>Règles</h1></body></html>");
        Main().Mnu_ajout()->trigger();  // in either view
        QApplication::setActiveWindow(&Main());
        QTest::keyClick(&Main(), Qt::Key_F1);
        QVERIFY(windows->Help().isVisible());
        QVERIFY(windows->Help().toPlainText().contains(QStringLiteral("Règles")));
        QTest::keyClick(&windows->Help(), Qt::Key_Escape);
        QVERIFY(!windows->Help().isVisible());

        // Written with the code page of the game's other files.
        TempFolder::Write("quintelle.hlp",
                          "<html><body><h1>R\xE8gles \xE0 lire</h1></body></html>");
        QApplication::setActiveWindow(&Main());
        QTest::keyClick(&Main(), Qt::Key_F1);
        QVERIFY(windows->Help().isVisible());
        // The new text replaces the old, so the file is read again on each request. The byte 0xE8
        // followed by "g" is not valid UTF-8, which is why the first reading cannot serve for both
        // files.
        QCOMPARE(windows->Help().toPlainText(), QStringLiteral("Règles à lire"));
    }

    void editingViewDisablesTheGamesAndShowsTheList() {
        WriteQuietSettings();
        Start();
        Main().Mnu_ajout()->trigger();
        QVERIFY(Main().List1()->isVisible());
        QCOMPARE(Main().List1()->model()->rowCount(), 3);
        // A menu's entry in the menu bar is its menuAction, so that is what must be disabled.
        QVERIFY(!Main().Mnu_jeux()->menuAction()->isEnabled());
        QVERIFY(!Main().Mnu_ajout()->isEnabled());
        QVERIFY(!Main().Command(1)->isVisible());
        QVERIFY(Main().Command(5)->isVisible());
        QVERIFY(Main().Mnu_couleurs()->isEnabled());
        QVERIFY(Main().Mnu_nombre()->isEnabled());
        // Command(6) leaves the editing view and must undo all that entering it changed.
        Main().Command(6)->click();
        QVERIFY(!Main().List1()->isVisible());
        QVERIFY(Main().Mnu_ajout()->isEnabled());
        QVERIFY(Main().Command(1)->isVisible());
    }
};

// The class is declared in a source file, so moc's output has to be included after it; without
// that the meta-object code is missing at link time.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
