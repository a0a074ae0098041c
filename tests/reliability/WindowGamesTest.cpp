// Fifty complete games played through the real windows, offscreen: random
// proposals typed key by key into the game window, half fast and half
// faultless games, sounds on and off. After every proposal the window shows
// the marks of a second reading of the marking rule and the counters of the
// game; every game ends on its score sheet, whose "Menu" leads back to the
// main window.

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "MarkingRule.h"
#include "WindowDriving.h"
#include "program/Program.h"
#include "windows/Form3.h"
#include "windows/ScoreSheetWindow.h"
#include "windows/WindowLook.h"

// Plays whole games by clicking and typing, then compares what the windows show with the program's
// own state and with a count kept here. The slot init prepares files and windows once, and a
// single slot plays all the games on them, so records, the sounds setting and the clock carry over
// from one game to the next. PlayGame draws each proposal, moves the shared clock, types the word
// and calls the Compare methods. A failed check leaves only the method it stands in, so callers
// ask currentTestFailed before going on.
class WindowGamesTest : public QObject {
    Q_OBJECT

    static constexpr int Games = 50;

    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<ProgramWindows> windows;
    // The seed is fixed, so a failing run can be repeated with the same words, proposals and
    // times; an added or removed call of Between changes every draw after it.
    std::mt19937 generator{20250101};
    std::vector<std::string> words;
    // The time in seconds that the windows get as their clock. It moves only when PlayGame adds to
    // it, so penalties do not depend on how fast the test runs.
    double now = 36000.0;
    int proposals = 0;

    Form1& Game() { return windows->GameWindow(); }
    Program& State() { return windows->State(); }
    int Between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(generator);
    }

    QColor MarkColour(Mark mark) {
        return mark == Mark::WellPlaced ? QColor(255, 0, 0)
               : mark == Mark::Present  ? QColor(255, 255, 0)
                                        : QColor(255, 255, 255);
    }

    // Out of ten draws, 0 to 3 give the secret, 4 to 6 a listed word with its first letter
    // replaced by the secret's, and 7 to 9 a listed word as it is. The last two can still produce
    // the secret by chance, so the caller compares the text instead of relying on the kind drawn.
    std::string Proposal(const std::string& secret) {
        const int kind = Between(0, 9);
        if (kind < 4) {
            return secret;
        }
        std::string other = words[std::size_t(Between(0, int(words.size()) - 1))];
        if (kind < 7) {
            other[0] = secret[0];  // the given letter, as a player types it
        }
        return other;
    }

    // Row `row` of the window: its letters and, by colour, its marks.
    void CompareRow(int row, const std::array<std::string, 5>& letters,
                    const std::array<Mark, 5>& marks) {
        // Rows count from 1 and columns from 0, as in the calls of Cell.
        for (int c = 0; c < 5; ++c) {
            QCOMPARE(Game().Cell(row, c)->text(), QString::fromStdString(letters[std::size_t(c)]));
            QCOMPARE(Background(Game().Cell(row, c)), MarkColour(marks[std::size_t(c)]));
        }
    }

    void CompareCounters(int found, int proposed) {
        QCOMPARE(int(State().Values().WordsFound), found);
        QCOMPARE(int(State().Values().WordsProposed), proposed);
        QCOMPARE(Game().Label(GameLabel::Label10)->text(), QString::number(found));
        QCOMPARE(Game().Label(GameLabel::Label9)->text(), QString::number(proposed));
        // The penalty is not worked out a second time: this only checks that the label shows the
        // program's value followed by " s".
        QCOMPARE(Game().Label(GameLabel::Label11)->text(),
                 QString::number(State().Values().TimePenalty) + QStringLiteral(" s"));
    }

    // Plays one game from the main window's button to the return from the score sheet. The local
    // counters are this test's own tally: found counts words found, proposed counts words
    // finished, found or missed, and not single attempts.
    void PlayGame(bool fast) {
        (fast ? windows->MainWindow().Command(1) : windows->MainWindow().Command(2))->click();
        QVERIFY(Game().isVisible());
        QVERIFY(!windows->MainWindow().isVisible());
        int found = 0;
        int proposed = 0;
        int row = 1;
        bool ended = false;
        while (!ended) {
            // A copy, taken before typing: finishing a word makes the program go on to another
            // secret, while the checks below still need this one.
            const std::string secret = State().Values().SecretWord;
            QCOMPARE(Game().Cell(row, 0)->text(), QString::fromStdString(secret.substr(0, 1)));
            const std::string typed = Proposal(secret);
            std::array<std::string, 5> letters;
            for (std::size_t k = 0; k < 5; ++k) {
                letters[k] = typed.substr(k, 1);
            }
            const std::array<Mark, 5> marks = MarksOf(letters, secret);
            const bool foundNow = typed == secret;
            // The fifth row is the last attempt, so a wrong word there finishes the secret as
            // missed.
            const bool missedNow = !foundNow && row == 5;
            // The row as it shows during the pause that follows a found word.
            bool seenInPause = false;
            if (foundNow) {
                // The timer is queued before the typing and can fire only when an event loop runs,
                // which the pause inside TypeIntoGame must provide. The lambda holds references to
                // locals of this pass, so its result is read right after the typing.
                QTimer::singleShot(0, this, [&] {
                    for (int c = 0; c < 5; ++c) {
                        // Stopping at the first box that is not red leaves the flag true only if
                        // all five are red.
                        seenInPause = Background(Game().Cell(row, c)) == QColor(255, 0, 0);
                        if (!seenInPause) {
                            break;
                        }
                    }
                });
            }
            // Adds 0 to 10 seconds in quarter steps, so half seconds, where rounding matters,
            // occur too. A draw of 6 adds 1.5.
            now += Between(0, 40) * 0.25;
            TypeIntoGame(Game(), typed);
            ++proposals;
            if (foundNow || missedNow) {
                QVERIFY2(!foundNow || seenInPause, "the found row all red during its pause");
                found += foundNow;
                ++proposed;
                row = 1;
                // A fast game goes on through missed words until ten are found; a faultless game
                // ends at its first missed word, however many were found.
                ended = fast ? found == 10 : missedNow;
            } else {
                CompareRow(row, letters, marks);
                ++row;
            }
            if (!ended) {
                CompareCounters(found, proposed);
                // The keyboard is back in the first box once the window is
                // active again: a window manager may first activate a window
                // that has just gone, then the game window.
                QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Game().Text1(0)));
            }
            // Without this exit a failed CompareRow or CompareCounters would go unnoticed here,
            // and the loop would type on into a game in an unexpected state.
            if (QTest::currentTestFailed()) {
                return;
            }
        }
        ScoreSheetWindow& sheet = fast ? windows->FastSheet() : windows->FaultlessSheet();
        QVERIFY(sheet.isVisible());
        QVERIFY(!Game().isVisible());
        QVERIFY(!windows->MainWindow().isVisible());
        const ScoreSheet& shown = fast ? State().FastSheet() : State().FaultlessSheet();
        QCOMPARE(sheet.Label(4)->text(), FromCp1252(shown.Label4));
        // A fast game ends with ten words found, at 40 points each, hence the constant 400; a
        // faultless sheet shows the plain number of words.
        QCOMPARE(sheet.Label(4)->text(), fast ? QStringLiteral("400") : QString::number(found));
        const RecordTable& table =
            fast ? State().Settings().FastRecords : State().Settings().FaultlessRecords;
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(sheet.Label14(i)->text(), FromCp1252(table[std::size_t(i)].Name));
            QCOMPARE(sheet.Label15(i)->text(), FromCp1252(table[std::size_t(i)].Score));
        }
        sheet.Command1()->click();
        QVERIFY(windows->MainWindow().isVisible());
        QVERIFY(!sheet.isVisible());
        QVERIFY(!Game().isVisible());
        QVERIFY(!State().Game().Loaded);
    }

private slots:
    void init() {
        folder = std::make_unique<TempFolder>();
        // Six letters for five places make repeated letters frequent, which are the harder cases
        // of the marking rule.
        const std::string letters = "AERSTL";
        for (int i = 0; i < 40; ++i) {
            std::string word;
            for (int j = 0; j < 5; ++j) {
                word += letters[std::size_t(Between(0, int(letters.size()) - 1))];
            }
            words.push_back(word);
        }
        WriteWords(words);
        WriteQuietSettings();
        windows = std::make_unique<ProgramWindows>();
        windows->PlatformServices().SetClock([this] { return now; });
        windows->PlatformServices().SetPauseScale(0.002);
        windows->Start();
    }
    // The windows go before the folder, so the program is gone when its files are.
    void cleanup() {
        windows.reset();
        folder.reset();
    }

    void fiftyGamesThroughTheWindows() {
        BoxAnswers answers;
        for (int game = 0; game < Games; ++game) {
            // Triggers the sounds entry before games 1, 5, 9 and so on, counted from 0. Each
            // setting thus lasts four games, two fast and two faultless.
            if (game % 4 == 1) {
                windows->MainWindow().Mnu_sons()->trigger();
            }
            // Every third game closes the name box with Escape. As fast and faultless games
            // alternate, six games in a row cover both keys with both kinds.
            answers.Always(QStringLiteral("Joueur"),
                           game % 3 == 0 ? Qt::Key_Escape : Qt::Key_Return);
            PlayGame(game % 2 == 0);
            if (QTest::currentTestFailed()) {
                qWarning("game %d of %d failed", game + 1, Games);
                return;
            }
        }
        QVERIFY(answers.Messages().empty());
        QVERIFY(!answers.TypedOutsideTheBox);
        // Guards against a run in which no game reached the name box, which would leave record
        // entry untested.
        QVERIFY(answers.Inputs() > 0);
        qInfo("%d games played through the windows: %d proposals, %d records entered", Games,
              proposals, answers.Inputs());
    }
};

QTEST_MAIN(WindowGamesTest)
#include "WindowGamesTest.moc"
