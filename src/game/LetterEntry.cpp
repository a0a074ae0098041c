#include "game/LetterEntry.h"

#include <string>

#include "base/Cp1252.h"

LetterEntry::LetterEntry(GameTableState& state, TurnFlow& flow) : state(state), flow(flow) {}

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
    state.FocusedBox = state.Text1[0].empty() ? 0 : box;
}

void LetterEntry::EntryChanged(int box, std::string_view typed) {
    if (state.FlowRunning || !state.Loaded || box < 0 || box > 4) {
        return;
    }
    std::string letter;
    if (!typed.empty()) {
        // The first character only, and only if the word file can hold it.
        const std::size_t length = Cp1252::Utf8At(typed, 0).Length;
        auto converted = Cp1252::FromUtf8(typed.substr(0, length));
        if (!converted || converted->size() != 1 ||
            static_cast<unsigned char>((*converted)[0]) < 0x20) {
            return;
        }
        letter = *converted;
    }
    if (letter.empty() && state.Text1[box].empty()) {
        return;  // nothing changed
    }
    state.Text1[box] = Cp1252::ToCapitals(letter);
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
    if (key == EntryKey::Backspace && box > 0) {
        state.Text1[box - 1].clear();
        state.Text1[box].clear();
        SetFocus(box - 1);
        return;
    }
    // Backspace in the first box, and Delete, erase the box's own letter.
    EntryChanged(box, {});
}
