#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <cstdio>

#include "WindowTestSupport.h"
#include "program/Program.h"
#include "reliability/FolderSnapshot.h"
#include "reliability/WindowDriving.h"
#include "support/FileMessages.h"
#include "support/PlayerInput.h"
#include "windows/ClickLabel.h"
#include "windows/Form1.h"
#include "windows/Form3.h"
#include "windows/Form4.h"
#include "windows/Form7.h"
#include "windows/HelpWindow.h"
#include "windows/ProgramWindows.h"
#include "windows/ScoreSheetWindow.h"

// The whole program played as a player plays it: keys and clicks on the real
// windows and on the real message and input boxes, then what the windows show
// and what the files hold. Only the clock is scripted, so that a game's score
// is known; the word list holds one word, so that every draw is known.
class AcceptanceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<BoxAnswers> boxes;
    std::unique_ptr<ProgramWindows> windows;
    double now = 36000.0;

    Form3& Main() { return windows->MainWindow(); }
    Form4& Colours() { return windows->ColourWindow(); }

    void Start() {
        windows = std::make_unique<ProgramWindows>();
        windows->PlatformServices().SetClock([this] { return now; });
        windows->PlatformServices().SetPauseScale(0);
        windows->Start();
    }

    // Waits until `window` has the keyboard, as it does once shown.
    static bool Active(QWidget& window) { return QTest::qWaitForWindowActive(&window); }

    void PlayWord(const char* letters, double seconds) {
        now += seconds;
        TypeAsPlayer(QString::fromLatin1(letters));
    }

    static QColor Back(QWidget* widget) { return widget->palette().color(QPalette::Window); }

    static std::vector<std::string> WordsInFile() {
        QuietPlatform platform;
        return ReadWordList(platform);
    }

    static void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    // A click on an option button's round box.
    static void ClickOption(QWidget* option) {
        QTest::mouseClick(option, Qt::LeftButton, Qt::NoModifier, QPoint(6, option->height() / 2));
    }

    // Centred as the window manager placed it, frame included, once the
    // frame shows.
    static bool CentredOnScreen(QWidget& window) {
        auto centred = [&window] {
            const QWindow* handle = window.windowHandle();
            if (handle == nullptr || !handle->isExposed()) {
                return false;
            }
            const QPoint screen = window.screen()->availableGeometry().center();
            const QPoint centre = handle->frameGeometry().center();
            return std::abs(screen.x() - centre.x()) <= 1 && std::abs(screen.y() - centre.y()) <= 1;
        };
        if (!QTest::qWaitFor(centred, 2000)) {
            qWarning() << window.windowTitle() << window.windowHandle()->frameGeometry()
                       << "is not centred on" << window.screen()->availableGeometry();
            return false;
        }
        return true;
    }

    // The whole window on the screen's free area, title bar and frame
    // included, once the window manager has framed it.
    static bool WholeOnScreen(QWidget& window) {
        const QRect area = window.screen()->availableGeometry();
        // The title bar strictly on it; the far edges within the pixel or two
        // that the frame's size loses when scaled.
        auto inside = [&window, area] {
            const QWindow* handle = window.windowHandle();
            return handle != nullptr && handle->isExposed() &&
                   area.adjusted(0, 0, 3, 3).contains(handle->frameGeometry());
        };
        if (!QTest::qWaitFor(inside, 2000)) {
            qWarning() << window.windowTitle() << window.windowHandle()->frameGeometry()
                       << window.geometry() << "is not whole on" << area;
            return false;
        }
        return true;
    }

private slots:
    void init() {
        folder = std::make_unique<TempFolder>();
        WriteWords({"ARBRE"});
        WriteQuietSettings();
        boxes = std::make_unique<BoxAnswers>();
    }
    void cleanup() {
        windows.reset();
        QCOMPARE(boxes->Unexpected, 0);
        QVERIFY(!boxes->TypedOutsideTheBox);
        boxes.reset();
        folder.reset();
    }

    void aWholeFastGameEndsOnItsSheetWithTheNameTyped() {
        Start();
        QVERIFY(Active(Main()));
        QVERIFY(CentredOnScreen(Main()));
        Click(Main().Command(1));
        Form1& game = windows->GameWindow();
        QVERIFY(Active(game));
        QCOMPARE(game.Cell(1, 0)->text(), QStringLiteral("A"));
        QCOMPARE(game.Cell(1, 3)->text(), QStringLiteral("R"));

        PlayWord("RABLE", 3.0);  // R, A elsewhere; B and E in place; L absent
        const QColor marks[] = {Qt::yellow, Qt::yellow, Qt::red, Back(game.Cell(5, 0)), Qt::red};
        for (int column = 0; column < 5; ++column) {
            QCOMPARE(Back(game.Cell(1, column)), marks[column]);
        }

        boxes->Then(QStringLiteral("Zoé"));
        const QRect gameFrame = game.windowHandle()->frameGeometry();  // as the player saw it
        PlayWord("ARBRE", 3.0);
        for (int word = 1; word < 10; ++word) {
            PlayWord("ARBRE", 6.0);  // 60 s in all: 30 points off 400
        }
        ScoreSheetWindow& sheet = windows->FastSheet();
        QVERIFY(sheet.isVisible());
        QVERIFY(!game.isVisible());
        QCOMPARE(boxes->Shown.size(), std::size_t(1));
        const ShownBox& name = boxes->Shown[0];
        QVERIFY(name.Input);
        QCOMPARE(name.Title, QStringLiteral("Meilleur score"));
        QCOMPARE(name.Buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Annuler")}));
        QVERIFY(!name.ButtonPictures);
        // It belongs to the game window, just hidden, and shows over it.
        QCOMPARE(name.Owner, &game);
        QVERIFY(name.FixedSize);
        QVERIFY2((name.Frame.center() - gameFrame.center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("box at %1,%2, its window's centre at %3,%4")
                                .arg(name.Frame.center().x())
                                .arg(name.Frame.center().y())
                                .arg(gameFrame.center().x())
                                .arg(gameFrame.center().y())));
        QCOMPARE(sheet.Label(4)->text(), QStringLiteral("400"));
        QCOMPARE(sheet.Label(8)->text(), QStringLiteral("30"));
        QCOMPARE(sheet.Label(12)->text(), QStringLiteral("370"));
        QCOMPARE(sheet.Label14(0)->text(), QStringLiteral("Zoé"));
        QCOMPARE(sheet.Label15(0)->text(), QStringLiteral(" 370"));
        const std::string file = TempFolder::Read("quintelle.ini");
        QVERIFY(file.find("Zo\xE9\r\n 370\r\n") != std::string::npos);

        QVERIFY(Active(sheet));
        PressKey(Qt::Key_Return);  // "Menu", focused
        QVERIFY(!sheet.isVisible());
        QVERIFY(Main().isVisible());
    }

    void aFaultlessGameEndsAtItsFirstMissedWord() {
        Start();
        QVERIFY(Active(Main()));
        QVERIFY(TabTo(Main().Command(2)));
        PressKey(Qt::Key_Return);  // Enter presses the focused "Le sans Faute"
        Form1& game = windows->GameWindow();
        QVERIFY(game.isVisible());
        QVERIFY(Active(game));
        // The colour window opened from the game hands the keyboard back to it.
        ChooseFromMenu(game, Qt::Key_O, 'c');
        QVERIFY(Active(Colours()));
        Click(Colours().Command(2));  // "&Annuler"
        QVERIFY(Active(game));
        PlayWord("ARBRE", 4.0);
        boxes->Then(QStringLiteral("Luc"));
        for (int attempt = 0; attempt < 5; ++attempt) {
            PlayWord("XXXXX", 4.0);
        }
        ScoreSheetWindow& sheet = windows->FaultlessSheet();
        QVERIFY(sheet.isVisible());
        QCOMPARE(sheet.Label(4)->text(), QStringLiteral("1"));
        QCOMPARE(sheet.Label14(0)->text(), QStringLiteral("Luc"));
        QCOMPARE(boxes->Shown.size(), std::size_t(1));
        QVERIFY(TempFolder::Read("quintelle.ini").find("Luc\r\n") != std::string::npos);
        QVERIFY(Active(sheet));
        PressKey(Qt::Key_Return);
        QVERIFY(Main().isVisible());
    }

    // The editor takes any five characters: a word of digits and a blank is
    // typed as it stands, found and scored in both games.
    void aWordOfDigitsAndABlankIsPlayedToItsEnd() {
        WriteWords({"12 45"});
        Start();
        QVERIFY(Active(Main()));
        Click(Main().Command(1));
        Form1& game = windows->GameWindow();
        QVERIFY(Active(game));
        PlayWord("21 54", 3.0);
        const QColor marks[] = {Qt::yellow, Qt::yellow, Qt::red, Qt::yellow, Qt::yellow};
        for (int column = 0; column < 5; ++column) {
            QCOMPARE(game.Cell(1, column)->text(), QString("21 54").mid(column, 1));
            QCOMPARE(Back(game.Cell(1, column)), marks[column]);
        }
        QCOMPARE(game.Cell(2, 0)->text(), QStringLiteral("1"));
        QCOMPARE(game.Cell(2, 3)->text(), QStringLiteral("4"));
        boxes->Then(QStringLiteral("Rapide"));
        for (int word = 0; word < 10; ++word) {
            PlayWord("12 45", 5.0);  // 53 s in all
        }
        ScoreSheetWindow& fast = windows->FastSheet();
        QVERIFY(fast.isVisible());
        QCOMPARE(fast.Label(4)->text(), QStringLiteral("400"));
        QCOMPARE(fast.Label(8)->text(), QStringLiteral("26.5"));
        QCOMPARE(fast.Label14(0)->text(), QStringLiteral("Rapide"));
        QVERIFY(Active(fast));
        PressKey(Qt::Key_Return);
        QVERIFY(Active(Main()));

        Click(Main().Command(2));
        QVERIFY(Active(game));
        QCOMPARE(game.Cell(1, 0)->text(), QStringLiteral("1"));
        PlayWord("12 45", 4.0);
        boxes->Then(QStringLiteral("Sans faute"));
        for (int attempt = 0; attempt < 5; ++attempt) {
            PlayWord("99 99", 4.0);
        }
        ScoreSheetWindow& faultless = windows->FaultlessSheet();
        QVERIFY(faultless.isVisible());
        QCOMPARE(faultless.Label(4)->text(), QStringLiteral("1"));
        QCOMPARE(faultless.Label14(0)->text(), QStringLiteral("Sans faute"));
        QCOMPARE(boxes->Inputs(), 2);
        QVERIFY(Active(faultless));
        PressKey(Qt::Key_Return);
        QVERIFY(Main().isVisible());
    }

    // Window managers that put a hidden window where its frame was would
    // move it by its title bar at each game.
    void theMainWindowComesBackWhereItWasAfterEachGame() {
        Start();
        QVERIFY(Active(Main()));
        QVERIFY(CentredOnScreen(Main()));
        const QRect before = Main().windowHandle()->frameGeometry();
        for (int game = 0; game < 3; ++game) {
            Click(Main().Command(1));
            QVERIFY(Active(windows->GameWindow()));
            ChooseFromMenu(windows->GameWindow(), Qt::Key_J, 'r');  // "&Retour au Menu"
            QVERIFY(Active(Main()));
            const bool back = QTest::qWaitFor(
                [this, before] { return Main().windowHandle()->frameGeometry() == before; }, 2000);
            QVERIFY2(back, qPrintable(QStringLiteral("game %1: at %2,%3, was at %4,%5")
                                          .arg(game + 1)
                                          .arg(Main().windowHandle()->frameGeometry().x())
                                          .arg(Main().windowHandle()->frameGeometry().y())
                                          .arg(before.x())
                                          .arg(before.y())));
        }
    }

    void theEditorRemovesOnlyWhatThePlayerHighlighted() {
        WriteWords({"ARBRE", "SALLE", "TERRE"});
        Start();
        QVERIFY(Active(Main()));
        ChooseFromMenu(Main(), Qt::Key_M, 'm');
        QListView* list = Main().List1();
        QVERIFY(list->isVisible());
        const QStringList read{QStringLiteral("ARBRE"), QStringLiteral("SALLE"),
                               QStringLiteral("TERRE")};
        QCOMPARE(ListEntries(list), read);

        // The list with the focus has a current row but nothing highlighted.
        QVERIFY(TabTo(list));
        QVERIFY(NothingSelected(list));
        Click(Main().Command(4));  // "Retirer"
        QCOMPARE(ListEntries(list), read);

        ClickListEntry(list, 1);
        Click(Main().Command(4));
        QCOMPARE(ListEntries(list),
                 (QStringList{QStringLiteral("ARBRE"), QStringLiteral("TERRE")}));
        Click(Main().Command(4));  // the removed entry was the selection
        QCOMPARE(list->model()->rowCount(), 2);

        boxes->Then(QStringLiteral("abcd"));  // too short: said, then asked again
        boxes->Then();                        // "Votre mot doit comporter 5 lettres !"
        boxes->Then(QStringLiteral("plume"));
        boxes->Then();             // "Mot ajouté !"
        Click(Main().Command(5));  // "Ajouter"
        QCOMPARE(boxes->Shown.size(), std::size_t(4));
        QCOMPARE(boxes->Shown[0].Title, QStringLiteral("Ajout de Mot"));
        QCOMPARE(boxes->Shown[1].Text, QStringLiteral("Votre mot doit comporter 5 lettres !"));
        QCOMPARE(boxes->Shown[3].Text, QStringLiteral("Mot ajouté !"));
        QCOMPARE(ListEntries(list), (QStringList{QStringLiteral("ARBRE"), QStringLiteral("TERRE"),
                                                 QStringLiteral("PLUME")}));

        Click(Main().Command(3));  // "Sauver..."
        QVERIFY(!list->isVisible());
        QVERIFY(Main().Command(1)->isVisible());
        QCOMPARE(WordsInFile(), (std::vector<std::string>{"ARBRE", "TERRE", "PLUME"}));

        QVERIFY(Active(Main()));
        ChooseFromMenu(Main(), Qt::Key_M, 'm');
        QCOMPARE(ListEntries(list), (QStringList{QStringLiteral("ARBRE"), QStringLiteral("TERRE"),
                                                 QStringLiteral("PLUME")}));
        QVERIFY(NothingSelected(list));
    }

    // At the end of a list longer than the box shows, the word added is in
    // sight while "Mot ajouté !" tells of it.
    void anAddedWordIsInTheListBeforeItIsAnnounced() {
        std::vector<std::string> words;
        for (char first = 'A'; first <= 'Z'; ++first) {
            words.push_back(std::string(1, first) + "ABLE");
        }
        WriteWords(words);
        Start();
        QVERIFY(Active(Main()));
        ChooseFromMenu(Main(), Qt::Key_M, 'm');
        QListView* list = Main().List1();
        QVERIFY(list->isVisible());
        QVERIFY(!list->viewport()->rect().contains(
            list->visualRect(list->model()->index(25, 0))));  // the last word out of sight

        QStringList whileAnnounced;
        bool addedInSight = false;
        boxes->WhileShown = [&](const ShownBox& box) {
            if (box.Text == QStringLiteral("Mot ajouté !")) {
                whileAnnounced = ListEntries(list);
                const QModelIndex added = list->model()->index(list->model()->rowCount() - 1, 0);
                addedInSight = list->viewport()->rect().contains(list->visualRect(added));
            }
        };
        boxes->Then(QStringLiteral("plume"));
        boxes->Then();             // "Mot ajouté !"
        Click(Main().Command(5));  // "Ajouter"
        QCOMPARE(boxes->Messages(), std::vector<QString>{QStringLiteral("Mot ajouté !")});
        QCOMPARE(whileAnnounced.size(), 27);
        QCOMPARE(whileAnnounced.last(), QStringLiteral("PLUME"));
        QVERIFY(addedInSight);
        QCOMPARE(ListEntries(list), whileAnnounced);
    }

    void theColourWindowWorksFromTheKeyboard() {
        Start();
        QVERIFY(Active(Main()));
        ChooseFromMenu(Main(), Qt::Key_O, 'c');
        QVERIFY(Colours().isVisible());
        QVERIFY(Active(Colours()));
        QVERIFY(CentredOnScreen(Colours()));

        // Tab enters the option buttons at the first; an arrow goes on.
        QVERIFY(TabTo(Colours().Option(1)));
        PressKey(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), Colours().Option(2));
        PressKey(Qt::Key_Space);  // "Fond du texte"
        QVERIFY(Colours().Option(2)->isChecked());
        QVERIFY(TabTo(Colours().Label3()));
        PressKey(Qt::Key_Return);  // "Définir..": the mixer's white
        QVERIFY(Colours().Text(1)->isEnabled());

        QVERIFY(TabTo(Colours().Text(1)));
        boxes->Then();
        TypeAsPlayer(QStringLiteral("300"));
        QCOMPARE(boxes->Shown.size(), std::size_t(1));
        QCOMPARE(boxes->Shown[0].Text,
                 QStringLiteral("La valeur doit être comprise entre 0 et 255"));
        QCOMPARE(boxes->Shown[0].Title, QStringLiteral("Erreur !"));
        QVERIFY(!boxes->Shown[0].ButtonPictures);
        QCOMPARE(Colours().Text(1)->text(), QStringLiteral("255"));
        QCOMPARE(Colours().HScroll(1)->value(), 255);

        // Enter in a box presses no button; each digit moves the bar on.
        QVERIFY(Active(Colours()));
        PressKey(Qt::Key_Return);
        QVERIFY(Colours().isVisible());
        QCOMPARE(QApplication::focusWidget(), Colours().Text(1));
        PressKey(Qt::Key_A, Qt::ControlModifier);
        TypeAsPlayer(QStringLiteral("12"));
        QCOMPARE(Colours().HScroll(1)->value(), 12);
        TypeAsPlayer(QStringLiteral("8"));
        QCOMPARE(Colours().HScroll(1)->value(), 128);
        QCOMPARE(Back(Colours().Label2()), QColor(128, 255, 255));

        QVERIFY(TabTo(Colours().Command(1)));
        PressKey(Qt::Key_Return);  // "&OK", focused
        QVERIFY(!Colours().isVisible());
        QVERIFY(Active(Main()));  // the keyboard back where the window came from
        QCOMPARE(windows->State().Settings().TextBackColour, RGB(128, 255, 255));
    }

    void theColourWindowWorksWithTheMouseAndSaves() {
        Start();
        QVERIFY(Active(Main()));
        ChooseFromMenu(Main(), Qt::Key_O, 'c');
        QVERIFY(Active(Colours()));
        ClickOption(Colours().Option(3));  // "Texte"
        Click(Colours().Label1(4));        // red
        QCOMPARE(Colours().Label2()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QVERIFY(!Colours().HScroll(1)->isEnabled());
        Click(Colours().Command(4));  // "&Sauver"
        QVERIFY(Colours().isVisible());
        const std::string file = TempFolder::Read("quintelle.ini");
        std::vector<std::string> lines;
        for (std::size_t at = 0, end; (end = file.find("\r\n", at)) != std::string::npos;
             at = end + 2) {
            lines.push_back(file.substr(at, end - at));
        }
        QVERIFY(lines.size() >= 4);
        QCOMPARE(lines[2], std::string(" 255"));
        QCOMPARE(lines[3], std::string("-1"));  // the sounds stay off
        Click(Colours().Label3());              // "Définir..": the bars' white
        QCOMPARE(Colours().Label2()->palette().color(QPalette::WindowText), QColor(255, 255, 255));
        QScrollBar* green = Colours().HScroll(2);
        QTest::mouseClick(green, Qt::LeftButton, Qt::NoModifier,
                          QPoint(green->width() / 3, green->height() / 2));
        QCOMPARE(green->value(), 245);  // one large step towards the click
        QCOMPARE(Colours().Text(2)->text(), QStringLiteral("245"));
        QCOMPARE(Colours().Label2()->palette().color(QPalette::WindowText), QColor(255, 245, 255));
        Click(Colours().Command(2));  // "&Annuler"
        QVERIFY(!Colours().isVisible());
        QCOMPARE(windows->State().Settings().TextColour, 0);
    }

    void withoutSettingsTheColourWindowComesCentredAfterItsMessage() {
        std::remove("quintelle.ini");
        boxes->Then();  // the start's own message
        Start();
        QVERIFY(Active(Main()));
        // Centred on the screen, as the main window is next, give or take the
        // half of its title bar that is not known before it shows.
        const QPoint middle = Main().screen()->availableGeometry().center();
        const QPoint box = boxes->Shown[0].Frame.center();
        QVERIFY2(
            std::abs(box.x() - middle.x()) <= 2 && std::abs(box.y() - middle.y()) <= 20,
            qPrintable(QStringLiteral("the start's message at %1,%2, the screen's middle %3,%4")
                           .arg(box.x())
                           .arg(box.y())
                           .arg(middle.x())
                           .arg(middle.y())));
        boxes->Then();
        ChooseFromMenu(Main(), Qt::Key_O, 'c');
        QCOMPARE(boxes->Shown.size(), std::size_t(2));
        QCOMPARE(boxes->Shown[1].Text, QString::fromStdString(SettingsReadError));
        QVERIFY(!boxes->Shown[1].Under.contains(QStringLiteral("Choix des Couleurs")));
        QVERIFY(boxes->Shown[1].Under.contains(QStringLiteral("Quintelle")));
        QVERIFY(Colours().isVisible());
        QVERIFY(CentredOnScreen(Colours()));
    }

    void helpAndTheAboutBox() {
        Start();
        QVERIFY(Active(Main()));
        boxes->Then();
        PressKey(Qt::Key_F1);
        QCOMPARE(boxes->Shown.size(), std::size_t(1));
        QCOMPARE(boxes->Shown[0].Text, QString::fromStdString(HelpReadError));
        TempFolder::Write("quintelle.hlp", "<html><body><h1>Règles</h1></body></html>");
        QVERIFY(Active(Main()));
        PressKey(Qt::Key_F1);
        QVERIFY(windows->Help().isVisible());
        QVERIFY(WholeOnScreen(windows->Help()));  // at any scale: capped, its text scrolls
        QVERIFY(windows->Help().toPlainText().contains(QStringLiteral("Règles")));
        QTest::keyClick(&windows->Help(), Qt::Key_Escape);
        QVERIFY(!windows->Help().isVisible());

        QVERIFY(Active(Main()));
        ChooseFromMenu(Main(), Qt::Key_Question, 'p');
        Form7& about = windows->AboutBox();
        QVERIFY(Active(about));
        QVERIFY(CentredOnScreen(about));
        QCOMPARE(about.findChild<QLabel*>()->text(), QStringLiteral("Quintelle 1.10"));
        QCOMPARE(QApplication::focusWidget(), about.Command1());
        PressKey(Qt::Key_Return);  // "Okay !"
        QVERIFY(!about.isVisible());
        QVERIFY(Main().isVisible());
        QVERIFY(Active(Main()));
    }

    void quitterEndsTheProgramAndWritesNothing() {
        Start();
        QVERIFY(Active(Main()));
        ChooseFromMenu(Main(), Qt::Key_Question, 'p');
        QVERIFY(windows->AboutBox().isVisible());
        QVERIFY(Active(Main()));
        const FolderSnapshot before = SnapshotFolder();
        ChooseFromMenu(Main(), Qt::Key_J, 'q');
        QVERIFY(windows->State().Ended());
        QVERIFY(!Main().isVisible());
        QVERIFY(!windows->AboutBox().isVisible());
        QVERIFY(SnapshotFolder() == before);
        ClearProgramEnd();
    }
};

QTEST_MAIN(AcceptanceTest)
#include "AcceptanceTest.moc"
