#include "program/Centring.h"

#include <algorithm>

ScreenPoint CentredFrame(ScreenBox area, int frameWidth, int frameHeight) {
    return {area.Left + std::max(0, (area.Width - frameWidth) / 2),
            area.Top + std::max(0, (area.Height - frameHeight) / 2)};
}
