// Every caption and text box of every window whole in the room its control
// has. CI runs it with the fonts installed here; again as on a machine with
// neither Liberation's fonts nor URW's (a fontconfig configuration of
// DejaVu's alone), where the game must find faces as narrow as its own; and
// under GNOME's Qt style (-style adwaita), which pads its text boxes.

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTest>

#include "support/PlayerInput.h"
#include "support/ScriptedProgram.h"
#include "windows/Form1.h"
#include "windows/Form4.h"
#include "windows/Form7.h"
#include "windows/ScoreSheetWindow.h"
#include "windows/WindowTestSupport.h"

class CaptionsFitTest : public QObject, ScriptedProgram {
    Q_OBJECT

    // The captions of a window's shown controls that their room cuts, each
    // with the face it is drawn in.
    static QStringList CutCaptions(QWidget& window) {
        QStringList cut;
        for (QWidget* control : window.findChildren<QWidget*>()) {
            if (!control->isVisibleTo(&window)) {
                continue;
            }
            const QFontMetrics metrics(control->font());
            QString text;
            int room = 0;
            if (auto* label = qobject_cast<QLabel*>(control)) {
                text = label->text();
                const QRect inside = label->contentsRect();
                if (label->wordWrap()) {
                    const QRect needed = metrics.boundingRect(
                        inside, Qt::TextWordWrap | int(label->alignment()), text);
                    if (needed.height() > inside.height()) {
                        cut << text;
                    }
                    continue;
                }
                room = inside.width();
            } else if (auto* option = qobject_cast<QRadioButton*>(control)) {
                text = option->text();
                room = option->width() -
                       option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) -
                       option->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
            } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                text = button->text();
                room = button->width() - 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin);
            } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
                if (InkedWidth(*box) < metrics.horizontalAdvance(box->text()) - 3) {
                    cut << box->text() + QStringLiteral(" (a text box)");
                }
                continue;
            } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
                text = frame->title();
                room = frame->width();
            } else {
                continue;
            }
            text.remove(QLatin1Char('&'));
            if (!text.isEmpty() && text.count(QLatin1Char('-')) == text.size()) {
                continue;  // the score sheet's rule line, drawn as far as it goes
            }
            if (metrics.horizontalAdvance(text) > room) {
                cut << text + QStringLiteral(" (") + QFontInfo(control->font()).family() +
                           QStringLiteral(")");
            }
        }
        return cut;
    }

    // How wide the text of a box is drawn: the span of its dark pixels,
    // inside the box's frame.
    static int InkedWidth(QLineEdit& box) {
        const QImage image = box.grab().toImage();
        constexpr int Frame = 3;
        int first = image.width();
        int last = -1;
        for (int x = Frame; x < image.width() - Frame; ++x) {
            for (int y = Frame; y < image.height() - Frame; ++y) {
                if (qGray(image.pixel(x, y)) < 170) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        return last < first ? 0 : int((last - first + 1) / box.devicePixelRatioF());
    }

#define VERIFY_WHOLE(window)                                                 \
    do {                                                                     \
        const QStringList cut = CutCaptions(window);                         \
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; ")))); \
    } while (false)

    void TypeWord(const std::string& word) {
        TypeIntoGame(windows->GameWindow(), word);
    }

private slots:
    void init() {
        folder = std::make_unique<TempFolder>();
        WriteWords({"ARBRE"});
        WriteQuietSettings();
        Start();
        QVERIFY(QTest::qWaitForWindowExposed(&Main()));
    }
    void cleanup() {
        windows.reset();
        folder.reset();
    }

    void theMainWindowTheColourWindowAndTheAboutBox() {
        VERIFY_WHOLE(Main());
        Main().Mnu_couleurs()->trigger();
        Form4& colours = windows->ColourWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&colours));
        VERIFY_WHOLE(colours);
        QTest::mouseClick(colours.Command(2), Qt::LeftButton);  // "&Annuler"
        Main().Mnu_a_propos()->trigger();
        Form7& about = windows->AboutBox();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        VERIFY_WHOLE(about);
        QTest::mouseClick(about.Command1(), Qt::LeftButton);
        Main().Mnu_ajout()->trigger();  // the editing view
        VERIFY_WHOLE(Main());
    }

    // Both games to their score sheets, a record in each.
    void theGameWindowAndTheScoreSheets() {
        BoxAnswers answers;
        answers.Always(QStringLiteral("Joueur"));
        QTest::mouseClick(Main().Command(1), Qt::LeftButton);  // the fast game
        Form1& game = windows->GameWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&game));
        TypeWord("RABLE");
        VERIFY_WHOLE(game);
        for (int word = 0; word < 10; ++word) {
            TypeWord(State().Values().SecretWord);
        }
        ScoreSheetWindow& fast = windows->FastSheet();
        QVERIFY(fast.isVisible());
        VERIFY_WHOLE(fast);
        QTest::mouseClick(fast.findChild<QAbstractButton*>(QStringLiteral("Command1")),
                          Qt::LeftButton);

        QTest::mouseClick(Main().Command(2), Qt::LeftButton);  // the faultless game
        QVERIFY(QTest::qWaitForWindowExposed(&game));
        VERIFY_WHOLE(game);
        TypeWord(State().Values().SecretWord);
        for (int row = 0; row < 5; ++row) {
            TypeWord("XXXXX");
        }
        ScoreSheetWindow& faultless = windows->FaultlessSheet();
        QVERIFY(faultless.isVisible());
        VERIFY_WHOLE(faultless);
    }
};

QTEST_MAIN(CaptionsFitTest)
#include "CaptionsFitTest.moc"
