#include <QLabel>
#include <QPixmap>
#include <QTest>

#include <fstream>
#include <iterator>
#include <string>

#include "WindowTestSupport.h"
#include "windows/Form3.h"
#include "windows/ProgramWindows.h"

// The main window's first frame, in a program of its own: nothing that frame
// does not need is loaded. The cases run in order, the plugins' first.
class StartUpTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<ProgramWindows> windows;

    // The title picture the main window shows once it has been drawn.
    QSize ShownPicture(const std::string& fileBytes) {
        TempFolder::Write("quintelle.ima", fileBytes);
        windows = std::make_unique<ProgramWindows>();
        windows->Start();
        Form3& main = windows->MainWindow();
        if (!QTest::qWaitForWindowExposed(&main)) {
            return {};
        }
        QCoreApplication::processEvents();  // its first paint
        return main.Picture1()->pixmap().size();
    }

    static bool ImagePluginLoaded() {
        std::ifstream maps("/proc/self/maps");
        const std::string mapped{std::istreambuf_iterator<char>(maps), {}};
        return mapped.find("/imageformats/") != std::string::npos;
    }

    // Three pictures too small to be the built-in one.
    static std::string Png3x2() {
        return {
            "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x03"
            "\x00\x00\x00\x02\x08\x06\x00\x00\x00\x9D\x74\x66\x1A\x00\x00\x00\x11\x49\x44\x41"
            "\x54\x78\x9C\x63\xF8\xCF\xF0\xFF\x3F\x0C\x33\x20\x73\x00\xE6\x33\x11\xEF\x03\x1F"
            "\x8F\xB8\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60\x82",
            74};
    }
    static std::string Bmp2x2() {
        return {
            "\x42\x4D\x46\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00\x02\x00"
            "\x00\x00\x02\x00\x00\x00\x01\x00\x18\x00\x00\x00\x00\x00\x10\x00\x00\x00\x13\x0B"
            "\x00\x00\x13\x0B\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xFF\x00\xFF\xFF\x00\xFF"
            "\x00\x00\xFF\x00\xFF\xFF\x00\xFF\x00\x00",
            70};
    }
    static std::string Gif1x1() {
        return {
            "\x47\x49\x46\x38\x39\x61\x01\x00\x01\x00\x80\x00\x00\xFF\xFF\xFF\x00\x00\x00\x2C"
            "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B",
            35};
    }

private slots:
    void init() {
        folder = std::make_unique<TempFolder>();
        WriteWords({"ARBRE"});
        WriteQuietSettings();
    }
    void cleanup() {
        windows.reset();
        folder.reset();
    }

    // The menu bar's overflow button, the title picture and the program's
    // icon each made Qt load every image plugin only to learn the format of
    // a PNG picture.
    void theMainWindowIsDrawnWithoutAnImagePlugin() {
        QVERIFY(!ImagePluginLoaded());
        QCOMPARE(ShownPicture(Png3x2()), QSize(3, 2));
        QVERIFY(!ImagePluginLoaded());
        QCOMPARE(ShownPicture(Bmp2x2()), QSize(2, 2));
        QVERIFY(!ImagePluginLoaded());
    }

    // A picture in another format, whatever its name, is still found by the
    // plugins.
    void aTitlePictureInAnotherFormatStillShows() { QCOMPARE(ShownPicture(Gif1x1()), QSize(1, 1)); }

    // A file that only starts as a PNG picture gives the built-in one.
    void aBrokenTitlePictureGivesTheBuiltInOne() {
        QCOMPARE(ShownPicture(Png3x2().substr(0, 40)), QSize(233, 42));
    }

    // A bitmap cut short (here in its last row) gives the built-in picture,
    // not the rows that it still holds with the rest left blank.
    void aTruncatedBitmapGivesTheBuiltInOne() {
        QCOMPARE(ShownPicture(Bmp2x2().substr(0, 62)), QSize(233, 42));
    }
};

QTEST_MAIN(StartUpTest)
#include "StartUpTest.moc"
