// The files the windows read, bad in every way a player's folder can make
// them: the title picture, the help file and the three sound files missing,
// empty, a folder, a named pipe, garbage or a damaged picture or WAV. The
// program goes on each time with its built-in picture, its help message or
// silence, and never waits on a file.

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "MarkingRule.h"
#include "WindowDriving.h"
#include "platform/QtPlatform.h"
#include "program/Program.h"
#include "support/FileMessages.h"
#include "windows/Form3.h"
#include "windows/HelpWindow.h"
#include "windows/TitlePicture.h"

namespace {

// What stands under a file's name.
enum class Kind { Missing, Bytes, Folder, Pipe };

struct FileCase {
    Kind What = Kind::Bytes;
    QByteArray Content;
};

// Whether a thread of this process other than the caller sleeps in an open
// call: one that opens a named pipe for reading waits there for a writer.
bool AnotherThreadSleepsInOpen() {
    const std::string self = std::to_string(gettid());
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        if (task.path().filename() == self) {
            continue;
        }
        // The number of the call a sleeping thread is in; "running" otherwise.
        std::ifstream call(task.path() / "syscall");
        long number = -1;
        if (call >> number && (number == SYS_openat
#ifdef SYS_open
                               || number == SYS_open
#endif
                               )) {
            return true;
        }
    }
    return false;
}

// Stands by a named pipe of the working folder for its whole life: whenever
// the program is stuck opening it for reading, as a plain file would be
// opened, the watch opens it for writing and closes it again, so that the
// program reads an empty pipe and goes on; it tells afterwards that this was
// needed.
class PipeWatch {
public:
    explicit PipeWatch(std::string name) : name(std::move(name)) {
        mkfifo(this->name.c_str(), 0644);
        thread = std::thread([this] { Watch(); });
    }
    ~PipeWatch() {
        stop = true;
        thread.join();
    }
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;

    bool ProgramWaited() const { return waited; }

private:
    void Watch() {
        using namespace std::chrono_literals;
        while (!stop) {
            // Stuck: asleep opening a file while the pipe has a reader. An
            // opening that does not wait never sleeps there.
            if (AnotherThreadSleepsInOpen()) {
                const int writer = open(name.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (writer >= 0) {
                    waited = true;
                    close(writer);
                }
            }
            std::this_thread::sleep_for(20ms);
        }
    }

    std::string name;
    std::atomic<bool> stop{false};
    std::atomic<bool> waited{false};
    std::thread thread;
};

QByteArray RandomBytes(int count, unsigned seed) {
    std::mt19937 generator(seed);
    QByteArray bytes(count, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(generator() & 0xFF);
    }
    return bytes;
}

QByteArray PictureBytes(int width, int height, const char* format) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

void PutLittleEndian(QByteArray& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// A BMP header that promises 50000 x 50000 pixels and holds none.
QByteArray HugeBmpHeader() {
    QByteArray bytes("BM");
    PutLittleEndian(bytes, 54, 4);  // file size
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 54, 4);  // pixel data offset
    PutLittleEndian(bytes, 40, 4);  // header size
    PutLittleEndian(bytes, 50000, 4);
    PutLittleEndian(bytes, 50000, 4);
    PutLittleEndian(bytes, 1, 2);   // planes
    PutLittleEndian(bytes, 32, 2);  // bits a pixel
    for (int i = 0; i < 6; ++i) {
        PutLittleEndian(bytes, 0, 4);
    }
    return bytes;
}

// A WAV file: PCM with the given channels, rate and bits, `dataSize` bytes
// promised and `dataHeld` bytes of silence present.
QByteArray Wav(std::uint32_t channels, std::uint32_t rate, std::uint32_t bits,
               std::uint32_t dataSize, int dataHeld) {
    QByteArray bytes("RIFF");
    PutLittleEndian(bytes, 36 + dataSize, 4);
    bytes.append("WAVEfmt ");
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, channels, 2);
    PutLittleEndian(bytes, rate, 4);
    PutLittleEndian(bytes, rate * channels * bits / 8, 4);
    PutLittleEndian(bytes, channels * bits / 8, 2);
    PutLittleEndian(bytes, bits, 2);
    bytes.append("data");
    PutLittleEndian(bytes, dataSize, 4);
    bytes.append(QByteArray(dataHeld, '\0'));
    return bytes;
}

void Put(const std::string& name, const FileCase& file) {
    switch (file.What) {
        case Kind::Missing:
        case Kind::Pipe:
            break;
        case Kind::Bytes:
            TempFolder::Write(
                name, std::string_view(file.Content.constData(), std::size_t(file.Content.size())));
            break;
        case Kind::Folder:
            std::filesystem::create_directory(name);
            break;
    }
}

// The cases every file has, with the bad contents of its own kind.
void AddCommonRows(const QList<std::pair<const char*, QByteArray>>& contents) {
    QTest::newRow("missing") << FileCase{Kind::Missing, {}};
    QTest::newRow("empty") << FileCase{Kind::Bytes, {}};
    QTest::newRow("a folder") << FileCase{Kind::Folder, {}};
    QTest::newRow("a named pipe") << FileCase{Kind::Pipe, {}};
    QTest::newRow("a megabyte of random bytes") << FileCase{Kind::Bytes, RandomBytes(1 << 20, 7)};
    for (const auto& [name, bytes] : contents) {
        QTest::newRow(name) << FileCase{Kind::Bytes, bytes};
    }
}

}  // namespace

Q_DECLARE_METATYPE(FileCase)

class WindowFilesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<ProgramWindows> windows;

    void Start() {
        windows = std::make_unique<ProgramWindows>();
        windows->PlatformServices().SetPauseScale(0.002);
        windows->Start();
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

    void titlePicture_data() {
        QTest::addColumn<FileCase>("file");
        const QByteArray png = PictureBytes(120, 60, "PNG");
        AddCommonRows({
            {"text", "Quintelle\r\n"},
            {"a PNG cut in half", png.left(png.size() / 2)},
            {"a BMP header of 50000 x 50000 pixels", HugeBmpHeader()},
            {"a PPM header of 60000 x 60000 pixels", "P6\n60000 60000\n255\n\x01\x02\x03"},
            {"a picture of its own", PictureBytes(10, 10, "PNG")},
        });
    }

    void titlePicture() {
        QFETCH(FileCase, file);
        const QByteArray tag = QTest::currentDataTag();
        const bool builtIn = tag != "a picture of its own";
        // What a damaged picture shows is the image reader's choice.
        const bool cutPicture = tag == "a PNG cut in half";
        Put("quintelle.ima", file);
        std::unique_ptr<PipeWatch> pipe;
        if (file.What == Kind::Pipe) {
            pipe = std::make_unique<PipeWatch>("quintelle.ima");
        }
        BoxAnswers answers;
        answers.Always();
        Start();
        QVERIFY(windows->MainWindow().isVisible());
        QVERIFY(answers.Messages().empty());
        const QImage shown = windows->MainWindow().Picture1()->pixmap().toImage();
        QVERIFY(!shown.isNull());
        if (builtIn && !cutPicture) {
            QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     DrawTitlePicture().convertToFormat(QImage::Format_ARGB32_Premultiplied));
        } else if (!builtIn) {
            QCOMPARE(shown.size(), QSize(10, 10));
        }
        if (pipe) {
            QVERIFY2(!pipe->ProgramWaited(), "the program waited on a named pipe for its picture");
        }
    }

    void helpFile_data() {
        QTest::addColumn<FileCase>("file");
        AddCommonRows({{"binary bytes that are not UTF-8", QByteArray("\xFF\xFE\x00\x01\xC3", 5)},
                       {"a page of its own", "<html><body><h1>R\xC3\xA8gles</h1></body></html>"}});
    }

    void helpFile() {
        QFETCH(FileCase, file);
        Put("quintelle.hlp", file);
        std::unique_ptr<PipeWatch> pipe;
        if (file.What == Kind::Pipe) {
            pipe = std::make_unique<PipeWatch>("quintelle.hlp");
        }
        Start();
        BoxAnswers answers;
        answers.Always();
        windows->MainWindow().Mnu_aide()->trigger();
        const bool nothingToShow = file.What != Kind::Bytes || file.Content.isEmpty();
        if (nothingToShow) {
            QCOMPARE(answers.Messages().size(), std::size_t(1));
            QCOMPARE(answers.Messages()[0], QString::fromStdString(HelpReadError));
            QVERIFY(!windows->Help().isVisible());
        } else {
            QVERIFY(answers.Messages().empty());
            QVERIFY(windows->Help().isVisible());
        }
        QVERIFY(windows->MainWindow().isVisible());
        if (pipe) {
            QVERIFY2(!pipe->ProgramWaited(), "the program waited on a named pipe for its help");
        }
    }

    void soundFiles_data() {
        QTest::addColumn<FileCase>("file");
        AddCommonRows({
            {"text", "rouge\r\n"},
            {"a WAV header without sound", Wav(1, 22050, 16, 0, 0)},
            {"a WAV of no channel", Wav(0, 22050, 16, 4, 4)},
            {"a WAV of 300 channels", Wav(300, 22050, 16, 600, 600)},
            {"a WAV at an impossible rate", Wav(1, 0xFFFFFFF0u, 16, 4, 4)},
            {"a WAV at rate zero", Wav(1, 0, 16, 4, 4)},
            {"a WAV promising a megabyte and holding 100 bytes", Wav(1, 22050, 16, 1 << 20, 100)},
            {"a WAV of 3 bits a sample", Wav(1, 22050, 3, 8, 8)},
        });
    }

    // Each sound played as the marking plays it, then a row marked with the
    // sounds on: the marking goes on, silently.
    void soundFiles() {
        QFETCH(FileCase, file);
        std::vector<std::unique_ptr<PipeWatch>> pipes;
        for (const char* name : {"rouge.son", "jaune.son", "rien.son"}) {
            Put(name, file);
            if (file.What == Kind::Pipe) {
                pipes.push_back(std::make_unique<PipeWatch>(name));
            }
        }
        SettingsLines soundsOn;
        soundsOn.SoundOff = " 0";
        WriteSettingsFile(soundsOn);
        Start();
        for (const char* name : {"rouge.son", "jaune.son", "rien.son"}) {
            windows->PlatformServices().PlaySoundSync(name);
        }
        BoxAnswers answers;
        answers.Always();
        windows->MainWindow().Command(1)->click();
        QVERIFY(windows->GameWindow().isVisible());
        TypeIntoGame(windows->GameWindow(), "RAXEZ");
        QCOMPARE(Background(windows->GameWindow().Cell(1, 0)), QColor(255, 255, 0));
        QCOMPARE(Background(windows->GameWindow().Cell(1, 1)), QColor(255, 255, 0));
        QCOMPARE(Background(windows->GameWindow().Cell(1, 3)), QColor(255, 255, 0));
        QCOMPARE(windows->GameWindow().Cell(2, 0)->text(), QStringLiteral("A"));
        QVERIFY(answers.Messages().empty());
        for (const auto& pipe : pipes) {
            QVERIFY2(!pipe->ProgramWaited(), "the program waited on a named pipe for a sound");
        }
    }
};

QTEST_MAIN(WindowFilesTest)
#include "WindowFilesTest.moc"
