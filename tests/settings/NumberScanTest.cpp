#include "settings/NumberScan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Where the number at the start of a text ends, and what it is worth; each
// reader's own rule on top of this is tested with that reader.
TEST(NumberScan, FindsTheNumberAtTheStart) {
    struct Case {
        std::string Text;
        std::string Number;  // as from_chars reads it; empty: none
        bool HasPoint;
        std::size_t End;
        double Value;
    };
    const double infinity = std::numeric_limits<double>::infinity();
    const std::string huge(400, '9');
    const std::string tiny = "0." + std::string(400, '0') + "1";
    const Case cases[] = {
        {"", "", false, 0, 0},
        {" \t ", "", false, 0, 0},
        {"abc", "", false, 0, 0},
        {"-", "", false, 0, 0},
        {"+", "", false, 0, 0},
        {".", "", false, 0, 0},
        {"+-5", "", false, 0, 0},
        {"- 5", "", false, 0, 0},
        {"12", "12", false, 2, 12},
        {" \t12abc", "12", false, 4, 12},
        {"+3", "3", false, 2, 3},
        {"-50 s", "-50", false, 3, -50},
        {"12.75x", "12.75", true, 5, 12.75},
        {"5.", "5.", true, 2, 5},
        {"-.5", "-.5", true, 3, -0.5},
        {"12,5", "12", false, 2, 12},
        {"1e3", "1", false, 1, 1},
        {"1.2.3", "1.2", true, 3, 1.2},
        {huge, huge, false, huge.size(), infinity},
        {"-" + huge, "-" + huge, false, huge.size() + 1, -infinity},
        {tiny, tiny, true, tiny.size(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE('"' + c.Text.substr(0, 20) + '"');
        const NumberScan number = ScanNumber(c.Text);
        EXPECT_EQ(number.Found(), !c.Number.empty());
        EXPECT_EQ(std::string(number.Text), c.Number);
        EXPECT_EQ(number.HasPoint, c.HasPoint);
        EXPECT_EQ(number.End, c.End);
        EXPECT_EQ(number.Value(), c.Value);
    }
}

}  // namespace
