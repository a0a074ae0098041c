#pragma once

#include <cstdint>

// What the main window (Form3) shows.
struct MainWindowState {
    bool Visible = false;
    // The word-list editor's view: List1 and the editing buttons instead of
    // the title picture and the mode buttons; "&Jeux" and "&Modifier /
    // Ajouter" unavailable.
    bool EditingView = false;
    bool SoundsTicked = true;  // "&Sons"
    bool ListFilling = false;    // List1 is hidden while the words are read
    std::uint32_t ListRevision = 0;  // changes whenever the edited list does
};

// A window that is only shown or hidden, like the about box. Each request to
// open it while it is open brings it forward instead.
struct SimpleWindowState {
    bool Visible = false;
    std::uint32_t Openings = 0;        // a fresh opening: the window centres itself
    std::uint32_t RaiseRequests = 0;   // asked for while open
};
