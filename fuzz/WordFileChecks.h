#pragma once

#include <string_view>

#include "FuzzFinding.h"

// Invariants of the word-list file given as bytes, in memory: what the
// readers accept round-trips through the writer.
Finding CheckWordFileBytes(std::string_view bytes);

// The same bytes written as "mots.dat" in the working folder and taken
// through the operations the game calls: count, read, draw, write.
Finding CheckWordFileOperations(std::string_view bytes);
