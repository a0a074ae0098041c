#pragma once

// The two ways to play: the fast game (ten words against the clock) and the
// faultless game (words until the first miss).
enum class GameMode { Fast, Faultless };
