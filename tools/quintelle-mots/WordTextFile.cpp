/*
 * Turns the bytes of a text file into checked words, and stored words back into such bytes, all in
 * memory. ParseWordText cuts the text with LineEndAt, gives up at a line that is not UTF-8, and
 * judges the others with CheckWordText. FormatWordText puts stored words through that same check,
 * so both directions agree on what a word is. ProblemOf turns the verdict into a LineProblem, and
 * PrintableText makes a refused line fit to quote.
 */
#include "WordTextFile.h"

#include <algorithm>
#include <utility>

#include "base/Cp1252.h"
#include "wordlist/WordFile.h"
#include "wordlist/WordText.h"

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// A DOS editor ends a text file with Ctrl-Z, the end-of-file mark: no line.
constexpr char EndOfFileMark = '\x1A';

// A quoted line is cut after this many characters.
constexpr std::size_t ShownCharacters = 30;

// The character at `pos`, or empty for malformed UTF-8.
std::optional<Cp1252::Utf8Character> NextCharacter(std::string_view text, std::size_t pos) {
    Cp1252::Utf8Character character = Cp1252::Utf8At(text, pos);
    if (character.Character == Cp1252::Utf8Invalid) {
        return std::nullopt;
    }
    return character;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        std::optional<Cp1252::Utf8Character> character = NextCharacter(text, pos);
        if (!character) {
            return false;
        }
        pos += character->Length;
    }
    return true;
}

// Covers C0, DEL and C1: ESC (0x1B) and the single character U+009B can both start a terminal
// control sequence.
bool IsControl(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

std::optional<LineProblem> ProblemOf(WordCheck check) {
    switch (check) {
        case WordCheck::Word:
            return std::nullopt;
        case WordCheck::UnknownCharacter:
            return LineProblem::UnknownCharacter;
        case WordCheck::WrongLength:
            return LineProblem::WrongLength;
        case WordCheck::Unstorable:
            return LineProblem::Unstorable;
    }
    // Reached only by a value outside the cases above, which then counts as a refusal and not as a
    // word.
    return LineProblem::UnknownCharacter;
}

// The end of the line that starts at `pos` and where the next line starts.
struct LineEnd {
    std::size_t End;
    std::size_t Next;
};
LineEnd LineEndAt(std::string_view text, std::size_t pos) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) {
        return {text.size(), text.size()};
    }
    if (text[end] == '\n') {
        return {end, end + 1};
    }
    // In "A\r\r\nB" the line ends at 1 and the next starts at 4. Without the three-byte ending,
    // the first CR would end the line alone and the CR LF would add an empty line, shifting the
    // later line numbers.
    for (std::string_view ending : {"\r\r\n", "\r\n"}) {
        if (text.substr(end, ending.size()) == ending) {
            return {end, end + ending.size()};
        }
    }
    return {end, end + 1};
}

// A line longer than this cannot be five characters of UTF-8.
constexpr std::size_t LongestWordBytes = 5 * 4;

// Why a line too long to be a word gives none, worked out a piece at a time
// so that a huge line costs no copy of itself. The line is UTF-8.
LineProblem ProblemOfLongLine(std::string_view line) {
    constexpr std::size_t Piece = 4096;
    while (!line.empty()) {
        std::size_t end = std::min(Piece, line.size());
        // Moves the cut past continuation bytes so that no character is split: a three-byte
        // character starting at byte 4095 moves the end from 4096 to 4098.
        while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) {
            ++end;
        }
        // Only an unknown character settles the matter for the whole line. The length verdict on a
        // piece means nothing, and a short last piece may even pass as a word.
        if (CheckWordText(line.substr(0, end)).Check == WordCheck::UnknownCharacter) {
            return LineProblem::UnknownCharacter;
        }
        line.remove_prefix(end);
    }
    return LineProblem::WrongLength;
}

}  // namespace

ImportedText ParseWordText(std::string_view bytes) {
    if (bytes.substr(0, ByteOrderMark.size()) == ByteOrderMark) {
        bytes.remove_prefix(ByteOrderMark.size());
    }
    // Left in, the mark in "ABCDE\n\x1A" would count as a second line.
    if (bytes.ends_with(EndOfFileMark)) {
        bytes.remove_suffix(1);
    }
    ImportedText text;
    std::size_t number = 0;
    for (std::size_t pos = 0; pos < bytes.size();) {
        LineEnd end = LineEndAt(bytes, pos);
        std::string_view line = bytes.substr(pos, end.End - pos);
        pos = end.Next;
        ++number;
        if (!IsUtf8(line)) {
            // Words and refusals gathered so far are dropped: a result with MalformedLine set
            // holds nothing else.
            return {number, 0, {}, 0, {}};
        }
        std::optional<LineProblem> problem;
        if (line.size() > LongestWordBytes) {
            problem = ProblemOfLongLine(line);
        } else {
            CheckedWord checked = CheckWordText(line);
            problem = ProblemOf(checked.Check);
            if (!problem) {
                // WordCount goes on past the limit, so a count above Words.size() tells that the
                // text holds too many words.
                if (text.Words.size() < static_cast<std::size_t>(MaxRecords)) {
                    text.Words.push_back(std::move(checked.Word));
                }
                ++text.WordCount;
                continue;
            }
        }
        // A line gets here only with a problem set, since an accepted word has already continued
        // the loop.
        if (text.Refused.size() < QuotedRefusals) {
            text.Refused.push_back({number, PrintableText(line, ShownCharacters), *problem});
        }
        ++text.RefusedCount;
    }
    return text;
}

ExportedText FormatWordText(const std::vector<std::string>& words) {
    ExportedText text;
    text.Bytes.reserve(words.size() * 8);
    for (std::size_t index = 0; index < words.size(); ++index) {
        std::string line = Cp1252::ToUtf8(words[index]);
        CheckedWord checked = CheckWordText(line);
        std::optional<LineProblem> problem = ProblemOf(checked.Check);
        // CheckWordText gives the word as the import would store it, so a stored "abcde" that
        // comes back as "ABCDE" is refused here.
        if (!problem && checked.Word != words[index]) {
            problem = LineProblem::NotCapitals;
        }
        if (problem) {
            text.Refused.push_back({index + 1, PrintableText(line, ShownCharacters), *problem});
            continue;
        }
        text.Bytes += line;
        text.Bytes += '\n';
    }
    return text;
}

std::string PrintableText(std::string_view utf8, std::size_t maxCharacters) {
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t pos = 0; pos < utf8.size(); ++characters) {
        // Tested only while bytes remain, so a text of exactly maxCharacters gets no "…"; each "?"
        // counts as a character too.
        if (characters == maxCharacters) {
            shown += "…";
            break;
        }
        std::optional<Cp1252::Utf8Character> character = NextCharacter(utf8, pos);
        if (!character || IsControl(character->Character)) {
            shown += '?';
            // A malformed byte is skipped alone, so reading resumes at the very next byte.
            pos += character ? character->Length : 1;
            continue;
        }
        shown += utf8.substr(pos, character->Length);
        pos += character->Length;
    }
    return shown;
}
