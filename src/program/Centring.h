#pragma once

// A rectangle of the screen, in pixels.
struct ScreenBox {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

struct ScreenPoint {
    int Left = 0;
    int Top = 0;
};

// Where a window's frame (title bar and borders included) goes when the
// window centres itself on the screen's free area: left = (area width -
// frame width) / 2, top likewise. A frame larger than the area starts at its
// top left, so that its title bar stays on screen and can be grabbed.
ScreenPoint CentredFrame(ScreenBox area, int frameWidth, int frameHeight);

// Where a window's frame goes when it shows over another window's frame
// `over`: centred on it, then moved just enough to lie inside the area, and
// to its top left when it is larger than the area.
ScreenPoint CentredOver(ScreenBox over, ScreenBox area, int frameWidth, int frameHeight);
