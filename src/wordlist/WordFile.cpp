/*
 * Reads, counts, draws from and rewrites the word file, telling the player through message boxes
 * when something fails. Reading goes from `RawFile` bytes, cut to the readable records, to
 * `DecodeWordList`; writing goes from `EncodeWordList` to `RawFile::Replace`. The file is opened
 * anew by each operation, so nothing is kept here between calls. A draw normally reads a single
 * record and falls back to the whole list when that record gives no word.
 */
#include "wordlist/WordFile.h"

#include <cmath>
#include <string>

#include "base/Cp1252.h"
#include "base/Platform.h"
#include "wordlist/RawFile.h"
#include "wordlist/WordRecords.h"

namespace {

constexpr std::string_view ErrorTitle = "Erreur !";

void ShowOpenFailure(Platform& platform) {
    platform.MessageBox("Impossible d'ouvrir le fichier de mots 'mots.dat' !",
                        MessageStyle::Exclamation, ErrorTitle);
}

// The bytes of the records that the readers take: the first MaxRecords.
std::string ReadRecords(const RawFile& file) {
    // Bounded on both sides: a trailing partial record is left out, and at most 32767 * 5 = 163835
    // bytes are asked for.
    return file.Read(0, static_cast<std::size_t>(RecordCountOf(file.Size())) * RecordSize);
}

// `omitted.Index` refers to the list that was encoded, so `words` must be that same list,
// unchanged.
void ShowOmission(const std::vector<std::string>& words, const EncodedWordList::Omitted& omitted,
                  Platform& platform) {
    if (omitted.Reason == EncodedWordList::Omission::EmptyEntry) {
        platform.MessageBox("vide", MessageStyle::OkOnly, "Quintelle");
        return;
    }
    platform.MessageBox("Le mot '" + Cp1252::ToUtf8(words[omitted.Index]) +
                            "' ne peut pas être enregistré dans le fichier de mots : il n'est "
                            "pas écrit.",
                        MessageStyle::OkOnly, ErrorTitle);
}

// Picks record k at random and reads only that record; when it holds no
// word, picks uniformly among the words of the file instead, which is what
// drawing again until a word comes would give, without the risk of drawing
// forever.
std::optional<std::string> PickWord(const RawFile& file, Platform& platform) {
    std::int16_t count = RecordCountOf(file.Size());
    if (count == 0) {
        return std::nullopt;
    }
    int k = platform.RandomBetweenOneAnd(count);
    if (k >= 1 && k <= count) {
        auto recordNumber = static_cast<std::int16_t>(k);
        // Record 3, for example, is bytes 10 to 14. A short read falls through to the full list
        // below.
        std::string bytes = file.Read(static_cast<std::uintmax_t>(k - 1) * RecordSize, RecordSize);
        if (bytes.size() == RecordSize) {
            // The buffer holds one record, hence position 1, but decoding needs the number the
            // record has in the file, which selects its addends.
            if (std::optional<std::string> word = WordOfRecord(RecordAt(bytes, 1), recordNumber)) {
                return word;
            }
        }
    }
    std::vector<std::string> words =
        DecodeWordList(ReadRecords(file), [&platform] { platform.ProcessPendingRepaints(); });
    if (words.empty()) {
        return std::nullopt;
    }
    int pick = platform.RandomBetweenOneAnd(static_cast<int>(words.size()));
    // `words` is not empty here, so the first word is a valid answer to a number out of range.
    if (pick < 1 || pick > static_cast<int>(words.size())) {
        pick = 1;
    }
    return words[static_cast<std::size_t>(pick - 1)];
}

// Holds the hourglass pointer for the life of the object.
class BusyPointer {
public:
    explicit BusyPointer(Platform& platform) : Owner(platform) { Owner.SetBusyPointer(true); }
    ~BusyPointer() { Owner.SetBusyPointer(false); }
    // A copy would switch the hourglass off when destroyed, while the first object still needs it.
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    Platform& Owner;
};

}  // namespace

void ShowWordCount(Platform& platform) {
    if (std::optional<std::int16_t> count = CountWords(platform)) {
        platform.MessageBox("Nombre de mots disponibles : " + std::to_string(*count),
                            MessageStyle::Information, "Données");
    }
}

std::optional<std::int16_t> CountWords(Platform& platform) {
    std::optional<RawFile> file = RawFile::Open(WordFileName);
    if (!file) {
        ShowOpenFailure(platform);
        return std::nullopt;
    }
    return RecordCountOf(file->Size());
}

std::vector<std::string> ReadWordList(Platform& platform) {
    return ReadWordFile(platform).Words;
}

WordFileContent ReadWordFile(Platform& platform) {
    std::optional<RawFile> file = RawFile::Open(WordFileName);
    if (!file) {
        ShowOpenFailure(platform);
        // The empty `Stamp` tells an unreadable file from one that was read but holds no words.
        return {};
    }
    WordFileContent content;
    content.Stamp = file->Stamp();
    // Divides the size itself because `RecordCountOf` stops at 32767 and would hide the excess:
    // 163840 bytes make 32768 records, so true; 163839 make 32767, so false.
    content.RecordsPastLimit = file->Size() / RecordSize > static_cast<std::uintmax_t>(MaxRecords);
    std::string bytes = ReadRecords(*file);
    // The bytes are already in memory, so the file is let go before the decoding, which runs
    // repaints on the way.
    file.reset();
    content.Words = DecodeWordList(bytes, [&platform] { platform.ProcessPendingRepaints(); });
    return content;
}

void ShowTooManyWords(Platform& platform) {
    platform.MessageBox(
        "Le fichier de mots ne peut pas contenir plus de 32767 mots : la "
        "liste n'est pas enregistrée.",
        MessageStyle::Exclamation, ErrorTitle);
}

bool WriteWordList(const std::vector<std::string>& words, Platform& platform) {
    EncodedWordList list = EncodeWordList(words);
    if (list.TooManyWords) {
        ShowTooManyWords(platform);
        return false;
    }
    // Omitted entries are reported one by one but do not stop the save; the remaining words are
    // still written.
    for (const EncodedWordList::Omitted& omitted : list.Omissions) {
        ShowOmission(words, omitted, platform);
    }
    if (!RawFile::Replace(WordFileName, list.Bytes)) {
        ShowWriteFailure(platform);
        return false;
    }
    return true;
}

void ShowWriteFailure(Platform& platform) {
    platform.MessageBox("Impossible d'écrire le fichier de mots 'mots.dat' !",
                        MessageStyle::Exclamation, ErrorTitle);
}

std::optional<DrawnWord> DrawSecretWord(Platform& platform) {
    bool opened = false;
    std::optional<std::string> word;
    {
        // The inner block ends the hourglass before any message box below is shown.
        BusyPointer busy(platform);
        if (std::optional<RawFile> file = RawFile::Open(WordFileName)) {
            opened = true;
            word = PickWord(*file, platform);
        }
    }
    if (!opened) {
        ShowOpenFailure(platform);
        return std::nullopt;
    }
    if (!word) {
        platform.MessageBox("Aucun mot à trouver dans le fichier de mots 'mots.dat' !",
                            MessageStyle::Exclamation, ErrorTitle);
        return std::nullopt;
    }
    // The clock is read only after the draw, so the time spent reading the file does not count
    // against the player.
    return DrawnWord{std::move(*word), StartWordClock(platform)};
}

std::int32_t StartWordClock(Platform& platform) {
    const double timeOfDay = platform.TimeOfDay();
    double whole = std::floor(timeOfDay);
    const double fraction = timeOfDay - whole;
    // Rounds half to even: 10.5 stays 10, 11.5 becomes 12. A time of 86399.6 gives 86400; it does
    // not wrap to 0.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) {
        whole += 1.0;
    }
    return static_cast<std::int32_t>(whole);
}
