/*
 * Carries out the list, count, import and export commands on the word file, turning every failure
 * into a French message on the error stream and ExitFailure. The helpers that return an optional
 * have already printed their message when it is empty, so the commands just return. Import parses
 * the text, settles the refused lines, encodes the words and replaces the word file as its last
 * step. Export reads the word file, judges the target, formats the words and only then writes.
 * BadLines decides in both whether refused lines stop the command or are left out.
 */
#include "WordCommands.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "WordTextFile.h"
#include "base/Cp1252.h"
#include "base/SafeFile.h"
#include "wordlist/RawFile.h"
#include "wordlist/WordFile.h"
#include "wordlist/WordRecords.h"

namespace fs = std::filesystem;

namespace {

std::string Quoted(std::string_view text) {
    return "'" + PrintableText(text) + "'";
}

// "1 mot", "2 mots".
std::string Counted(std::size_t count, std::string_view singular, std::string_view plural) {
    // Only 1 takes the singular, so an export of nothing reads "0 mots exportés".
    return std::to_string(count) + " " + std::string(count == 1 ? singular : plural);
}

// The views point to literals and stay valid. There is no default case: a new LineProblem without
// its own text would fall through to the empty view at the end.
std::string_view Explanation(LineProblem problem) {
    switch (problem) {
        case LineProblem::UnknownCharacter:
            return "le mot contient un caractère que le jeu ne connaît pas";
        case LineProblem::WrongLength:
            return "le mot doit comporter 5 lettres";
        case LineProblem::Unstorable:
            return "le mot ne peut pas être enregistré dans le fichier de mots";
        case LineProblem::NotCapitals:
            return "le mot n'est pas en capitales : l'import le relirait autrement";
    }
    return {};
}

// The word file opened, or empty after a message. A missing file is not
// created: the tool is most likely in the wrong folder.
std::optional<RawFile> OpenWordFile(Console& console) {
    std::error_code error;
    // The error_code overload does not throw. Only a missing file is answered here; other trouble,
    // such as a folder that cannot be searched, is left to the attempt to open below.
    if (fs::status(WordFileName, error).type() == fs::file_type::not_found) {
        Complain(console) << "Le fichier de mots 'mots.dat' est introuvable dans le dossier "
                             "courant.\n";
        return std::nullopt;
    }
    std::optional<RawFile> file = RawFile::Open(WordFileName);
    if (!file) {
        Complain(console) << "Impossible d'ouvrir le fichier de mots 'mots.dat' !\n";
    }
    return file;
}

// The words of the word file in file order, or empty after a message. The
// readers take the first MaxRecords records: `pastLimit`, when given, receives
// how many records the file holds after them.
std::optional<std::vector<std::string>> ReadWords(Console& console,
                                                  std::uintmax_t* pastLimit = nullptr) {
    std::optional<RawFile> file = OpenWordFile(console);
    if (!file) {
        return std::nullopt;
    }
    if (pastLimit != nullptr) {
        // The division drops an incomplete last record. A file of 163850 bytes holds 32770
        // records, so pastLimit becomes 3.
        const std::uintmax_t records = file->Size() / RecordSize;
        const auto readable = static_cast<std::uintmax_t>(MaxRecords);
        *pastLimit = records > readable ? records - readable : 0;
    }
    // Whole records only, up to the limit: of a 12-byte file, 10 bytes are asked for.
    std::size_t size = static_cast<std::size_t>(RecordCountOf(file->Size())) * RecordSize;
    std::string bytes = file->Read(0, size);
    // Fewer bytes than asked for is a failure; decoding them would pass off a shortened list as
    // the whole one.
    if (bytes.size() != size) {
        Complain(console) << "Impossible de lire le fichier de mots 'mots.dat' !\n";
        return std::nullopt;
    }
    return DecodeWordList(bytes);
}

// The bytes of a text file, or empty after a message.
std::optional<std::string> TextBytes(const std::string& path, Console& console) {
    TextFileBytes text = ReadTextFile(path);
    switch (text.Result) {
        case TextRead::Read:
            // Moved out because a text can be as big as 16 MiB. The other cases print their
            // message and leave the switch for the empty return.
            return std::move(text.Bytes);
        case TextRead::Missing:
            Complain(console) << "Le fichier " << Quoted(path) << " est introuvable.\n";
            break;
        case TextRead::Folder:
            Complain(console) << Quoted(path) << " est un dossier, pas un fichier texte.\n";
            break;
        case TextRead::NotRegular:
            Complain(console) << Quoted(path) << " n'est pas un fichier ordinaire.\n";
            break;
        case TextRead::TooBig:
            Complain(console) << "Le fichier " << Quoted(path)
                              << " est trop gros pour une liste de mots (plus de 16 Mio).\n";
            break;
        case TextRead::Unreadable:
            Complain(console) << "Impossible de lire le fichier " << Quoted(path) << ".\n";
            break;
    }
    return std::nullopt;
}

// The refused lines one a message, up to a screenful, then how many more
// there are of the `total`.
void ReportRefused(const std::vector<RefusedLine>& refused, std::size_t total,
                   std::string_view where, Console& console) {
    // The list may hold fewer lines than `total`, so the remainder is counted from `total`: with 3
    // lines held out of 10, and all 3 quoted, the last message says 7 more.
    std::size_t quoted = std::min(refused.size(), QuotedRefusals);
    for (std::size_t index = 0; index < quoted; ++index) {
        const RefusedLine& line = refused[index];
        Complain(console) << where << line.Number << " : " << Quoted(line.Shown) << " : "
                          << Explanation(line.Problem) << ".\n";
    }
    if (total > quoted) {
        Complain(console) << "… et " << total - quoted << " autres.\n";
    }
}

// Writes the export where its target takes it; false after a message.
bool WriteExport(const std::string& path, ExportTarget target, std::string_view bytes,
                 Console& console) {
    if (target == ExportTarget::StandardOutput) {
        // Flushed here so that an error still waiting in the buffer, such as a full disk behind a
        // redirection, is seen before success is reported.
        if (!console.Out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush()) {
            Complain(console) << "Impossible d'écrire sur la sortie standard.\n";
            return false;
        }
        return true;
    }
    // A stream is written in place, since replacing it would put a regular file where the device,
    // pipe or link was. Disk has no branch here: ExportCommand must refuse it before the call.
    bool written = target == ExportTarget::Stream ? WriteIntoStream(path, bytes)
                                                  : ReplaceFileSafely(path.c_str(), bytes);
    if (!written) {
        Complain(console) << "Impossible d'écrire le fichier " << Quoted(path) << ".\n";
    }
    return written;
}

bool IsWordFile(const std::string& path) {
    std::error_code error;
    // Compares the files themselves, not their names, so "./mots.dat" or a link to the word file
    // matches too. An error, as with a target that does not exist yet, gives false.
    return fs::equivalent(path, WordFileName, error);
}

}  // namespace

// Starts a message and returns the stream for the rest of it; the caller ends the line.
std::ostream& Complain(Console& console) {
    return console.Err << "quintelle-mots : ";
}

int ListCommand(Console& console) {
    std::optional<std::vector<std::string>> words = ReadWords(console);
    if (!words) {
        return ExitFailure;
    }
    for (const std::string& word : *words) {
        // Words are kept in Windows-1252 and converted to UTF-8 for output.
        console.Out << PrintableText(Cp1252::ToUtf8(word)) << '\n';
    }
    return ExitSuccess;
}

int CountCommand(Console& console) {
    std::optional<RawFile> file = OpenWordFile(console);
    if (!file) {
        return ExitFailure;
    }
    // Counted from the file size alone, without decoding: blank and undecodable records are
    // included, so the number can be higher than the lines ListCommand prints. It stops at 32767.
    console.Out << RecordCountOf(file->Size()) << '\n';
    return ExitSuccess;
}

// The word file is untouched until RawFile::Replace, after all the checks, so each earlier return
// leaves the old list in place.
int ImportCommand(const std::string& path, BadLines badLines, Console& console) {
    std::optional<std::string> bytes = TextBytes(path, console);
    if (!bytes) {
        return ExitFailure;
    }
    ImportedText text = ParseWordText(*bytes);
    // Frees the raw text, up to 16 MiB, before the words are encoded; from here on only `text` is
    // used.
    bytes.reset();
    if (text.MalformedLine) {
        Complain(console) << "Le fichier " << Quoted(path) << " n'est pas un texte UTF-8 (ligne "
                          << *text.MalformedLine << ") : la liste n'est pas remplacée.\n";
        return ExitFailure;
    }
    // Before the lines one by one: no line can make such a text fit.
    if (text.WordCount > static_cast<std::size_t>(MaxRecords)) {
        Complain(console) << "Le fichier " << Quoted(path) << " contient " << text.WordCount
                          << " mots, plus que les 32767 que peut contenir le fichier de mots : "
                             "la liste n'est pas remplacée.\n";
        return ExitFailure;
    }
    // Reported whatever badLines says, so that with --skip-bad the user still sees what is left
    // out. The full count is passed separately from the lines held.
    ReportRefused(text.Refused, text.RefusedCount, PrintableText(path) + ", ligne ", console);
    if (text.RefusedCount != 0 && badLines == BadLines::Refuse) {
        Complain(console) << "La liste n'est pas remplacée : "
                          << Counted(text.RefusedCount, "ligne refusée", "lignes refusées")
                          << " (--skip-bad les laisse de côté).\n";
        return ExitFailure;
    }
    // Reached with an empty file, but also when --skip-bad has left out every line; going on would
    // replace the list with an empty one.
    if (text.Words.empty()) {
        Complain(console) << "Le fichier " << Quoted(path)
                          << " ne contient aucun mot : la liste n'est pas remplacée.\n";
        return ExitFailure;
    }
    EncodedWordList list = EncodeWordList(text.Words);
    // The order matters: Replace runs only when every word has its record, so a partly encoded
    // list is never written. It also makes the count printed below the number of records stored.
    if (list.TooManyWords || !list.Omissions.empty() ||
        !RawFile::Replace(WordFileName, list.Bytes)) {
        Complain(console) << "Impossible d'écrire le fichier de mots 'mots.dat' !\n";
        return ExitFailure;
    }
    console.Out << Counted(text.Words.size(), "mot importé", "mots importés") << " dans 'mots.dat'";
    if (text.RefusedCount != 0) {
        console.Out << ", " << Counted(text.RefusedCount, "ligne laissée", "lignes laissées")
                    << " de côté";
    }
    console.Out << ".\n";
    return ExitSuccess;
}

int ExportCommand(const std::string& path, BadLines badLines, Console& console) {
    std::uintmax_t pastLimit = 0;
    // A missing or unreadable word file ends the command before the target is even looked at.
    std::optional<std::vector<std::string>> words = ReadWords(console, &pastLimit);
    if (!words) {
        return ExitFailure;
    }
    ExportTarget target = ExportTargetOf(path);
    if (target == ExportTarget::Disk) {
        Complain(console) << Quoted(path) << " est un disque : rien n'est exporté.\n";
        return ExitFailure;
    }
    // Without this check the export would overwrite the word list it was made from. "-" is left
    // out because here it means standard output, not a file name.
    if (target != ExportTarget::StandardOutput && IsWordFile(path)) {
        Complain(console) << Quoted(path)
                          << " est le fichier de mots lui-même : rien n'est exporté.\n";
        return ExitFailure;
    }
    ExportedText text = FormatWordText(*words);
    // The same report as for the import, but the number after "mot " belongs to a word of the
    // list, not to a line of text.
    ReportRefused(text.Refused, text.Refused.size(), "mot ", console);
    if (!text.Refused.empty() && badLines == BadLines::Refuse) {
        Complain(console) << "Rien n'est exporté : "
                          << Counted(text.Refused.size(), "mot ne serait pas relu tel quel",
                                     "mots ne seraient pas relus tels quels")
                          << " (--skip-bad les laisse de côté).\n";
        return ExitFailure;
    }
    if (!WriteExport(path, target, text.Bytes, console)) {
        return ExitFailure;
    }
    // Into anything but a file, the words may be going to standard output:
    // the summary goes with the messages.
    std::ostream& summary = target == ExportTarget::File ? console.Out : Complain(console);
    // Counts the decoded words less the refused ones: 100 words with 2 refused give 98. Blank
    // records are not in `words` and do not enter into it.
    std::size_t exported = words->size() - text.Refused.size();
    summary << Counted(exported, "mot exporté", "mots exportés")
            << (target == ExportTarget::StandardOutput ? " sur la sortie standard"
                                                       : " dans " + Quoted(path));
    // Reached with refused words only under --skip-bad, as the command has otherwise returned by
    // now.
    if (!text.Refused.empty()) {
        summary << ", " << Counted(text.Refused.size(), "mot laissé", "mots laissés") << " de côté";
    }
    // Records after the first 32767 were never read, so they are reported apart from the refused
    // words. They do not make the export fail.
    if (pastLimit != 0) {
        summary << ", " << Counted(pastLimit, "enregistrement laissé", "enregistrements laissés")
                << " de côté après les 32767 premiers";
    }
    summary << ".\n";
    return ExitSuccess;
}
