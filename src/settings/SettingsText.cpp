#include "settings/SettingsText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "base/Cp1252.h"
#include "settings/NumberScan.h"

namespace {

// Hands out the lines of a buffer one at a time, without their line ends. In
// a file that holds an LF, a line ends with LF, and the CRs just before it
// (CR LF, or CR CR LF as a file converted twice has it) go with it: a CR
// elsewhere is a byte of its line, so the lines after it stay in place. Only
// a file with no LF at all has its lines ended by CR alone.
class LineReader {
public:
    explicit LineReader(std::string_view bytes)
        : Rest(bytes), End(bytes.find('\n') != std::string_view::npos ? '\n' : '\r') {}

    std::optional<std::string_view> Next() {
        if (Rest.empty()) {
            return std::nullopt;
        }
        const std::size_t end = Rest.find(End);
        std::string_view line = Rest.substr(0, end);
        Rest = end == std::string_view::npos ? std::string_view() : Rest.substr(end + 1);
        for (int cr = 0; End == '\n' && cr < 2 && line.ends_with('\r'); ++cr) {
            line.remove_suffix(1);
        }
        return line;
    }

    // Whether only blanks and line ends are left.
    bool OnlyBlanksLeft() const { return Rest.find_first_not_of(" \t\r\n") == Rest.npos; }

private:
    std::string_view Rest;
    char End;
};

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// The text of the file as Windows-1252. A file that begins with a byte-order
// mark was saved by another editor, in UTF-8 when the rest reads as UTF-8:
// its text is taken back to the code page. A character that has no byte
// there becomes its nearest letter, and the text is then not exact: its names
// would not be written back as they were.
struct FileText {
    std::string Text;
    bool Exact = true;
};

// A DOS editor ends a text file with Ctrl-Z, the end-of-file mark: not a
// byte of the last line.
constexpr char EndOfFileMark = '\x1A';

FileText TextOf(std::string_view bytes) {
    if (bytes.ends_with(EndOfFileMark)) {
        bytes.remove_suffix(1);
    }
    if (!bytes.starts_with(Utf8ByteOrderMark)) {
        return {std::string(bytes)};
    }
    bytes.remove_prefix(Utf8ByteOrderMark.size());
    if (!Cp1252::IsUtf8(bytes)) {
        return {std::string(bytes)};
    }
    if (std::optional<std::string> text = Cp1252::FromUtf8(bytes)) {
        return {std::move(*text)};
    }
    std::string text;
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
        text += Cp1252::FromUtf8Lossy(bytes.substr(0, end));
        const std::size_t lineEnds = std::min(bytes.find_first_not_of("\r\n", end), bytes.size());
        text += bytes.substr(end, lineEnds - end);
        bytes.remove_prefix(lineEnds);
    }
    return {std::move(text), false};
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A whole line holding one decimal integer of type T, blanks around it allowed.
template <typename T>
std::optional<T> ParseNumber(std::string_view line) {
    const std::string_view text = TrimBlanks(line);
    const NumberScan number = ScanNumber(text);
    if (!number.Found() || number.HasPoint || number.End != text.size()) {
        return std::nullopt;
    }
    T value{};
    const auto [end, error] =
        std::from_chars(number.Text.data(), number.Text.data() + number.Text.size(), value);
    if (error != std::errc()) {
        return std::nullopt;
    }
    return value;
}

template <typename T>
bool ReadNumber(LineReader& reader, T& target) {
    std::optional<std::string_view> line = reader.Next();
    if (!line) {
        return false;
    }
    std::optional<T> value = ParseNumber<T>(*line);
    if (!value) {
        return false;
    }
    target = *value;
    return true;
}

bool HoldsControlByte(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// A text line, up to LongestSettingsText bytes once its blanks are dropped.
// `exact` is cleared when a save would not write it back as it stands: it
// holds a control byte (a tab, a CR), which the writer makes a blank.
bool ReadText(LineReader& reader, std::string& target, bool& exact) {
    std::optional<std::string_view> line = reader.Next();
    if (!line) {
        return false;
    }
    const std::string_view text = TrimBlanks(*line);
    if (text.size() > LongestSettingsText) {
        return false;
    }
    exact = exact && !HoldsControlByte(*line);
    target = std::string(text);
    return true;
}

// The texts of lines 5 to 16 in file order: for each entry, the fast game's
// name and score, then the faultless game's.
template <typename State, typename Text = std::conditional_t<std::is_const_v<State>,
                                                             const std::string, std::string>>
std::array<Text*, 12> RecordLines(State& settings) {
    std::array<Text*, 12> lines{};
    for (std::size_t entry = 0; entry < 3; ++entry) {
        lines[entry * 4 + 0] = &settings.FastRecords[entry].Name;
        lines[entry * 4 + 1] = &settings.FastRecords[entry].Score;
        lines[entry * 4 + 2] = &settings.FaultlessRecords[entry].Name;
        lines[entry * 4 + 3] = &settings.FaultlessRecords[entry].Score;
    }
    return lines;
}

void AppendNumber(std::string& out, std::int64_t value) {
    if (value >= 0) {
        out += ' ';
    }
    out += std::to_string(value);
    out += "\r\n";
}

void AppendText(std::string& out, std::string_view text) {
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        out += byte < 0x20 || byte == 0x7F ? ' ' : c;
    }
    out += "\r\n";
}

bool ReadSixteenLines(LineReader& reader, SettingsState& settings, bool& exact) {
    if (!ReadNumber(reader, settings.ScreenColour) ||
        !ReadNumber(reader, settings.TextBackColour) || !ReadNumber(reader, settings.TextColour) ||
        !ReadNumber(reader, settings.SoundOff)) {
        return false;
    }
    for (std::string* text : RecordLines(settings)) {
        if (!ReadText(reader, *text, exact)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool ParseSettings(std::string_view bytes, SettingsState& settings) {
    const FileText file = TextOf(bytes);
    LineReader reader(file.Text);
    bool exact = true;
    return ReadSixteenLines(reader, settings, exact);
}

bool ReadsWhole(std::string_view bytes) {
    const FileText file = TextOf(bytes);
    LineReader reader(file.Text);
    SettingsState settings;
    bool exact = file.Exact;
    return ReadSixteenLines(reader, settings, exact) && exact && reader.OnlyBlanksLeft();
}

bool ParseColours(std::string_view bytes, const std::function<void(Colour)>& apply) {
    const FileText file = TextOf(bytes);
    LineReader reader(file.Text);
    for (int line = 0; line < 3; ++line) {
        Colour colour = 0;
        if (!ReadNumber(reader, colour)) {
            return false;
        }
        apply(colour);
    }
    return true;
}

std::string FormatSettings(const SettingsState& settings, Colour screenColour,
                           Colour textBackColour, Colour textColour) {
    std::string out;
    AppendNumber(out, screenColour);
    AppendNumber(out, textBackColour);
    AppendNumber(out, textColour);
    AppendNumber(out, settings.SoundOff);
    for (const std::string* text : RecordLines(settings)) {
        AppendText(out, *text);
    }
    return out;
}
