#pragma once

// The two ways to play.
enum class GameMode { Fast, Faultless };
