#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/Colour.h"
#include "game/Mark.h"
#include "game/ProposalResult.h"

// A label of a window as the game sees it: its run-time caption (Windows-1252),
// colours and visibility. Design captions live in the window that draws it.
struct LabelState {
    std::string Caption;
    Colour Back = LightGrey;
    Colour Fore = Black;
    bool Visible = true;
};

// A letter cell of the grid. The window draws a marked cell in its mark's
// colour and the revealed word in green; other cells show Back.
struct CellState {
    std::string Caption;         // one Windows-1252 character, or empty
    std::optional<::Mark> Mark;  // set once the proposal's letter is marked
    bool Revealed = false;       // a letter of the missed word, shown after the fifth attempt
    Colour Back = White;
    Colour Fore = Black;
};

// The captions of the game window that take the screen and text colours.
// Label21 lies over Label6 and Label22 over Label8: the fast game shows the
// counters, the faultless game the record.
enum class GameLabel {
    Label6,   // "Mots Proposés :", caption of the words played (fast game)
    Label7,   // "Mots Trouvés :", caption of the words found
    Label8,   // "Temps Malus :", caption of the time penalty (fast game)
    Label9,   // WordsProposed (fast game)
    Label10,  // WordsFound
    Label11,  // TimePenalty and " s", its text colour by the penalty's sign (fast game)
    Label14,  // legend: "Lettre bien placée."
    Label16,  // legend: "Lettre présente dans le mot."
    Label18,  // legend: "Lettre n'appartenant pas au mot cherché."
    Label19,  // legend note under the well-placed line
    Label20,  // legend note under the present line
    Label21,  // "Record : " and the faultless game's best score (faultless game)
    Label22,  // "Réalisé par " and the best score's holder (faultless game)
};
inline constexpr int GameLabelCount = 13;

// Everything the game window (Form1) shows and keeps while it is loaded.
struct GameTableState {
    bool Loaded = false;
    bool Visible = false;
    Colour Background = LightGrey;

    // Cells[r - 1][c]: row r (Label1 .. Label5), cell c.
    std::array<std::array<CellState, 5>, 5> Cells;
    // Text1(0) .. Text1(4), one Windows-1252 character each at most.
    std::array<std::string, 5> Text1;
    int FocusedBox = 0;

    std::array<LabelState, GameLabelCount> Labels;
    LabelState& Label(GameLabel name) { return Labels[static_cast<int>(name)]; }
    const LabelState& Label(GameLabel name) const { return Labels[static_cast<int>(name)]; }

    bool SoundsTicked = true;  // "&Sons Actifs"

    std::int16_t CurrentRow = 1;
    std::string KnownLetters = "*****";
    // The last proposal's result, from the moment it is decided until the
    // next proposal is submitted; none before the first of a game.
    std::optional<ProposalResult> LastResult;

    // Changed by every load step and every close: a flow that paused compares
    // it afterwards and stops when its game is gone.
    std::uint32_t GameNumber = 0;
    // A proposal is being handled (marking, pauses): further input waits.
    // The boxes need no other guard: they forward only what the player does,
    // never the letters the game writes into them.
    bool FlowRunning = false;
};
