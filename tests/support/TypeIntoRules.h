#pragma once

#include <string_view>

#include "base/Cp1252.h"
#include "game/GameTable.h"
#include "game/GameTableState.h"

// Types a Windows-1252 word into the game table's rules box by box, each
// character as the player's key gives it (UTF-8), into the focused box.
inline void TypeIntoRules(GameTable& rules, const GameTableState& state, std::string_view cp1252) {
    for (char c : cp1252) {
        rules.EntryChanged(state.FocusedBox, Cp1252::ToUtf8(std::string_view(&c, 1)));
    }
}
