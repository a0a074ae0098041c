// The game attacked from outside, as a hostile or unlucky player would: names
// and scores that look like markup, help files that name devices, pipes and
// the system's files or that nest without end, sounds that would play for an
// hour. Each row is a condition, an operation played through the real windows
// and the result expected. A row runs in a child process of its own, under a
// memory limit, and a watchdog fails it when the program has not answered for
// two seconds; each row prints its time and its peak memory.

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextTable>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "GuardedChild.h"
#include "WindowDriving.h"
#include "platform/QtPlatform.h"
#include "program/Program.h"
#include "support/FileMessages.h"
#include "windows/Form3.h"
#include "windows/HelpWindow.h"
#include "windows/ScoreSheetWindow.h"
#include "windows/WindowLook.h"

namespace {

// Far more than the program needs (its address space is about 400 MB, its
// resident memory 40 MB), far less than the attacks took.
constexpr rlim_t AddressSpaceLimit = rlim_t{1536} * 1024 * 1024;
// A row fails past this much resident memory: five times what the program
// takes for a game or for its own help.
constexpr long PeakMegabytesLimit = 200;

// What the player does.
enum class Operation {
    StartProgram,     // starts the program
    StartFaultless,   // starts the faultless game
    FinishFaultless,  // plays a faultless game to its score sheet (one word)
    FinishTwice,      // the same, then starts the faultless game again
    OpenHelp,         // opens the help
    FollowHelpLink,   // opens the help and follows its first link
    PlayMarkSound,    // plays "rouge.son" as a mark does
    MarkRow,          // marks a row with the sounds on
};

// What the program must show afterwards.
enum class Expected {
    AsStored,      // the record's name and score, exactly as the file holds them
    AsTyped,       // the typed name, on the sheet, in the file and in the next game
    NoRed,         // the same, and no red on the sheet
    HelpShown,     // the help window, with none of what lies outside the folder
    HelpPicture,   // the help window with the folder's picture drawn
    SamePage,      // after the link, the help's own page
    OtherPage,     // after the link, the folder's other page
    HelpMessage,   // the help's error message and no help window
    OwnHelp,       // the game's own help, with all its text and tables
    Answered,      // the program answered: the sound has ended
    RowMarked,     // the row is marked, silently
    SettingsRead,  // the settings' read message, the main window, the file as it was
    WordsMissing,  // the word file's missing-file message, and nothing created
};

struct Attack {
    Operation Do = Operation::OpenHelp;
    Expected Then = Expected::HelpShown;
    std::string Name;         // the faultless game's best record name
    std::string Score = "0";  // and its score
    std::string Help;         // the help file's contents
    std::string Sound;        // the three sounds' contents
    std::string Typed;        // the name typed for a record
    bool NeedsSoundServer = false;
    std::uintmax_t SparseSettingsBytes = 0;  // the settings file made this long, sparse
    bool DanglingWords = false;              // "mots.dat" a link to a file that does not exist
};

const QString HelpMessage = QString::fromStdString(HelpReadError);
const QString SettingsMessage = QString::fromStdString(SettingsReadError);
const QString WordsMessage = QString::fromStdString(WordsReadError);
const char* const WordsTarget = "../dehors/mots.dat";
// Words that are only in the files that lie outside the game folder.
const QString OutsideText = QStringLiteral("DEHORS");
const QString OtherPageText = QStringLiteral("AUTRE PAGE");
const QColor PictureColour(10, 200, 30);

std::string Repeated(const std::string& text, int count) {
    std::string all;
    for (int i = 0; i < count; ++i) {
        all += text;
    }
    return all;
}

std::string NestedTables(int depth) {
    return "<html><body>" + Repeated("<table><tr><td>x", depth) +
           Repeated("</td></tr></table>", depth) + "</body></html>";
}

std::string HelpPage(const std::string& body) {
    return "<html><body><h1>Aide</h1><p>" + body +
           "</p><p><a name=\"fin\">Fin</a></p></body></html>";
}

// Settings with sounds on or off, and a faultless record of `name`, `score`.
std::string SettingsText(bool soundsOn, const std::string& name, const std::string& score) {
    SettingsLines lines;
    lines.SoundOff = soundsOn ? " 0" : "-1";
    lines.Records = {"", "", name, score};
    return SettingsFileText(lines);
}

void PutLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// A mono 16-bit WAV file of `frames` frames of a soft tone at `rate`.
std::string Wav(std::uint32_t rate, std::uint32_t frames) {
    std::string bytes = "RIFF";
    PutLittleEndian(bytes, 36 + 2 * frames, 4);
    bytes += "WAVEfmt ";
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, rate, 4);
    PutLittleEndian(bytes, rate * 2, 4);
    PutLittleEndian(bytes, 2, 2);
    PutLittleEndian(bytes, 16, 2);
    bytes += "data";
    PutLittleEndian(bytes, 2 * frames, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        PutLittleEndian(bytes, (i / 20) % 2 ? 2000 : 0xF830, 2);
    }
    return bytes;
}

void WritePicture(const std::string& name) {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(PictureColour);
    image.save(QString::fromStdString(name), "PNG");
}

// Beside the game folder: files the help must never show.
void PutOutsideFiles() {
    std::filesystem::create_directory("../dehors");
    WritePicture("../dehors/image.png");
    TempFolder::Write("../dehors/page.html", "<html><body><p>DEHORS</p></body></html>");
    std::filesystem::create_symlink("../dehors/image.png", "lien.png");
    std::filesystem::create_symlink("../dehors/page.html", "lien.html");
    mkfifo("tube", 0644);
    WritePicture("image.png");
    TempFolder::Write("autre.html", "<html><body><p>AUTRE PAGE</p></body></html>");
}

std::string OwnHelp() {
    std::ifstream in(QUINTELLE_DATA_FOLDER "/quintelle.hlp", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int TablesIn(const QTextDocument& document) {
    int tables = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        if (cursor.currentTable() != nullptr && cursor.currentTable()->cellAt(cursor).row() == 0 &&
            cursor.currentTable()->cellAt(cursor).column() == 0 &&
            cursor.currentTable()->cellAt(cursor).firstCursorPosition().block() == block) {
            ++tables;
        }
    }
    return tables;
}

// Whether a widget has been drawn since the watch began.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget& widget) { widget.installEventFilter(this); }
    bool Painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        Painted = Painted || event->type() == QEvent::Paint;
        return false;
    }
};

bool Shows(QWidget& widget, const QColor& colour) {
    const QImage image = widget.grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (colour == QColor(255, 0, 0)
                    ? pixel.red() > 180 && pixel.green() < 90 && pixel.blue() < 90
                    : pixel == colour) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

Q_DECLARE_METATYPE(Attack)

class AttackTableTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<ProgramWindows> windows;

    Program& State() { return windows->State(); }

    void Start() {
        windows = std::make_unique<ProgramWindows>();
        windows->PlatformServices().SetPauseScale(0.002);
        windows->Start();
    }

    void PlayFaultless(BoxAnswers& answers) {
        windows->MainWindow().Command(2)->click();
        QVERIFY(windows->GameWindow().isVisible());
        TypeIntoGame(windows->GameWindow(), "ARBRE");
        for (int row = 1; row <= 5; ++row) {
            TypeIntoGame(windows->GameWindow(), "ZZZZZ");
        }
        QTRY_VERIFY(windows->FaultlessSheet().isVisible());
        QCOMPARE(windows->FaultlessSheet().Label(4)->text(), QStringLiteral("1"));
        QVERIFY(answers.Messages().empty());
    }

    // The record of the faultless game as the game window shows it.
    void CompareGameRecord(const std::string& name, const std::string& score) {
        QVERIFY(windows->GameWindow().isVisible());
        windows->GameWindow().grab();  // drawn, as the player sees it
        QCOMPARE(windows->GameWindow().Label(GameLabel::Label22)->text(),
                 QStringLiteral("Réalisé par ") + FromCp1252(name));
        QCOMPARE(windows->GameWindow().Label(GameLabel::Label21)->text(),
                 QStringLiteral("Record : ") + FromCp1252(score));
    }

    void Run(const Attack& attack) {
        BoxAnswers answers;
        answers.Always(QString::fromStdString(attack.Typed));
        Start();
        HelpWindow& help = windows->Help();
        switch (attack.Do) {
            case Operation::StartProgram:
                break;
            case Operation::StartFaultless:
                windows->MainWindow().Command(2)->click();
                if (attack.Then == Expected::AsStored) {
                    CompareGameRecord(attack.Name, attack.Score);
                    return;
                }
                break;
            case Operation::FinishFaultless:
            case Operation::FinishTwice:
                PlayFaultless(answers);
                break;
            case Operation::OpenHelp:
            case Operation::FollowHelpLink: {
                // Drawn through the event loop, which the watchdog sees turn.
                PaintWatch drawn(*help.viewport());
                windows->MainWindow().Mnu_aide()->trigger();
                QTRY_VERIFY(drawn.Painted || !answers.Messages().empty());
                break;
            }
            case Operation::PlayMarkSound:
                windows->PlatformServices().PlaySoundSync("rouge.son");
                QCOMPARE(attack.Then, Expected::Answered);
                return;
            case Operation::MarkRow:
                windows->MainWindow().Command(2)->click();
                TypeIntoGame(windows->GameWindow(), "RAXEZ");
                QCOMPARE(Background(windows->GameWindow().Cell(1, 0)), QColor(255, 255, 0));
                QCOMPARE(Background(windows->GameWindow().Cell(1, 1)), QColor(255, 255, 0));
                QCOMPARE(windows->GameWindow().Cell(2, 0)->text(), QStringLiteral("A"));
                return;
        }
        if (QTest::currentTestFailed()) {
            return;
        }
        ScoreSheetWindow& sheet = windows->FaultlessSheet();
        sheet.grab();  // drawn, as the player sees it
        switch (attack.Then) {
            case Expected::AsStored:
            case Expected::NoRed:
                QCOMPARE(sheet.Label14(0)->text(), FromCp1252(attack.Name));
                QCOMPARE(sheet.Label15(0)->text(), FromCp1252(attack.Score));
                if (attack.Then == Expected::NoRed) {
                    QVERIFY2(!Shows(*sheet.Label14(0), QColor(255, 0, 0)), "the name shows in red");
                }
                break;
            case Expected::AsTyped: {
                const QString typed = QString::fromStdString(attack.Typed);
                QCOMPARE(sheet.Label14(0)->text(), typed);
                QVERIFY(TempFolder::Read("quintelle.ini").find("\r\n" + attack.Typed + "\r\n") !=
                        std::string::npos);
                sheet.Command1()->click();
                QVERIFY(windows->MainWindow().isVisible());
                windows->MainWindow().Command(2)->click();
                CompareGameRecord(attack.Typed, " 1");
                break;
            }
            case Expected::HelpShown:
            case Expected::HelpPicture:
            case Expected::OwnHelp:
                QVERIFY(answers.Messages().empty());
                QVERIFY(help.isVisible());
                QVERIFY(!help.toPlainText().contains(OutsideText));
                QCOMPARE(Shows(*help.viewport(), PictureColour),
                         attack.Then == Expected::HelpPicture);
                if (attack.Then == Expected::OwnHelp) {
                    QTextDocument raw;
                    raw.setHtml(QString::fromStdString(attack.Help));
                    QCOMPARE(help.toPlainText(), raw.toPlainText());
                    QCOMPARE(TablesIn(*help.document()), TablesIn(raw));
                    QVERIFY(TablesIn(raw) > 0);
                }
                break;
            case Expected::SamePage:
            case Expected::OtherPage: {
                QVERIFY(help.isVisible());
                QApplication::setActiveWindow(&help);
                help.setFocus();
                QTest::keyClick(&help, Qt::Key_Tab);
                QVERIFY2(help.textCursor().hasSelection(), "no link to follow");
                const QSignalSpy followed(&help, &QTextBrowser::anchorClicked);
                QTest::keyClick(&help, Qt::Key_Return);
                QTRY_COMPARE(followed.count(), 1);
                const QString shown = help.toPlainText();
                QVERIFY(!shown.contains(OutsideText));
                QVERIFY(!shown.contains(QStringLiteral("root:")));
                QCOMPARE(shown.contains(OtherPageText), attack.Then == Expected::OtherPage);
                QCOMPARE(shown.contains(QStringLiteral("Aide")), attack.Then == Expected::SamePage);
                break;
            }
            case Expected::HelpMessage:
                QCOMPARE(answers.Messages().size(), std::size_t(1));
                QCOMPARE(answers.Messages()[0], HelpMessage);
                QVERIFY(!help.isVisible());
                break;
            case Expected::SettingsRead:
                QCOMPARE(answers.Messages().size(), std::size_t(1));
                QCOMPARE(answers.Messages()[0], SettingsMessage);
                QVERIFY(windows->MainWindow().isVisible());
                QCOMPARE(std::filesystem::file_size("quintelle.ini"), attack.SparseSettingsBytes);
                break;
            case Expected::WordsMissing:
                QVERIFY(!answers.Messages().empty());
                QCOMPARE(answers.Messages()[0], WordsMessage);
                QVERIFY2(!std::filesystem::exists(WordsTarget), "the link's target was created");
                break;
            case Expected::Answered:
            case Expected::RowMarked:
                break;
        }
        QVERIFY(!QTest::currentTestFailed());
    }

private slots:
    void attacks_data() {
        QTest::addColumn<Attack>("attack");
        using O = Operation;
        using E = Expected;
        const std::string zero = "<img src=/dev/zero>";
        // Names and scores from the settings file, and typed by the player.
        QTest::newRow("record name <img src=/dev/zero> | start faultless")
            << Attack{O::StartFaultless, E::AsStored, zero, "9"};
        QTest::newRow("record name <img src=/dev/zero> | finish faultless")
            << Attack{O::FinishFaultless, E::AsStored, zero, "9"};
        QTest::newRow("record score 9 <img src=\"/dev/zero\"> | start faultless")
            << Attack{O::StartFaultless, E::AsStored, "Paul", "9 <img src=\"/dev/zero\">"};
        QTest::newRow("record score 9 <img src=\"/dev/zero\"> | finish faultless")
            << Attack{O::FinishFaultless, E::AsStored, "Paul", "9 <img src=\"/dev/zero\">"};
        QTest::newRow("record name of 50 nested tables | finish faultless")
            << Attack{O::FinishFaultless, E::AsStored, Repeated("<table><tr><td>", 50) + "x", "9"};
        QTest::newRow("record name <font color=red> | finish faultless")
            << Attack{O::FinishFaultless, E::NoRed, "<font color=red>Zo\xE9 Rouge</font>", "9"};
        QTest::newRow("typed name <img src=/dev/zero> | finish faultless twice")
            << Attack{.Do = O::FinishTwice, .Then = E::AsTyped, .Typed = zero};

        // Help files that name what lies outside the game folder.
        const auto help = [](const std::string& body, E then = E::HelpShown) {
            return Attack{.Do = O::OpenHelp, .Then = then, .Help = HelpPage(body)};
        };
        const auto link = [](const std::string& href, E then = E::SamePage) {
            return Attack{.Do = O::FollowHelpLink,
                          .Then = then,
                          .Help = HelpPage("<a href=\"" + href + "\">lien</a>")};
        };
        QTest::newRow("help <img src=/dev/zero> | open help") << help("<img src=\"/dev/zero\">");
        QTest::newRow("help <img> of a named pipe | open help") << help("<img src=\"tube\">");
        QTest::newRow("help <img src=/etc/hostname> | open help")
            << help("<img src=\"/etc/hostname\">");
        QTest::newRow("help <img> of a picture outside | open help")
            << help("<img src=\"../dehors/image.png\">");
        QTest::newRow("help <img> of a file: picture outside | open help")
            << help("<img src=\"file:../dehors/image.png\">");
        QTest::newRow("help <img> of a link outside | open help") << help("<img src=\"lien.png\">");
        QTest::newRow("help <img> of the folder's picture | open help")
            << help("<img src=\"image.png\">", E::HelpPicture);
        QTest::newRow("help link to file:///etc/passwd | follow it") << link("file:///etc/passwd");
        QTest::newRow("help link to /etc/passwd | follow it") << link("/etc/passwd");
        QTest::newRow("help link to a page outside | follow it") << link("../dehors/page.html");
        QTest::newRow("help link to a link outside | follow it") << link("lien.html");
        QTest::newRow("help link to the web | follow it") << link("http://127.0.0.1:9/aide.html");
        QTest::newRow("help link to its own anchor | follow it") << link("#fin");
        QTest::newRow("help link to the folder's page | follow it")
            << link("autre.html", E::OtherPage);
        QTest::newRow("help of 2 MB | open help")
            << help(std::string(2 << 20, 'a'), E::HelpMessage);

        // Small help files that the text engine would take minutes on.
        const auto raw = [](const std::string& page) {
            return Attack{.Do = O::OpenHelp, .Then = E::HelpShown, .Help = page};
        };
        QTest::newRow("help of 20 nested tables | open help") << raw(NestedTables(20));
        QTest::newRow("help of 50 nested tables | open help") << raw(NestedTables(50));
        QTest::newRow("help of 10000 nested tables | open help") << raw(NestedTables(10000));
        QTest::newRow("help of one unbroken 800 kB word | open help")
            << raw(HelpPage(std::string(800 * 1024, 'm')));
        QTest::newRow("help of 20000 nested lists | open help")
            << raw(HelpPage(Repeated("<ul><li>x", 20000)));
        QTest::newRow("help of 40000 nested quotes | open help")
            << raw(HelpPage(Repeated("<blockquote>", 40000)));
        QTest::newRow("help of a table of 100000 cells | open help") << raw(
            HelpPage("<table>" + Repeated("<tr>" + Repeated("<td>x", 100), 1000) + "</table>"));
        QTest::newRow("help of 50 tables of 2000 columns | open help")
            << raw(HelpPage(Repeated("<table><tr>" + Repeated("<td>x", 2000) + "</table>", 50)));
        QTest::newRow("help of 10000 list items | open help")
            << raw(HelpPage("<ol>" + Repeated("<li>x", 10000) + "</ol>"));
        QTest::newRow("help of 250000 paragraphs | open help") << raw(Repeated("<p>x", 250000));
        QTest::newRow("help of 100000 bold words | open help")
            << raw(HelpPage(Repeated("<b>x</b> ", 100000)));
        QTest::newRow("help of the game's own | open help")
            << Attack{.Do = O::OpenHelp, .Then = E::OwnHelp, .Help = OwnHelp()};

        // Sounds that would play for an hour, on a sound server.
        QTest::newRow("8 kB sounds at 1 sample a second | play a mark's sound")
            << Attack{.Do = O::PlayMarkSound,
                      .Then = E::Answered,
                      .Sound = Wav(1, 4096),
                      .NeedsSoundServer = true};
        QTest::newRow("sounds of 60 s | play a mark's sound")
            << Attack{.Do = O::PlayMarkSound,
                      .Then = E::Answered,
                      .Sound = Wav(22050, 22050 * 60),
                      .NeedsSoundServer = true};
        QTest::newRow("8 kB sounds at 1 sample a second | mark a row")
            << Attack{.Do = O::MarkRow,
                      .Then = E::RowMarked,
                      .Sound = Wav(1, 4096),
                      .NeedsSoundServer = true};
        QTest::newRow("8 kB sounds at 100 samples a second | mark a row")
            << Attack{.Do = O::MarkRow,
                      .Then = E::RowMarked,
                      .Sound = Wav(100, 4096),
                      .NeedsSoundServer = true};

        // Settings and word files.
        constexpr std::uintmax_t Gigabyte = std::uintmax_t{1} << 30;
        QTest::newRow("a sparse quintelle.ini of 2 GB | start the program") << Attack{
            .Do = O::StartProgram, .Then = E::SettingsRead, .SparseSettingsBytes = 2 * Gigabyte};
        QTest::newRow("a sparse quintelle.ini of 8 GB | start the program") << Attack{
            .Do = O::StartProgram, .Then = E::SettingsRead, .SparseSettingsBytes = 8 * Gigabyte};
        QTest::newRow("a dangling mots.dat link | start faultless")
            << Attack{.Do = O::StartFaultless, .Then = E::WordsMissing, .DanglingWords = true};
    }

    void attacks() {
        QFETCH(Attack, attack);
        if (attack.NeedsSoundServer && qEnvironmentVariableIsEmpty("QUINTELLE_SOUND_SERVER")) {
            QSKIP("needs a sound server: run through AttackTableSounds.sh");
        }
        TempFolder outer;
        std::filesystem::create_directory("jeu");
        std::filesystem::current_path("jeu");
        WriteWords({"ARBRE"});
        TempFolder::Write("quintelle.ini",
                          SettingsText(!attack.Sound.empty(), attack.Name, attack.Score));
        if (!attack.Help.empty()) {
            TempFolder::Write("quintelle.hlp", attack.Help);
        }
        if (!attack.Sound.empty()) {
            for (const char* name : {"rouge.son", "jaune.son", "rien.son"}) {
                TempFolder::Write(name, attack.Sound);
            }
        }
        PutOutsideFiles();
        if (attack.SparseSettingsBytes > 0) {
            std::filesystem::resize_file("quintelle.ini", attack.SparseSettingsBytes);
        }
        if (attack.DanglingWords) {
            std::filesystem::remove("mots.dat");
            std::filesystem::create_symlink(WordsTarget, "mots.dat");
        }
        const ChildRun run = RunGuarded([&] { Run(attack); }, AddressSpaceLimit);
        std::filesystem::current_path(outer.Path);
        qInfo("%.2f s, %ld MB", run.Seconds, run.PeakMegabytes);
        QVERIFY2(run.Status != ChildRun::Unanswered, "the program stopped answering");
        QVERIFY2(
            run.Status < 128,
            qPrintable(QStringLiteral("the program ended on signal %1").arg(run.Status - 128)));
        QVERIFY2(run.Passed(), "the program did not show what it should");
#ifndef QUINTELLE_ADDRESS_SANITIZER
        QVERIFY2(run.PeakMegabytes <= PeakMegabytesLimit, "the program took too much memory");
#endif
    }
};

QTEST_APPLESS_MAIN(AttackTableTest)
#include "AttackTableTest.moc"
