#pragma once

#include <cstdint>

// A window that is only shown or hidden, like the about box. Each request to
// open it while it is open brings it forward instead.
struct Visibility {
    bool Visible = false;
    std::uint32_t Openings = 0;       // a fresh opening: the window centres itself
    std::uint32_t RaiseRequests = 0;  // asked for while open
};
