#pragma once

#include <QImage>

// The built-in title picture: "Quintelle" in large letters shading from
// magenta to purple, 233 x 42 pixels.
QImage DrawTitlePicture();
