#pragma once

#include "game/GameTableState.h"

// A cell's mark as one letter, for comparing rows: W well placed, P present,
// A absent, G a letter of the revealed word, "." not marked.
inline char MarkLetter(const CellState& cell) {
    if (cell.Revealed) {
        return 'G';
    }
    if (!cell.Mark) {
        return '.';
    }
    switch (*cell.Mark) {
        case Mark::WellPlaced:
            return 'W';
        case Mark::Present:
            return 'P';
        case Mark::Absent:
            return 'A';
    }
    return '?';
}
