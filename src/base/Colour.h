#pragma once

#include <cstdint>

// A colour value as the window system takes it: red in the low byte, then
// green, then blue. Values with the high bit set name a system colour by its
// index in the low byte.
using Colour = std::int32_t;

constexpr Colour RGB(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

inline constexpr Colour Red = RGB(255, 0, 0);
inline constexpr Colour Yellow = RGB(255, 255, 0);
inline constexpr Colour Green = RGB(0, 255, 0);
inline constexpr Colour White = RGB(255, 255, 255);
inline constexpr Colour Black = RGB(0, 0, 0);
inline constexpr Colour LightGrey = RGB(192, 192, 192);

// The window background system colour (index 5): the platform's default
// label background.
inline constexpr Colour SystemWindowColour = static_cast<Colour>(0x80000005u);
