#pragma once

#include "base/Colour.h"
#include "game/GameTableState.h"

// The colour settings on a game window, as its load step, ClearGrid and the
// colour window's "&OK" apply them.

// The thirteen captions take the screen colour as background and the text
// colour, both as they are (0 gives black).
void ColourCaptions(GameTableState& state, Colour screen, Colour text);
// Every cell not marked well placed or present takes `back`; the revealed
// word loses its green. Marked cells keep their mark's colour.
void ColourCells(GameTableState& state, Colour back);
