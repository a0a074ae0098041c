// The game's colours on a dark desktop: the harness gives the application a
// dark palette with the Fusion style, as qt6ct's "darker" scheme does, and
// CI runs it again with a dark style sheet (-stylesheet) and with one that
// sets no colours, as qt6ct's do. The marks, the legend, the swatches and
// the colour window's captions must show as the game draws them, whatever
// the desktop's colours, and so must the backgrounds that the game fixes
// for its windows.

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>

#include "support/PlayerInput.h"
#include "support/ScriptedProgram.h"
#include "windows/ClickLabel.h"
#include "windows/Form1.h"
#include "windows/Form4.h"
#include "windows/Form7.h"
#include "windows/ScoreSheetWindow.h"
#include "windows/WindowLook.h"
#include "windows/WindowTestSupport.h"

class DarkThemeTest : public QObject, ScriptedProgram {
    Q_OBJECT

    // A colour as the player sees it on screen: the widget's own pixels.
    static QColor Shown(QWidget* widget, QPoint at) {
        return widget->grab().toImage().pixelColor(at * widget->devicePixelRatioF());
    }

    // Inside a cell or a swatch, clear of its border and its letter.
    static QColor Fill(QWidget* widget) { return Shown(widget, QPoint(3, 3)); }

    // A caption that can be read: its text stands out from what is drawn
    // under it, taken from its window as the player sees it (a widget
    // grabbed alone shows its own background, whatever lies behind it).
    // Of an option button, its caption only: the circle beside it stands
    // out whatever the caption's colour.
    static bool Readable(QWidget* widget) {
        QRect area = widget->rect();
        if (auto* option = qobject_cast<QRadioButton*>(widget)) {
            QStyleOptionButton style;
            style.initFrom(option);
            area = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option);
        }
        QWidget* window = widget->window();
        const QImage image =
            window->grab(area.translated(widget->mapTo(window, QPoint()))).toImage();
        int darkest = 255;
        int lightest = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int grey = qGray(image.pixel(x, y));
                darkest = std::min(darkest, grey);
                lightest = std::max(lightest, grey);
            }
        }
        return lightest - darkest > 100;
    }

private slots:
    void initTestCase() {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(66, 66, 66));
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::Base, QColor(42, 42, 42));
        dark.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
        dark.setColor(QPalette::Text, Qt::white);
        dark.setColor(QPalette::Button, QColor(53, 53, 53));
        dark.setColor(QPalette::ButtonText, Qt::white);
        dark.setColor(QPalette::Light, QColor(80, 80, 80));
        dark.setColor(QPalette::Midlight, QColor(72, 72, 72));
        dark.setColor(QPalette::Mid, QColor(48, 48, 48));
        dark.setColor(QPalette::Dark, QColor(32, 32, 32));
        dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
        dark.setColor(QPalette::HighlightedText, Qt::white);
        QApplication::setPalette(dark);
    }

    void init() {
        folder = std::make_unique<TempFolder>();
        WriteWords({"ARBRE"});
        WriteQuietSettings();
        Start();
    }
    void cleanup() {
        windows.reset();
        folder.reset();
    }

    void theMarksAndTheLegendShowTheirColours() {
        QTest::mouseClick(Main().Command(1), Qt::LeftButton);
        Form1& game = windows->GameWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&game));
        TypeIntoGame(game, "RABLE");  // R, A elsewhere; B and E in place; L absent
        const QColor red(255, 0, 0), yellow(255, 255, 0), white(255, 255, 255);
        const QColor row[] = {yellow, yellow, red, white, red};
        for (int column = 0; column < 5; ++column) {
            QCOMPARE(Fill(game.Cell(1, column)), row[column]);
        }
        QCOMPARE(Fill(game.Cell(2, 1)), white);
        const QLabel* legend[] = {game.findChild<QLabel*>(QStringLiteral("Label13")),
                                  game.findChild<QLabel*>(QStringLiteral("Label15")),
                                  game.findChild<QLabel*>(QStringLiteral("Label17"))};
        const QColor swatches[] = {red, yellow, white};  // absent as absent cells show
        for (int i = 0; i < 3; ++i) {
            QVERIFY(legend[i] != nullptr);
            QCOMPARE(Fill(const_cast<QLabel*>(legend[i])), swatches[i]);
        }
        QVERIFY(Readable(game.Label(GameLabel::Label7)));
    }

    void theColourWindowShowsItsCaptionsAndSwatches() {
        Main().Mnu_couleurs()->trigger();
        Form4& colours = windows->ColourWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&colours));
        for (int number = 1; number <= 3; ++number) {
            QVERIFY2(Readable(colours.Option(number)), qPrintable(colours.Option(number)->text()));
        }
        QVERIFY(Readable(colours.Label3()));  // "Définir.."
        // Its single-line border, whatever the style sheet says of frames.
        QCOMPARE(Shown(colours.Label3(), QPoint(0, colours.Label3()->height() / 2)),
                 QColor(0, 0, 0));
        QVERIFY(Readable(colours.Command(1)));
        const QColor expected[] = {{255, 255, 255}, {192, 192, 192}, {128, 128, 128}, {0, 0, 0},
                                   {255, 0, 0},     {255, 128, 0},   {255, 255, 0},   {0, 255, 0},
                                   {0, 255, 255},   {0, 0, 255},     {255, 0, 255},   {128, 0, 128},
                                   {128, 64, 64},   {0, 192, 0},     {0, 192, 192},   {0, 0, 128}};
        for (int i = 0; i < 16; ++i) {
            QCOMPARE(Fill(colours.Label1(i)), expected[i]);
        }
    }

    // A platform theme (qt6ct) gives the application the desktop's font
    // once the program runs: the colour window's controls and the editor's
    // keep the game's, which fits the room they have.
    void theControlsKeepTheGamesFontUnderTheDesktops() {
        QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 15));
        const QFont game = DefaultFont();
        auto keepsIt = [&game](QWidget* control) {
            return control->font().families() == game.families() &&
                   control->font().pointSizeF() == game.pointSizeF() &&
                   control->font().bold() == game.bold();
        };
        Main().Mnu_couleurs()->trigger();
        Form4& colours = windows->ColourWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&colours));
        QWidget* controls[] = {colours.Option(1), colours.Option(3), colours.Label2(),
                               colours.Label3(), colours.Command(4)};
        for (QWidget* control : controls) {
            QVERIFY2(keepsIt(control), qPrintable(control->objectName()));
        }
        QTest::mouseClick(colours.Command(2), Qt::LeftButton);  // "&Annuler"
        Main().Mnu_ajout()->trigger();
        for (int number : {3, 4, 5, 6}) {
            QVERIFY2(keepsIt(Main().Command(number)), qPrintable(Main().Command(number)->text()));
        }
    }

    // Grey game window, about box and score sheet, a white colour window,
    // and the preview frame in the colour the player picks for the screen.
    void theWindowsKeepTheirBackgrounds() {
        const QColor grey(192, 192, 192), white(255, 255, 255), red(255, 0, 0);
        Main().Mnu_couleurs()->trigger();
        Form4& colours = windows->ColourWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&colours));
        QCOMPARE(Fill(&colours), white);
        QTest::mouseClick(colours.Option(1), Qt::LeftButton);  // "Ecran de jeu"
        QTest::mouseClick(colours.Label1(4), Qt::LeftButton);  // the red swatch
        // Beside its caption, where the style draws no frame over it.
        QCOMPARE(Shown(colours.Frame1(), QPoint(colours.Frame1()->width() - 8, 3)), red);
        QTest::mouseClick(colours.Command(2), Qt::LeftButton);  // "&Annuler"

        Main().Mnu_a_propos()->trigger();
        Form7& about = windows->AboutBox();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(Fill(&about), grey);
        auto* label8 = about.findChild<QLabel*>(QStringLiteral("Label8"));
        QCOMPARE(Fill(label8), grey);
        QVERIFY(Readable(label8));
        QTest::mouseClick(about.Command1(), Qt::LeftButton);

        QTest::mouseClick(Main().Command(2), Qt::LeftButton);  // the faultless game
        Form1& game = windows->GameWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&game));
        QCOMPARE(Fill(game.centralWidget()), grey);
        BoxAnswers answers;
        answers.Always(QStringLiteral("Joueur"));
        for (int row = 0; row < 5; ++row) {
            TypeIntoGame(game, "RABLE");
        }
        ScoreSheetWindow& sheet = windows->FaultlessSheet();
        QTRY_VERIFY(sheet.isVisible());
        QCOMPARE(Fill(&sheet), grey);
    }
};

QTEST_MAIN(DarkThemeTest)
#include "DarkThemeTest.moc"
