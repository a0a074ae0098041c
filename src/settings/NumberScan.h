#pragma once

#include <cstddef>
#include <string_view>

// The decimal number at the start of a text, found by ScanNumber: leading
// blanks (spaces and tabs) skipped, then an optional sign, digits and a
// fractional part, as the game writes and reads its numbers. Each reader then
// applies its own rule to what was found: a settings line must be one whole
// integer, a score counts anything else as 0, a colour box ignores what
// follows the number.
struct NumberScan {
    // The number as std::from_chars reads it: a leading '-' kept, a '+'
    // dropped. Empty when the text does not begin with a number.
    std::string_view Text;
    std::string_view Whole;  // the digits before the point
    bool HasPoint = false;   // a '.' follows the whole digits
    std::size_t End = 0;     // where the number ends in the scanned text

    bool Found() const { return !Text.empty(); }
    // The nearest double; ±infinity when the number is too large for one, 0
    // when it is too small; 0 when nothing was found.
    double Value() const;
};

NumberScan ScanNumber(std::string_view text);
