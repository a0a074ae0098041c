#include "settings/SettingsText.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

namespace {

// Hands out the lines of a buffer one at a time, without their line ends.
class LineReader {
public:
    explicit LineReader(std::string_view bytes) : Rest(bytes) {}

    std::optional<std::string_view> Next() {
        if (Rest.empty()) {
            return std::nullopt;
        }
        std::size_t end = Rest.find('\n');
        std::string_view line = Rest.substr(0, end);
        Rest = end == std::string_view::npos ? std::string_view() : Rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        return line;
    }

private:
    std::string_view Rest;
};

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
    std::string_view text = TrimBlanks(line);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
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

bool ReadText(LineReader& reader, std::string& target) {
    std::optional<std::string_view> line = reader.Next();
    if (!line) {
        return false;
    }
    target = std::string(TrimBlanks(*line));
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

}  // namespace

bool ParseSettings(std::string_view bytes, SettingsState& settings) {
    LineReader reader(bytes);
    if (!ReadNumber(reader, settings.ScreenColour) ||
        !ReadNumber(reader, settings.TextBackColour) || !ReadNumber(reader, settings.TextColour) ||
        !ReadNumber(reader, settings.SoundOff)) {
        return false;
    }
    for (std::string* text : RecordLines(settings)) {
        if (!ReadText(reader, *text)) {
            return false;
        }
    }
    return true;
}

bool ParseColours(std::string_view bytes, const std::function<void(Colour)>& apply) {
    LineReader reader(bytes);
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
