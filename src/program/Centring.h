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
