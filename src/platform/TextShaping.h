#pragma once

class QWidget;

// The game's own texts are set without the OpenType shaper (DesignFont).
// Text that may come from outside in any script, what the player types, a
// folder's name, a help page, is shaped: Arabic letters join, Indic ones
// combine. On `widget` and what it holds.
void ShapeAnyScript(QWidget& widget);
