#include <gtest/gtest.h>

#include "program/Centring.h"

namespace {

struct CentringCase {
    const char* what;
    ScreenBox area;
    int frameWidth;
    int frameHeight;
    ScreenPoint expected;
};

const CentringCase Cases[] = {
    // The main window (434 x 142 inside) under a 20 px title bar and a 1 px
    // border: the frame, not the inside, is centred.
    {"framed main window", {0, 0, 1024, 768}, 436, 164, {294, 302}},
    {"the same inside alone", {0, 0, 1024, 768}, 434, 142, {295, 313}},
    {"odd room rounds down", {0, 0, 1025, 769}, 436, 164, {294, 302}},
    {"a panel above the free area", {0, 32, 1920, 1048}, 436, 164, {742, 474}},
    {"a second screen to the right", {1920, 0, 1366, 768}, 436, 164, {2385, 302}},
    {"exactly the area", {0, 0, 640, 480}, 640, 480, {0, 0}},
    {"taller than the area keeps its title bar on it", {0, 0, 1366, 728}, 960, 810, {203, 0}},
    {"larger both ways, below a panel", {10, 40, 800, 560}, 1000, 900, {10, 40}},
};

TEST(Centring, TheFrameGoesInTheMiddleOfTheFreeArea) {
    for (const CentringCase& c : Cases) {
        const ScreenPoint at = CentredFrame(c.area, c.frameWidth, c.frameHeight);
        EXPECT_EQ(at.Left, c.expected.Left) << c.what;
        EXPECT_EQ(at.Top, c.expected.Top) << c.what;
    }
}

}  // namespace
