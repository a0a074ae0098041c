#pragma once

// What the main window (Form3) shows.
struct MainMenuState {
    bool Visible = false;
    // The word-list editor's view: List1 and the editing buttons instead of
    // the title picture and the mode buttons; "&Jeux" and "&Modifier /
    // Ajouter" unavailable.
    bool EditingView = false;
    bool SoundsTicked = true;  // "&Sons"
    bool ListFilling = false;  // List1 is hidden while the words are read
};
