#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the game says at the shell, before any window: --help and --version
// answer and end, an option that is neither the game's nor the toolkit's is
// refused, and the toolkit's own options (-platform, -display, -style ...)
// are left for it.
struct ShellAnswer {
    int Status = 0;
    std::string Out;
    std::string Err;
};

inline constexpr int ShellUsageStatus = 2;
inline constexpr int ShellNoDisplayStatus = 1;

// The answer to the arguments after the program name, or nothing when the
// game is to start.
std::optional<ShellAnswer> AnswerCommandLine(const std::vector<std::string>& arguments);

// The display that the toolkit will try: the -display option's, else the
// environment's DISPLAY (empty when there is none).
std::string DisplayName(const std::vector<std::string>& arguments, const char* environmentDisplay);

// The one line said when no window can be opened, for the display tried.
std::string NoDisplayLine(std::string_view display);
