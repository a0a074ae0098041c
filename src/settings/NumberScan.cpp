/*
 * Finds a decimal number at the start of a text and converts it in a second step. ScanNumber only
 * marks out the pieces as views into the caller's text, which must outlive the result; Value then
 * hands the marked part to std::from_chars. Exponents are not read, so "1e5" gives 1.
 */
#include "settings/NumberScan.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    return i;
}

}  // namespace

NumberScan ScanNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        // std::from_chars accepts a leading '-' but not a '+', so only the plus is left out of
        // Text.
        if (text[i] == '+') {
            start = i + 1;
        }
        ++i;
    }
    const std::size_t wholeStart = i;
    i = SkipDigits(text, i);
    NumberScan number;
    number.Whole = text.substr(wholeStart, i - wholeStart);
    bool digits = !number.Whole.empty();
    if (i < text.size() && text[i] == '.') {
        const std::size_t fractionEnd = SkipDigits(text, i + 1);
        // A lone point is no number, and a point after one ends it.
        if (digits || fractionEnd > i + 1) {
            number.HasPoint = true;
            digits = true;
            i = fractionEnd;
        }
    }
    if (!digits) {
        // Blanks or a sign without digits give the empty result, with End at 0.
        return NumberScan{};
    }
    number.Text = text.substr(start, i - start);
    number.End = i;
    return number;
}

double NumberScan::Value() const {
    if (!Found()) {
        return 0;
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(Text.data(), Text.data() + Text.size(), value, std::chars_format::fixed);
    // from_chars leaves value untouched here, so the result is chosen from the digits: a 1 with
    // 400 zeros gives infinity, "0." with 400 zeros and a 1 gives 0.
    if (error == std::errc::result_out_of_range) {
        // At least 1 when a whole digit is not 0: too large; else too small.
        const bool tooLarge = Whole.find_first_not_of('0') != std::string_view::npos;
        const bool negative = Text.front() == '-';
        if (!tooLarge) {
            return negative ? -0.0 : 0.0;
        }
        const double infinity = std::numeric_limits<double>::infinity();
        return negative ? -infinity : infinity;
    }
    return value;
}
