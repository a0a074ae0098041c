/*
 * Runs the whole program for a benchmark in a folder holding its files, and drives it through its
 * own buttons, menu and keyboard input. The constructor stops early, with Ready false and Windows
 * null, when a file cannot be prepared, so Ready must be checked before StartGame or LeaveGame,
 * which use Windows unchecked. Both let pending events run before they return. The free functions
 * make a wrong guess, list the sounds that marking it plays and measure how long a sound lasts.
 */
#include "support/BenchWindows.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <sndfile.h>

#include <cctype>
#include <filesystem>

#include "game/ProposalMarking.h"
#include "support/PlayerInput.h"
#include "support/QuietPlatform.h"
#include "windows/Form1.h"
#include "windows/Form3.h"
#include "windows/LetterBox.h"

namespace {

bool CopySounds() {
    std::error_code error;
    for (const char* name : {"rouge.son", "jaune.son", "rien.son"}) {
        std::filesystem::copy_file(std::filesystem::path(QUINTELLE_SOUND_FOLDER) / name, name,
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            return false;
        }
    }
    return true;
}

// Records the sounds that the marking asks for.
struct SoundRecorder : QuietPlatform {
    std::vector<std::string> Played;
    void PlaySoundSync(const std::string& fileName) override { Played.push_back(fileName); }
};

}  // namespace

BenchWindows::BenchWindows(Sounds sounds) {
    if (!WriteFullWordFile() || !WriteSettingsFile(sounds) || !CopySounds()) {
        return;
    }
    Windows = std::make_unique<ProgramWindows>();
    Windows->Start();
    Ready = QTest::qWaitForWindowExposed(&Windows->MainWindow());
}

BenchWindows::~BenchWindows() {
    // The windows go while Folder still exists, since members are destroyed after this body.
    Windows.reset();
    ProcessPendingEvents();
}

bool BenchWindows::StartGame() {
    Windows->MainWindow().Command(1)->click();
    if (!QTest::qWaitForWindowExposed(&Windows->GameWindow())) {
        return false;
    }
    ProcessPendingEvents();
    return Windows->State().Game().Visible;
}

void BenchWindows::LeaveGame() {
    Windows->GameWindow().Mnu_mnu()->trigger();
    ProcessPendingEvents();
}

void BenchWindows::TypeLetter(char letter) {
    TypeAsPlayer(QString(QChar(letter)));
}

void ProcessPendingEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

std::string WrongGuess(const std::string& secret) {
    // The first letter well placed, the others turned round by one place.
    std::string guess = secret;
    if (guess.size() == 5) {
        // "ABCDE" gives "ACDEB". Turning "AAAAA" changes nothing, so its last letter is replaced,
        // giving "AAAAZ"; "ZZZZZ" gives "ZZZZY".
        guess = {secret[0], secret[2], secret[3], secret[4], secret[1]};
        if (guess == secret) {
            guess[4] = secret[4] == 'Z' ? 'Y' : 'Z';
        }
    }
    for (char& letter : guess) {
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    return guess;
}

std::vector<std::string> MarkSounds(const std::string& secret, const std::string& guess) {
    SettingsState settings;
    GameTableState window;
    // A guess shorter than five letters leaves the remaining boxes as they were constructed; a
    // longer one is cut at five.
    for (std::size_t i = 0; i < 5 && i < guess.size(); ++i) {
        window.Text1[i] =
            std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(guess[i]))));
    }
    SoundRecorder recorder;
    ProposalMarking(window, settings, recorder).MarkProposal(secret);
    return recorder.Played;
}

double SoundSeconds(const std::string& fileName) {
    SF_INFO info{};
    SNDFILE* file = sf_open(fileName.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        return 0;
    }
    sf_close(file);
    // 44100 frames at 22050 per second give 2 seconds; a zero rate gives 0 instead of a division
    // by zero.
    return info.samplerate > 0 ? static_cast<double>(info.frames) / info.samplerate : 0;
}
