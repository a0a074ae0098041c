/*
 * Checks the import and export of a word list as text against whatever bytes it is given. The
 * in-memory check parses the bytes, compares the result with a line count made here independently
 * of the parser, then sends the words through the text writer and the word-file encoder and back.
 * The command check takes the same in-memory parse as its expected answer and compares it with
 * what the import and export commands do to files in the working folder. A check stops at the
 * first broken rule and returns its message, or nullopt when the rules hold.
 */
#include "WordTextChecks.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "WordCommands.h"
#include "WordTextFile.h"
#include "base/Cp1252.h"
#include "support/TempFolder.h"
#include "wordlist/WordFile.h"
#include "wordlist/WordRecords.h"

namespace {

const std::string TextName = "liste.txt";
const std::string ExportName = "sortie.txt";

// The lines of a text as a reader counts them: after a byte-order mark, each
// LF, CR LF, CR CR LF or lone CR ends one, and nothing after the last end.
std::size_t LineCount(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    // A final Ctrl-Z, the DOS end-of-file mark, is no line.
    if (bytes.ends_with('\x1A')) {
        // At most one mark goes, and before counting, so "a\n" followed by Ctrl-Z is one line, not
        // two.
        bytes.remove_suffix(1);
    }
    std::size_t lines = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A CR that belongs to a longer ending is passed over, so that its LF alone counts. In
        // "\r\r\n" the first CR matches the three-byte form, the second the two-byte form, and the
        // LF adds the single line. substr shortens itself at the end of the text, so looking ahead
        // stays in range.
        const bool crlf = bytes.substr(i, 2) == "\r\n" || bytes.substr(i, 3) == "\r\r\n";
        if (bytes[i] == '\n' || (bytes[i] == '\r' && !crlf)) {
            ++lines;
        }
    }
    // A last line without an ending still counts: "a\nb" gives 2, "a\n" gives 1 and an empty text
    // 0.
    return lines + (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r');
}

// Well-formed UTF-8 (no overlong form, no surrogate, nothing past U+10FFFF)
// holding no control character, C0 or C1.
bool IsPrintable(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four.
        char32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3Fu);
        }
        // Indexed by sequence length: the smallest code that needs that many bytes. C0 80 decodes
        // to 0, below 0x80, and is rejected as overlong.
        constexpr char32_t Shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < Shortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ||
            code < 0x20 || (code >= 0x7F && code <= 0x9F)) {
            return false;
        }
        i += length;
    }
    return true;
}

bool IsListWord(const std::string& word) {
    return word.size() == RecordSize && Cp1252::ToCapitals(word) == word &&
           CanStoreWordAnywhere(word) && std::none_of(word.begin(), word.end(), [](char c) {
               // Without the cast, accented letters would be negative where char is signed and
               // would pass for control characters.
               return static_cast<unsigned char>(c) < 0x20;
           });
}

Finding CheckLines(std::string_view bytes, const ImportedText& text) {
    const std::size_t lines = LineCount(bytes);
    if (text.MalformedLine) {
        // Malformed UTF-8 refuses the text as a whole, so both counts must be zero; the line
        // number starts at 1.
        if (text.WordCount != 0 || text.RefusedCount != 0 || *text.MalformedLine < 1 ||
            *text.MalformedLine > lines) {
            return "a text that is not UTF-8 still gives words, or names a line it does not hold";
        }
        return std::nullopt;
    }
    // The counts cover the whole text, while the two lists are capped, at MaxRecords words and
    // QuotedRefusals quoted lines.
    if (text.WordCount + text.RefusedCount != lines ||
        text.Words.size() != std::min<std::size_t>(text.WordCount, MaxRecords) ||
        text.Refused.size() != std::min(text.RefusedCount, QuotedRefusals)) {
        return "the lines do not each give one word or one refusal";
    }
    for (const std::string& word : text.Words) {
        if (!IsListWord(word)) {
            return "an imported word is not five storable capitals";
        }
    }
    for (std::size_t i = 0; i < text.Refused.size(); ++i) {
        const RefusedLine& line = text.Refused[i];
        if (line.Number < 1 || line.Number > lines ||
            (i > 0 && line.Number <= text.Refused[i - 1].Number)) {
            return "refused lines out of the text or out of order";
        }
        if (!IsPrintable(line.Shown)) {
            return "a refused line is quoted with control characters or malformed bytes";
        }
    }
    return std::nullopt;
}

// Expects words that CheckLines has already accepted; comparing whole lists also catches a changed
// order or a lost duplicate.
Finding CheckRoundTrip(const ImportedText& text) {
    const ExportedText exported = FormatWordText(text.Words);
    if (!exported.Refused.empty()) {
        return "an imported word cannot be exported";
    }
    const ImportedText again = ParseWordText(exported.Bytes);
    if (again.MalformedLine || !again.Refused.empty() || again.Words != text.Words) {
        return "the words exported do not import back as the same words";
    }
    if (text.Words.size() <= static_cast<std::size_t>(MaxRecords)) {
        const EncodedWordList list = EncodeWordList(text.Words);
        if (list.TooManyWords || !list.Omissions.empty() ||
            DecodeWordList(list.Bytes) != text.Words) {
            return "the words imported do not go into the word file and back";
        }
    }
    return std::nullopt;
}

}  // namespace

Finding CheckWordTextBytes(std::string_view bytes) {
    const ImportedText text = ParseWordText(bytes);
    if (Finding finding = CheckLines(bytes, text)) {
        return finding;
    }
    if (!text.MalformedLine) {
        if (Finding finding = CheckRoundTrip(text)) {
            return finding;
        }
    }
    if (!IsPrintable(PrintableText(bytes, 40))) {
        return "a text shown to the terminal keeps control characters or malformed bytes";
    }
    return std::nullopt;
}

Finding CheckWordTextCommands(std::string_view bytes) {
    // A known one-word list, so that an import that fails can be seen to leave the file byte for
    // byte as it was.
    const std::string previous = EncodeWordList({"AVANT"}).Bytes;
    TempFolder::Write(WordFileName, previous);
    TempFolder::Write(TextName, bytes);
    const ImportedText text = ParseWordText(bytes);
    // The limit is tested on WordCount because Words is cut at MaxRecords and would never show an
    // excess.
    const bool takesAll = !text.MalformedLine && text.RefusedCount == 0 && !text.Words.empty() &&
                          text.WordCount <= static_cast<std::size_t>(MaxRecords);
    std::ostringstream out;
    std::ostringstream err;
    Console console{out, err};
    const int refusing = ImportCommand(std::string(TextName), BadLines::Refuse, console);
    if ((refusing == ExitSuccess) != takesAll) {
        return "importing without --skip-bad succeeds or fails wrongly";
    }
    if (refusing != ExitSuccess && TempFolder::Read(WordFileName) != previous) {
        return "a refused import changed the word file";
    }
    if (refusing != ExitSuccess && err.str().empty()) {
        return "a refused import says nothing";
    }
    // The first import may have replaced the file, so the second starts again from the known list.
    TempFolder::Write(WordFileName, previous);
    // Refused lines no longer matter here, but at least one word must remain: three good lines and
    // a bad one fail the first import and pass this one.
    const bool takesSome = !text.MalformedLine && !text.Words.empty() &&
                           text.WordCount <= static_cast<std::size_t>(MaxRecords);
    const int skipping = ImportCommand(std::string(TextName), BadLines::Skip, console);
    if ((skipping == ExitSuccess) != takesSome) {
        return "importing with --skip-bad succeeds or fails wrongly";
    }
    if (skipping != ExitSuccess) {
        return TempFolder::Read(WordFileName) == previous
                   ? std::nullopt
                   : Finding("a failed import changed the word file");
    }
    if (DecodeWordList(TempFolder::Read(WordFileName)) != text.Words) {
        return "the word file does not hold the words imported";
    }
    // Exports the word file the import has just written, so this step must come after it.
    if (ExportCommand(std::string(ExportName), BadLines::Refuse, console) != ExitSuccess ||
        TempFolder::Read(ExportName) != FormatWordText(text.Words).Bytes) {
        return "the words imported do not export as their text";
    }
    return std::nullopt;
}
