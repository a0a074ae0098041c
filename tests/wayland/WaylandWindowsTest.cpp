// The real windows as a native Wayland client, under the compositor that
// WaylandTest.sh starts: each window the game shows is exposed, those it
// hides are unmapped, each fits on the output (a Wayland client cannot move
// a window back on screen), and the boxes the game opens are attached to the
// window the player is in, so that the compositor places them over it.

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <memory>

#include "reliability/WindowDriving.h"
#include "support/ScriptedProgram.h"
#include "windows/Form1.h"
#include "windows/Form3.h"
#include "windows/Form4.h"
#include "windows/ProgramWindows.h"
#include "windows/ScoreSheetWindow.h"

class WaylandWindowsTest : public QObject, ScriptedProgram {
    Q_OBJECT

    // Shown by the compositor, and whole on its output.
    static bool Appears(QWidget& window) {
        if (!QTest::qWaitForWindowExposed(&window)) {
            qWarning() << window.windowTitle() << "was not exposed";
            return false;
        }
        const QSize room = window.screen()->availableSize();
        if (window.frameGeometry().width() > room.width() ||
            window.frameGeometry().height() > room.height()) {
            qWarning() << window.windowTitle() << window.frameGeometry() << "is larger than"
                       << room;
            return false;
        }
        return true;
    }

    // Hidden as the player sees it: neither shown nor mapped.
    static bool Gone(QWidget& window) {
        return !window.isVisible() &&
               (!window.windowHandle() || !window.windowHandle()->isExposed());
    }

    // The next modal box, once it shows: whether it appears, the window it
    // is attached to; then the player types `name` into it, if it asks for
    // one, and presses Enter.
    QWindow* dialogParent = nullptr;
    bool dialogSeen = false;
    bool dialogShown = false;
    void WatchNextDialog(const QString& name) {
        dialogParent = nullptr;
        dialogSeen = false;
        dialogShown = false;
        WhenDialogShows([this, name](QWidget* dialog) {
            dialogSeen = true;
            dialogShown = Appears(*dialog);
            if (dialog->windowHandle()) {
                dialogParent = dialog->windowHandle()->transientParent();
            }
            if (auto* entry = dialog->findChild<QLineEdit*>()) {
                QTest::keyClicks(entry, name);
                QTest::keyClick(entry, Qt::Key_Return);
            } else {
                QTest::keyClick(dialog, Qt::Key_Return);
            }
        });
    }

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland")); }

    void init() {
        folder = std::make_unique<TempFolder>();
        WriteWords({"ARBRE", "SALLE", "TERRE"});
        WriteQuietSettings();
    }
    void cleanup() {
        windows.reset();
        folder.reset();
    }

    void fromTheMainWindowIntoAGameAndBack() {
        Start();
        QVERIFY(Appears(Main()));

        QTest::mouseClick(Main().Command(1), Qt::LeftButton);
        Form1& game = windows->GameWindow();
        QVERIFY(Appears(game));
        QTRY_VERIFY(Gone(Main()));

        // Playable: a proposal typed into the boxes is marked on screen.
        TypeIntoGame(game, State().Values().SecretWord.substr(0, 1) + "ZZZZ");
        QCOMPARE(Background(game.Cell(1, 0)), QColor(255, 0, 0));
        QCOMPARE(Background(game.Cell(1, 1)), QColor(255, 255, 255));

        game.Mnu_mnu()->trigger();
        QVERIFY(Appears(Main()));
        QTRY_VERIFY(Gone(game));

        // The next game gets a freshly shown window again.
        QTest::mouseClick(Main().Command(2), Qt::LeftButton);
        QVERIFY(Appears(game));
        game.close();
        QVERIFY(Appears(Main()));
    }

    // The record box shows while the sheet loads, with no window of the
    // game on screen: it belongs to the game window just hidden, and the
    // sheet follows.
    void aRecordIsAskedForThenTheSheetShows() {
        Start();
        QVERIFY(Appears(Main()));
        QTest::mouseClick(Main().Command(1), Qt::LeftButton);
        Form1& game = windows->GameWindow();
        QVERIFY(Appears(game));
        WatchNextDialog(QStringLiteral("Zoe"));
        for (int word = 0; word < 10; ++word) {
            now += 5.0;
            TypeIntoGame(game, State().Values().SecretWord);
        }
        QTRY_VERIFY(dialogSeen);
        QVERIFY(dialogShown);
        ScoreSheetWindow& sheet = windows->FastSheet();
        QVERIFY(Appears(sheet));
        QTRY_VERIFY(Gone(game));
        QCOMPARE(sheet.Label14(0)->text(), QStringLiteral("Zoe"));

        QTest::mouseClick(sheet.Command1(), Qt::LeftButton);
        QVERIFY(Appears(Main()));
        QTRY_VERIFY(Gone(sheet));
    }

    // With the colour window open beside it, a box that the main window
    // opens is the main window's.
    void aMessageBelongsToTheWindowThePlayerIsIn() {
        Start();
        QVERIFY(Appears(Main()));
        Main().Mnu_couleurs()->trigger();
        Form4& colours = windows->ColourWindow();
        QVERIFY(Appears(colours));

        QApplication::setActiveWindow(&Main());
        WatchNextDialog({});
        Main().Mnu_aide()->trigger();  // no help file in the folder
        QTRY_VERIFY(dialogSeen);
        QVERIFY(dialogShown);
        QCOMPARE(dialogParent, Main().windowHandle());
    }
};

QTEST_MAIN(WaylandWindowsTest)
#include "WaylandWindowsTest.moc"
