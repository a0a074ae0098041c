#pragma once

#include <QImage>

// The built-in title picture, also saved as the game folder's quintelle.ima:
// "Quintelle" in large letters shading from magenta to purple, 233 x 42
// pixels on a transparent background. Needs a GUI application for its font.
QImage DrawTitlePicture();
