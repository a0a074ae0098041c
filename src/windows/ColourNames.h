#pragma once

#include <QString>

#include "base/Colour.h"

// The French name of a colour the game offers, for screen readers; a colour
// of no name is given by its red, green and blue.
QString ColourName(Colour colour);
