// quintelle-mots: the word list of the working folder as text.

#include <iostream>
#include <string>
#include <vector>

#include "WordTool.h"
#include "base/ProcessSignals.h"

int main(int argc, char** argv) {
    // A closed pipe still ends the tool quietly, as it does any command
    // whose output is cut short (quintelle-mots list | head).
    FailWritesPastSizeLimit();
    // Messages are written in blocks, not a system call for each piece.
    std::ios::sync_with_stdio(false);
    std::cerr.unsetf(std::ios::unitbuf);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    Console console{std::cout, std::cerr};
    return RunWordTool(arguments, console);
}
