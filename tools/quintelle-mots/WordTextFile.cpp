#include "WordTextFile.h"

#include <utility>

#include "settings/Cp1252.h"
#include "wordlist/WordText.h"

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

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
    return LineProblem::UnknownCharacter;
}

// The lines of a text: split at LF, a CR before the LF dropped, nothing after
// a final LF.
std::vector<std::string_view> LinesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

}  // namespace

ImportedText ParseWordText(std::string_view bytes) {
    if (bytes.substr(0, ByteOrderMark.size()) == ByteOrderMark) {
        bytes.remove_prefix(ByteOrderMark.size());
    }
    ImportedText text;
    std::vector<std::string_view> lines = LinesOf(bytes);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (!IsUtf8(lines[index])) {
            text.MalformedLine = index + 1;
            text.Words.clear();
            text.Refused.clear();
            return text;
        }
        CheckedWord checked = CheckWordText(lines[index]);
        if (std::optional<LineProblem> problem = ProblemOf(checked.Check)) {
            text.Refused.push_back(
                {index + 1, PrintableText(lines[index], ShownCharacters), *problem});
        } else {
            text.Words.push_back(std::move(checked.Word));
        }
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
        if (characters == maxCharacters) {
            shown += "…";
            break;
        }
        std::optional<Cp1252::Utf8Character> character = NextCharacter(utf8, pos);
        if (!character || IsControl(character->Character)) {
            shown += '?';
            pos += character ? character->Length : 1;
            continue;
        }
        shown += utf8.substr(pos, character->Length);
        pos += character->Length;
    }
    return shown;
}
