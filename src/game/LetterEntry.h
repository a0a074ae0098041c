#pragma once

#include <string_view>

#include "game/GameTableState.h"
#include "game/GameValues.h"
#include "game/TurnFlow.h"

// Keys of the entry boxes that the game handles itself.
enum class EntryKey { Backspace, Delete };

// Letter entry in the five boxes Text1(0) .. Text1(4): each letter typed
// moves the focus on, the fifth submits the proposal; a proposal is always
// begun in the first box. Nothing is taken while a proposal is handled.
class LetterEntry {
public:
    LetterEntry(GameTableState& state, const GameValues& values, TurnFlow& flow);

    // `typed` is what the player put into box i (UTF-8, empty for a
    // deletion): the box takes its first character as a plain capital
    // (é -> E). A character that is no letter is taken as it is while the
    // secret word holds one (a list may hold "AB1DE"), and refused otherwise.
    void EntryChanged(int box, std::string_view typed);
    void EntryFocused(int box);
    void EntryKeyDown(int box, EntryKey key);
    // "&Effacer la zone d'entrée", F2: the boxes emptied, no attempt used.
    void ClearEntry();

private:
    void SetFocus(int box);

    GameTableState& state;
    const GameValues& values;
    TurnFlow& flow;
};
