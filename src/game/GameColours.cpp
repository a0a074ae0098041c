/*
 * Writes colour settings into the table state's labels and cells; nothing is drawn here.
 */
#include "game/GameColours.h"

void ColourCaptions(GameTableState& state, Colour screen, Colour text) {
    for (LabelState& label : state.Labels) {
        label.Back = screen;
        label.Fore = text;
    }
}

void ColourCells(GameTableState& state, Colour back) {
    for (auto& row : state.Cells) {
        for (CellState& cell : row) {
            // A marked cell keeps its Revealed flag too, not only its colour.
            if (cell.Mark != Mark::WellPlaced && cell.Mark != Mark::Present) {
                cell.Back = back;
                cell.Revealed = false;
            }
        }
    }
}
