// quintelle-mots: the word list of the working folder as text.

#include <iostream>
#include <string>
#include <vector>

#include "WordTool.h"

int main(int argc, char** argv) {
    // Messages are written in blocks, not a system call for each piece.
    std::ios::sync_with_stdio(false);
    std::cerr.unsetf(std::ios::unitbuf);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    Console console{std::cout, std::cerr};
    return RunWordTool(arguments, console);
}
