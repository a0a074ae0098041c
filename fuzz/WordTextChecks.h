#pragma once

#include <string_view>

#include "FuzzFinding.h"

// Invariants of the word list as text (the import of quintelle-mots), in
// memory: every line gives a word or a reason, and the words imported are
// exported and imported back unchanged.
Finding CheckWordTextBytes(std::string_view bytes);

// The same bytes as a text file of the working folder, imported into
// "mots.dat" and exported again by the tool's commands.
Finding CheckWordTextCommands(std::string_view bytes);
