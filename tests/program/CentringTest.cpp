/*
 * Checks window placement against two tables of worked cases: a frame centred in a screen's free
 * area, and one centred over another window but held inside that area. Each test walks its table
 * and compares both coordinates; a mismatch is reported with the row's label and the remaining
 * rows still run.
 */
#include <gtest/gtest.h>

#include "program/Centring.h"

namespace {

struct CentringCase {
    const char* what;
    // Left, top, width, height, in desktop coordinates, so the origin need not be zero.
    ScreenBox area;
    int frameWidth;
    int frameHeight;
    ScreenPoint expected;
};

// Half the spare room is added to the area's origin: on the second screen, 1920 + (1366 - 436) / 2
// = 2385. Negative room gives the origin itself.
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

struct OverCase {
    const char* what;
    ScreenBox over;
    ScreenBox area;
    int frameWidth;
    int frameHeight;
    ScreenPoint expected;
};

// The centred position comes first, then the limits: 1200 + (166 - 642) / 2 = 962 would end at
// 1604, so left becomes 1366 - 642 = 724. When the frame exceeds the area, the left and top edges
// win.
const OverCase OverCases[] = {
    {"centred over a larger window", {100, 100, 600, 400}, {0, 0, 1366, 768}, 200, 100, {300, 250}},
    {"over a smaller one, still centred",
     {500, 300, 200, 100},
     {0, 0, 1366, 768},
     642,
     542,
     {279, 79}},
    {"pushed down off the top edge", {300, 0, 436, 60}, {0, 0, 1366, 768}, 642, 542, {197, 0}},
    {"pushed left off the right edge",
     {1200, 300, 166, 100},
     {0, 0, 1366, 768},
     642,
     300,
     {724, 200}},
    {"kept under a panel", {300, 24, 400, 100}, {0, 24, 1366, 744}, 642, 542, {179, 24}},
    // The help window at scale 1.5 on a 1366 x 768 screen, capped to it.
    {"as tall as the area", {228, 165, 436, 182}, {0, 0, 910, 512}, 642, 512, {125, 0}},
    {"larger than the area", {0, 0, 400, 300}, {10, 20, 600, 400}, 700, 500, {10, 20}},
};

TEST(Centring, AWindowShownOverAnotherStaysOnTheScreen) {
    for (const OverCase& c : OverCases) {
        const ScreenPoint at = CentredOver(c.over, c.area, c.frameWidth, c.frameHeight);
        EXPECT_EQ(at.Left, c.expected.Left) << c.what;
        EXPECT_EQ(at.Top, c.expected.Top) << c.what;
    }
}

}  // namespace
