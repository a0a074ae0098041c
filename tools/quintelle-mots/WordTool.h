#pragma once

#include <string>
#include <vector>

#include "WordCommands.h"

// quintelle-mots: the arguments after the program name, run as one command
// on the word list of the working folder. Returns the exit status; a result
// that cannot be written out is an error too.
int RunWordTool(const std::vector<std::string>& arguments, Console& console);

// The text of --help.
extern const char* const WordToolHelp;
