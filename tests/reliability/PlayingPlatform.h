#pragma once

#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "support/FakePlatform.h"

// The fake platform of a long run of games: the draws come from a seeded
// generator, the clock is a time of day that wraps at midnight, and each
// pause lets the test look at the window while it lasts.
struct PlayingPlatform : FakePlatform {
    explicit PlayingPlatform(unsigned seed) : Generator(seed) {}

    int RandomBetweenOneAnd(int count) override {
        return std::uniform_int_distribution<int>(1, count)(Generator);
    }
    double TimeOfDay() override { return std::fmod(Now, 86400.0); }
    void Pause(double seconds) override {
        Pauses.push_back(seconds);
        Now += seconds;
        if (WhilePaused) {
            WhilePaused();
        }
    }

    std::mt19937 Generator;
    std::function<void()> WhilePaused;  // runs inside every pause
};
