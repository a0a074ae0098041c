/*
 * Turns what the player puts into the five boxes into letters in Text1, and hands the full row to
 * TurnFlow from the last box. Focus moves made here go through EntryFocused, which keeps the focus
 * in the first box as long as that box is empty.
 */
#include "game/LetterEntry.h"

#include <string>

#include "game/LetterFolding.h"

LetterEntry::LetterEntry(GameTableState& state, const GameValues& values, TurnFlow& flow)
    : state(state), values(values), flow(flow) {}

void LetterEntry::ClearEntry() {
    if (state.FlowRunning) {
        return;
    }
    state.Text1.fill(std::string());
    SetFocus(0);
}

void LetterEntry::SetFocus(int box) {
    EntryFocused(box);
}

void LetterEntry::EntryFocused(int box) {
    // With box 0 empty, a request for box 3 gives box 0.
    state.FocusedBox = state.Text1[0].empty() ? 0 : box;
}

void LetterEntry::EntryChanged(int box, std::string_view typed) {
    if (state.FlowRunning || !state.Loaded || box < 0 || box > 4) {
        return;
    }
    std::string letter;
    if (!typed.empty()) {
        // The first character's plain capital; what is not taken leaves the
        // box and the focus as they were.
        const LetterFolding::OtherCharacters others = LetterFolding::LettersOnly(values.SecretWord)
                                                          ? LetterFolding::OtherCharacters::Refused
                                                          : LetterFolding::OtherCharacters::Taken;
        const std::optional<char> plain = LetterFolding::TypedLetter(typed, others);
        if (!plain) {
            return;
        }
        letter = *plain;
    }
    if (letter.empty() && state.Text1[box].empty()) {
        return;  // nothing changed
    }
    state.Text1[box] = letter;
    if (box < 4) {
        SetFocus(box + 1);
    } else {
        flow.SubmitProposal();
    }
}

void LetterEntry::EntryKeyDown(int box, EntryKey key) {
    if (state.FlowRunning || !state.Loaded || box < 0 || box > 4) {
        return;
    }
    // Backspace in box 2 empties boxes 1 and 2 and goes back to box 1. The boxes are cleared
    // directly because EntryChanged would move the focus forward.
    if (key == EntryKey::Backspace && box > 0) {
        state.Text1[box - 1].clear();
        state.Text1[box].clear();
        SetFocus(box - 1);
        return;
    }
    // Backspace in the first box, and Delete, erase the box's own letter.
    EntryChanged(box, {});
}
