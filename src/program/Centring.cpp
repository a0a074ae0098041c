/*
 * Computes window positions in integer pixels, each axis on its own.
 */
#include "program/Centring.h"

#include <algorithm>

ScreenPoint CentredFrame(ScreenBox area, int frameWidth, int frameHeight) {
    return {area.Left + std::max(0, (area.Width - frameWidth) / 2),
            area.Top + std::max(0, (area.Height - frameHeight) / 2)};
}

namespace {

// The start of a span of `length` centred on `over`, kept inside `room`.
int Inside(int overStart, int overLength, int roomStart, int roomLength, int length) {
    const int centred = overStart + (overLength - length) / 2;
    // The maximum comes last so that the near edge wins when the span does not fit: length 120
    // over and in 0 to 100 centres at -10, is pulled to -20, then ends at 0.
    return std::max(roomStart, std::min(centred, roomStart + roomLength - length));
}

}  // namespace

ScreenPoint CentredOver(ScreenBox over, ScreenBox area, int frameWidth, int frameHeight) {
    return {Inside(over.Left, over.Width, area.Left, area.Width, frameWidth),
            Inside(over.Top, over.Height, area.Top, area.Height, frameHeight)};
}
