#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/ProposalMarking.h"

// A second reading of the marking rule, from what it says rather than how the
// game walks through it: a letter is well placed where the word holds it; it
// is present when the word holds it at a place that the proposal does not
// match itself, unless the same letter was already marked (well placed or
// present) further left in the row; otherwise it is absent. An empty box
// matches nothing.
inline std::array<Mark, 5> MarksOf(const std::array<std::string, 5>& proposal,
                                   std::string_view word) {
    auto letter = [&proposal](std::size_t k) {
        return proposal[k].empty() ? '\0' : proposal[k][0];
    };
    std::array<Mark, 5> marks{};
    for (std::size_t k = 0; k < 5; ++k) {
        const char g = letter(k);
        bool markedBefore = false;
        for (std::size_t i = 0; i < k; ++i) {
            markedBefore = markedBefore || (marks[i] != Mark::Absent && letter(i) == g);
        }
        bool elsewhere = false;
        for (std::size_t j = 0; j < 5; ++j) {
            elsewhere = elsewhere || (word[j] == g && letter(j) != word[j]);
        }
        marks[k] = g == '\0'                    ? Mark::Absent
                   : g == word[k]               ? Mark::WellPlaced
                   : elsewhere && !markedBefore ? Mark::Present
                                                : Mark::Absent;
    }
    return marks;
}
