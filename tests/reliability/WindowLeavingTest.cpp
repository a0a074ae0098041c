// Leaving a game at any moment through the real windows, offscreen: the close
// box, "&Retour au Menu" and "&Quitter" at every step of a word (each letter
// of each attempt, while a row is marked, both pauses, the pause of the last
// word) and the record's name box closed. Afterwards no game goes on hidden,
// the main window is back (or every window is gone after "&Quitter"), and no
// file has been written.

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>

#include "WindowDriving.h"
#include "program/Program.h"
#include "windows/Form3.h"
#include "windows/ScoreSheetWindow.h"

namespace {

// The list holds one word: every draw is ARBRE.
const std::string Secret = "ARBRE";
const std::string Wrong = "AIMER";

enum class Leave { CloseBox, Menu, Quit };

// Where in a game the player leaves.
struct Moment {
    int WordsBefore = 0;     // words found first
    int AttemptsBefore = 0;  // wrong attempts of the word left
    int Letters = 0;         // letters of the next attempt typed before leaving
    // Leaving while the next attempt is marked: the request waits for the
    // marking's end, then the pause that follows, if any, handles it.
    enum { WhileTyping, WhileMarking } When = WhileTyping;
    bool Faultless = false;
    bool Found = false;  // the marked attempt is the word
};

}  // namespace

Q_DECLARE_METATYPE(Moment)
Q_DECLARE_METATYPE(Leave)

class WindowLeavingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<ProgramWindows> windows;
    std::string wordsBefore;
    std::string settingsBefore;

    Form1& Game() { return windows->GameWindow(); }
    Form3& Main() { return windows->MainWindow(); }
    Program& State() { return windows->State(); }

    void DoLeave(Leave how) {
        switch (how) {
            case Leave::CloseBox:
                Game().close();
                break;
            case Leave::Menu:
                Game().Mnu_mnu()->trigger();
                break;
            case Leave::Quit:
                Game().Mnu_quitter()->trigger();
                break;
        }
    }

    void PlayUntilLeaving(const Moment& at, Leave how) {
        (at.Faultless ? Main().Command(2) : Main().Command(1))->click();
        QVERIFY(Game().isVisible());
        for (int word = 0; word < at.WordsBefore; ++word) {
            TypeIntoGame(Game(), Secret);
        }
        for (int attempt = 0; attempt < at.AttemptsBefore; ++attempt) {
            TypeIntoGame(Game(), Wrong);
        }
        if (at.When == Moment::WhileTyping) {
            TypeIntoGame(Game(), Secret.substr(0, std::size_t(at.Letters)));
            DoLeave(how);
            return;
        }
        const std::string attempt = at.Found ? Secret : Wrong;
        TypeIntoGame(Game(), attempt.substr(0, 4));
        bool left = false;
        bool inPause = false;
        QTimer::singleShot(0, this, [&] {
            left = true;
            inPause = State().Game().FlowRunning;
            DoLeave(how);
        });
        TypeIntoGame(Game(), attempt.substr(4));
        QTRY_VERIFY(left);
        const bool pauses = at.Found || at.AttemptsBefore == 4;
        QVERIFY2(inPause == pauses, "left in the pause that follows the marking, or after it");
    }

    void CheckNothingWritten() {
        QCOMPARE(TempFolder::Read("mots.dat"), wordsBefore);
        QCOMPARE(TempFolder::Read("quintelle.ini"), settingsBefore);
    }

private slots:
    void init() {
        folder = std::make_unique<TempFolder>();
        WriteWords({Secret});
        WriteQuietSettings();
        wordsBefore = TempFolder::Read("mots.dat");
        settingsBefore = TempFolder::Read("quintelle.ini");
        windows = std::make_unique<ProgramWindows>();
        windows->PlatformServices().SetPauseScale(0.002);
        windows->Start();
    }
    void cleanup() {
        const bool ended = windows && State().Ended();
        windows.reset();
        folder.reset();
        if (ended) {
            ClearProgramEnd();
        }
    }

    void leavesConsistently_data() {
        QTest::addColumn<Moment>("at");
        QTest::addColumn<Leave>("how");
        std::vector<std::pair<std::string, Moment>> moments;
        for (int attempt = 0; attempt < 5; ++attempt) {
            for (int letters = 0; letters < 5; ++letters) {
                moments.push_back({"typing attempt " + std::to_string(attempt + 1) + " letter " +
                                       std::to_string(letters),
                                   Moment{0, attempt, letters}});
            }
        }
        moments.push_back({"marking attempt 2", Moment{0, 1, 0, Moment::WhileMarking}});
        moments.push_back(
            {"pause after a found word", {1, 2, 0, Moment::WhileMarking, false, true}});
        moments.push_back({"pause after the last word of a fast game",
                           {9, 0, 0, Moment::WhileMarking, false, true}});
        moments.push_back({"pause after a missed word", {1, 4, 0, Moment::WhileMarking}});
        moments.push_back({"pause ending a faultless game", {2, 4, 0, Moment::WhileMarking, true}});
        moments.push_back({"typing in a faultless game", {3, 2, 3, Moment::WhileTyping, true}});
        for (const auto& [name, moment] : moments) {
            for (const auto& [leaveName, how] :
                 {std::pair{"close box", Leave::CloseBox}, std::pair{"menu", Leave::Menu},
                  std::pair{"quit", Leave::Quit}}) {
                QTest::newRow((name + ", " + leaveName).c_str()) << moment << how;
            }
        }
    }

    void leavesConsistently() {
        QFETCH(Moment, at);
        QFETCH(Leave, how);
        BoxAnswers answers;
        answers.Always();
        PlayUntilLeaving(at, how);
        if (QTest::currentTestFailed()) {
            return;
        }
        // Once no pause runs any more, a flow left behind would have gone on.
        QTRY_VERIFY(!windows->PlatformServices().Pausing());
        QCOMPARE(answers.Inputs(), 0);
        QVERIFY(answers.Messages().empty());
        QVERIFY(!windows->FastSheet().isVisible());
        QVERIFY(!windows->FaultlessSheet().isVisible());
        QVERIFY(!Game().isVisible());
        QVERIFY(!State().Game().Loaded);
        CheckNothingWritten();
        if (how == Leave::Quit) {
            QVERIFY(State().Ended());
            QVERIFY(!Main().isVisible());
            return;
        }
        QVERIFY(Main().isVisible());
        // The hidden window takes no letter, and a new game starts afresh.
        QTest::keyClicks(Game().Text1(0), QStringLiteral("arbre"));
        QCOMPARE(int(State().Values().WordsFound), at.WordsBefore);
        Main().Command(1)->click();
        QVERIFY(Game().isVisible());
        QCOMPARE(Game().Cell(1, 0)->text(), QStringLiteral("A"));
        QCOMPARE(Game().Cell(1, 3)->text(), QStringLiteral("R"));
        QVERIFY(Game().Cell(1, 1)->text().isEmpty());
        QVERIFY(Game().Cell(2, 0)->text().isEmpty());
        QCOMPARE(Game().Label(GameLabel::Label10)->text(), QStringLiteral("0"));
        QCOMPARE(Game().Label(GameLabel::Label9)->text(), QStringLiteral("0"));
        QCOMPARE(Game().Label(GameLabel::Label11)->text(), QStringLiteral("0 s"));
        for (int i = 0; i < 5; ++i) {
            QVERIFY(Game().Text1(i)->text().isEmpty());
        }
        TypeIntoGame(Game(), Secret);
        QCOMPARE(Game().Label(GameLabel::Label10)->text(), QStringLiteral("1"));
    }

    // The record's name box closed instead of answered: the record is kept
    // with an empty name and saved, and the sheet's close box leads back.
    void closingTheNameBoxKeepsTheRecordWithoutAName() {
        BoxAnswers answers;
        answers.Always({}, Qt::Key_Escape);
        Main().Command(2)->click();
        for (int word = 0; word < 2; ++word) {
            TypeIntoGame(Game(), Secret);
        }
        for (int attempt = 0; attempt < 5; ++attempt) {
            TypeIntoGame(Game(), Wrong);
        }
        QCOMPARE(answers.Inputs(), 1);
        ScoreSheetWindow& sheet = windows->FaultlessSheet();
        QVERIFY(sheet.isVisible());
        QVERIFY(sheet.Label14(0)->text().isEmpty());
        QCOMPARE(sheet.Label15(0)->text(), QStringLiteral(" 2"));
        QVERIFY(TempFolder::Read("quintelle.ini") != settingsBefore);
        sheet.close();
        QVERIFY(Main().isVisible());
        QVERIFY(!sheet.isVisible());
        QVERIFY(!State().Game().Loaded);
    }
};

QTEST_MAIN(WindowLeavingTest)
#include "WindowLeavingTest.moc"
