#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>

#include "WindowTestSupport.h"
#include "windows/Form1.h"
#include "windows/Form3.h"
#include "windows/LetterBox.h"
#include "windows/ProgramWindows.h"

class GameWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<ProgramWindows> windows;

    Form1& Game() { return windows->GameWindow(); }

    static QString SpokenName(QWidget* widget) {
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(widget);
        return spoken ? spoken->text(QAccessible::Name) : QString();
    }

    void StartFastGame() {
        windows->MainWindow().Command(1)->click();
        QVERIFY(QTest::qWaitForWindowExposed(&Game()));
        QApplication::setActiveWindow(&Game());
    }

private slots:
    void init() {
        folder = std::make_unique<TempFolder>();
        WriteWords({"ARBRE"});
        WriteQuietSettings();
        windows = std::make_unique<ProgramWindows>();
        windows->Start();
    }
    void cleanup() {
        windows.reset();
        folder.reset();
    }

    void typedWordIsMarkedInTheCellsColours() {
        StartFastGame();
        QCOMPARE(Game().Cell(1, 0)->text(), QStringLiteral("A"));
        QCOMPARE(Game().Cell(1, 3)->text(), QStringLiteral("R"));
        QCOMPARE(QApplication::focusWidget(), Game().Text1(0));
        TypeAsPlayer(QStringLiteral("rarex"));
        QCOMPARE(Game().Cell(1, 0)->text(), QStringLiteral("R"));
        QCOMPARE(Background(Game().Cell(1, 0)), QColor(255, 255, 0));
        QCOMPARE(Background(Game().Cell(1, 1)), QColor(255, 255, 0));
        QCOMPARE(Background(Game().Cell(1, 2)), QColor(255, 255, 255));
        QCOMPARE(Background(Game().Cell(1, 3)), QColor(255, 255, 0));
        QCOMPARE(Background(Game().Cell(1, 4)), QColor(255, 255, 255));
        QCOMPARE(Game().Cell(2, 0)->text(), QStringLiteral("A"));
        QCOMPARE(QApplication::focusWidget(), Game().Text1(0));
        QCOMPARE(SpokenName(Game().Cell(1, 0)), QStringLiteral("Ligne 1, case 1 : R, présente"));
        QCOMPARE(SpokenName(Game().Cell(1, 2)), QStringLiteral("Ligne 1, case 3 : R, absente"));
        QCOMPARE(SpokenName(Game().Cell(2, 0)), QStringLiteral("Ligne 2, case 1 : A"));
        QCOMPARE(SpokenName(Game().Cell(2, 1)), QStringLiteral("Ligne 2, case 2 : vide"));
        QCOMPARE(SpokenName(Game().Text1(0)), QStringLiteral("Lettre 1 de la proposition"));
        for (int i = 0; i < 5; ++i) {
            QVERIFY(Game().Text1(i)->text().isEmpty());
        }
    }

    // The boxes forward each key and click, and the window draws the letters
    // and the focus where the game puts them (the rules are the letter
    // entry's own tests).
    void theBoxesForwardKeysAndClicks() {
        StartFastGame();
        // A click on a later box while the first is empty.
        QTest::mouseClick(Game().Text1(3), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), Game().Text1(0));
        TypeAsPlayer(QStringLiteral("abc"));
        QCOMPARE(Game().Text1(2)->text(), QStringLiteral("C"));
        QCOMPARE(QApplication::focusWidget(), Game().Text1(3));
        // Backspace.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QCOMPARE(QApplication::focusWidget(), Game().Text1(2));
        QVERIFY(Game().Text1(2)->text().isEmpty());
        QCOMPARE(Game().Text1(1)->text(), QStringLiteral("B"));
        // F2, "&Effacer la zone d'entrée": the row stays unused.
        QTest::keyClick(&Game(), Qt::Key_F2);
        for (int i = 0; i < 5; ++i) {
            QVERIFY(Game().Text1(i)->text().isEmpty());
        }
        QCOMPARE(QApplication::focusWidget(), Game().Text1(0));
        QVERIFY(Game().Cell(1, 1)->text().isEmpty());
        // A click on the last box once the first holds a letter, and a
        // letter there: the proposal is marked at once.
        TypeAsPlayer(QStringLiteral("a"));
        QTest::mouseClick(Game().Text1(4), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), Game().Text1(4));
        TypeAsPlayer(QStringLiteral("e"));
        QCOMPARE(Game().Cell(1, 4)->text(), QStringLiteral("E"));
        QCOMPARE(Background(Game().Cell(1, 4)), QColor(255, 0, 0));
        QVERIFY(Game().Text1(4)->text().isEmpty());
        QCOMPARE(SpokenName(Game().Cell(1, 4)), QStringLiteral("Ligne 1, case 5 : E, bien placée"));
    }

    // Pasted text, by Ctrl+V or by the middle button from the X selection,
    // is typed into the box with the focus: its first letter, nothing else.
    void pastedTextGoesToTheGameAsTyped() {
        StartFastGame();
        QGuiApplication::clipboard()->setText(QStringLiteral("porte"));
        PressKey(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Game().Text1(0)->text(), QStringLiteral("P"));
        QCOMPARE(QApplication::focusWidget(), Game().Text1(1));
        if (!QGuiApplication::clipboard()->supportsSelection()) {
            QSKIP("no X selection on this platform");
        }
        QGuiApplication::clipboard()->setText(QStringLiteral("orage"), QClipboard::Selection);
        QTest::mouseClick(Game().Text1(1), Qt::MiddleButton);
        QCOMPARE(Game().Text1(1)->text(), QStringLiteral("O"));
        QCOMPARE(QApplication::focusWidget(), Game().Text1(2));
        // On a later box while the first is empty, it goes to the first.
        QTest::keyClick(&Game(), Qt::Key_F2);
        QTest::mouseClick(Game().Text1(3), Qt::MiddleButton);
        QCOMPARE(Game().Text1(0)->text(), QStringLiteral("O"));
        QVERIFY(Game().Text1(3)->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), Game().Text1(1));
    }

    // Assistive tools (an on-screen keyboard's completion, dictation) write
    // a box's text through its accessible interface, as a screen reader's
    // bridge calls it: what they add is typed, what they take away deleted,
    // and the box shows the game's letter, never their text.
    void textWrittenByAssistiveToolsGoesToTheGameAsTyped() {
        StartFastGame();
        const auto edited = [this](int box) {
            return QAccessible::queryAccessibleInterface(Game().Text1(box))
                ->editableTextInterface();
        };
        const auto write = [&edited](int box, const QString& text) {
            edited(box)->insertText(0, text);
        };
        // Into a later box while the first is empty: it goes to the first.
        write(3, QStringLiteral("porte"));
        QTRY_COMPARE(Game().Text1(0)->text(), QStringLiteral("P"));
        QVERIFY(Game().Text1(3)->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), Game().Text1(1));
        // No letter: nothing taken, the box shows nothing again.
        write(1, QStringLiteral("12"));
        QTRY_VERIFY(Game().Text1(1)->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), Game().Text1(1));
        write(1, QStringLiteral("éclat"));
        QTRY_COMPARE(Game().Text1(1)->text(), QStringLiteral("E"));
        // Taking the letter away is a deletion: the box empties, the focus
        // moves on as for any change.
        edited(1)->deleteText(0, 1);
        QTRY_VERIFY(Game().Text1(1)->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), Game().Text1(2));
        QVERIFY(Game().Cell(1, 1)->text().isEmpty());
    }

    void foundWordPausesThenShowsTheNextWord() {
        StartFastGame();
        TypeAsPlayer(QStringLiteral("arbre"));
        QCOMPARE(windows->State().Values().WordsFound, std::int16_t(1));
        QCOMPARE(Game().Label(GameLabel::Label10)->text(), QStringLiteral("1"));
        QCOMPARE(Background(Game().Cell(1, 0)), QColor(255, 255, 255));
        QCOMPARE(Game().Cell(1, 0)->text(), QStringLiteral("A"));
    }

    void returnToMenuShowsTheMainWindow() {
        StartFastGame();
        Game().Mnu_mnu()->trigger();
        QVERIFY(!Game().isVisible());
        QVERIFY(windows->MainWindow().isVisible());
    }
};

QTEST_MAIN(GameWindowTest)
#include "GameWindowTest.moc"
