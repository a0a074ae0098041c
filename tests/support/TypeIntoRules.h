#pragma once

#include <string_view>

#include "base/Cp1252.h"
#include "game/GameWindow.h"
#include "game/GameWindowState.h"

// Types a Windows-1252 word into the game window's rules box by box, each
// character as the player's key gives it (UTF-8), into the focused box.
inline void TypeIntoRules(GameWindow& rules, const GameWindowState& state,
                          std::string_view cp1252) {
    for (char c : cp1252) {
        rules.EntryChanged(state.FocusedBox, Cp1252::ToUtf8(std::string_view(&c, 1)));
    }
}
