// The other files of the game folder as the build leaves them: the three mark
// sounds, the title picture and the help.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <unistd.h>

#include "windows/TitlePicture.h"

namespace {

const std::string GameFolder = QUINTELLE_GAME_FOLDER;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path << " cannot be read";
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Builds an unsigned number from bytes stored lowest first, walking from the last byte down: the
// two bytes 0x10 0x27 give 0x27 << 8 | 0x10, or 10000. The caller must keep at + size within
// bytes, and a size above 4 would lose the high bytes.
std::uint32_t Little(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;) {
        // Where char is signed, a byte of 0x80 or more would without the cast widen to a negative
        // number and overwrite the bytes already gathered.
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// What the header of a PCM WAV file says of its sound.
struct WavSound {
    std::uint32_t Rate = 0;
    std::uint32_t Channels = 0;
    std::uint32_t BitsPerSample = 0;
    // A view into the bytes given to ReadWav, not a copy: that buffer must outlive the WavSound.
    std::string_view Samples;

    // Divides the data size by the bytes per second: 17640 bytes at 44100 Hz, mono, 16 bits, give
    // 1000 * 17640 / 88200 = 200 ms. ReadWav returns no sound with a zero divisor.
    double Milliseconds() const {
        return 1000.0 * static_cast<double>(Samples.size()) /
               (Rate * Channels * (BitsPerSample / 8));
    }
};

// The sound of a WAV file, or nothing when it is not plain 16-bit PCM WAV.
std::optional<WavSound> ReadWav(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return std::nullopt;
    }
    WavSound sound;
    bool hasFormat = false;
    // Walks the chunks that follow the 12-byte RIFF header, each an id and a size of four bytes,
    // then its content.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size = Little(bytes, at + 4, 4);
        // A chunk that claims more than the file holds ends the reading, which keeps the reads
        // below within bounds.
        if (at + 8 + size > bytes.size()) {
            return std::nullopt;
        }
        // The last field read ends 16 bytes into the content. A shorter format chunk is skipped,
        // so hasFormat stays false.
        if (id == "fmt " && size >= 16) {
            if (Little(bytes, at + 8, 2) != 1) {  // PCM
                return std::nullopt;
            }
            sound.Channels = Little(bytes, at + 10, 2);
            sound.Rate = Little(bytes, at + 12, 4);
            sound.BitsPerSample = Little(bytes, at + 22, 2);
            hasFormat = true;
        } else if (id == "data") {
            sound.Samples = bytes.substr(at + 8, size);
        }
        // RIFF pads a chunk of odd size with one byte that its size leaves out: a size of 5 moves
        // on by 14.
        at += 8 + size + size % 2;
    }
    // Checked after the walk, so the format and the data may come in either order.
    if (!hasFormat || sound.Rate == 0 || sound.Channels == 0 || sound.BitsPerSample != 16 ||
        sound.Samples.empty()) {
        return std::nullopt;
    }
    return sound;
}

// A sample of a 16-bit sound as a fraction of full scale.
double SampleAt(const WavSound& sound, std::size_t index) {
    // The cast to 16 bits brings back the sign: 0x4000 gives 0.5 and 0x8000 gives -1.0. The index
    // counts single samples, not frames of all channels.
    return static_cast<std::int16_t>(Little(sound.Samples, index * 2, 2)) / 32768.0;
}

class GameFolderFiles : public ::testing::Test {
protected:
    // Fonts need a GUI application: offscreen, with a private runtime folder.
    static void SetUpTestSuite() {
        // Static because QGuiApplication keeps referring to argc and argv for as long as it lives.
        static int argc = 1;
        static char name[] = "data_tests";
        static char* argv[] = {name, nullptr};
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quintelle-runtime-XXXXXX").string();
        // mkdtemp writes the folder's real name over the X's, so pattern must be writable and is
        // copied to runtime only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        runtime = pattern;
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.string()));
        // Set before the application is constructed, since its constructor picks the platform
        // plugin.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    }
    static void TearDownTestSuite() {
        // The application goes first, while its runtime folder still exists.
        application.reset();
        std::error_code ignored;
        std::filesystem::remove_all(runtime, ignored);
    }

    static std::unique_ptr<QGuiApplication> application;
    static std::filesystem::path runtime;
};
std::unique_ptr<QGuiApplication> GameFolderFiles::application;
std::filesystem::path GameFolderFiles::runtime;

}  // namespace

TEST_F(GameFolderFiles, MarkSoundsArePcmWavOfAShortLengthWithoutClicks) {
    std::string previous;
    for (const char* name : {"rouge.son", "jaune.son", "rien.son"}) {
        SCOPED_TRACE(name);
        const std::string bytes = ReadBytes(GameFolder + "/" + name);
        std::optional<WavSound> sound = ReadWav(bytes);
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(sound) << "not a 16-bit PCM WAV file";
        EXPECT_GE(sound->Milliseconds(), 120.0);
        EXPECT_LE(sound->Milliseconds(), 350.0);
        // Faded in and out: a sound that starts or stops off zero clicks.
        const std::size_t frames = sound->Samples.size() / (2 * sound->Channels);
        // The limit of 0.01 lets a sample stray at most 327 steps of 32768 from zero.
        EXPECT_LT(std::abs(SampleAt(*sound, 0)), 0.01);
        EXPECT_LT(std::abs(SampleAt(*sound, frames * sound->Channels - 1)), 0.01);
        EXPECT_NE(bytes, previous) << "the same sound as the one before";
        previous = bytes;
    }
}

TEST_F(GameFolderFiles, TitlePictureIsTheBuiltInDrawing) {
    QImageReader reader(QString::fromStdString(GameFolder + "/quintelle.ima"));
    // The format is found from the file's bytes, not from its extension.
    reader.setDecideFormatFromContent(true);
    // A bitmap, which the game decodes without libpng.
    EXPECT_EQ(reader.format(), QByteArrayLiteral("bmp"));
    const QImage picture = reader.read();
    ASSERT_FALSE(picture.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(picture.width(), 233);
    EXPECT_EQ(picture.height(), 42);
    // Both sides take one pixel format, so that only the pixels themselves are compared.
    EXPECT_EQ(picture.convertToFormat(QImage::Format_ARGB32),
              DrawTitlePicture().convertToFormat(QImage::Format_ARGB32));
}

TEST_F(GameFolderFiles, HelpIsSelfContainedUtf8Html) {
    const QByteArray bytes = QByteArray::fromStdString(ReadBytes(GameFolder + "/quintelle.hlp"));
    const QString text = QString::fromUtf8(bytes);
    // Decoding turns malformed bytes into U+FFFD, which encodes back as other bytes, so the round
    // trip differs.
    EXPECT_EQ(text.toUtf8(), bytes) << "not valid UTF-8";
    EXPECT_TRUE(text.contains(QStringLiteral("<meta charset=\"utf-8\">"), Qt::CaseInsensitive));
    // The help window shows the file alone: nothing to run, nothing to fetch.
    for (const char* outside : {"<script", "src=", "http:", "https:", "file:", "@import"}) {
        EXPECT_FALSE(text.contains(QLatin1String(outside), Qt::CaseInsensitive)) << outside;
    }
}

TEST_F(GameFolderFiles, HelpKeepsItsQuotationMarksWithTheirWords) {
    const QString text =
        QString::fromUtf8(QByteArray::fromStdString(ReadBytes(GameFolder + "/quintelle.hlp")));
    const QChar noBreak(0x00A0);
    // Without an opening mark in the text, the loop could pass having checked nothing.
    ASSERT_TRUE(text.contains(QChar(0x00AB)));
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] == QChar(0x00AB)) {  // «
            // The bounds test comes first: a mark that ends the text fails here and nothing is
            // read past the end.
            EXPECT_TRUE(at + 1 < text.size() && text[at + 1] == noBreak)
                << "no no-break space after « at " << at;
        } else if (text[at] == QChar(0x00BB)) {  // »
            EXPECT_TRUE(at > 0 && text[at - 1] == noBreak)
                << "no no-break space before » at " << at;
        }
    }
}
