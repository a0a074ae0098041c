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

// The text of --launcher-error TEXT, which quintelle-launcher gives when it
// cannot start the game: started from a desktop's menu, the player has no
// terminal to read the launcher's line on, so the game shows it in a box
// and ends. Nothing when the option is not given. The text is UTF-8; a
// folder it names that is not is spelt by its Windows-1252 characters.
std::optional<std::string> LauncherError(const std::vector<std::string>& arguments);

// What the toolkit is given to choose its platform and open its display:
// the environment's QT_QPA_PLATFORM, XDG_SESSION_TYPE, DISPLAY and
// WAYLAND_DISPLAY, each null when unset.
struct DisplayEnvironment {
    const char* Platform = nullptr;
    const char* SessionType = nullptr;
    const char* Display = nullptr;
    const char* WaylandDisplay = nullptr;
};

// The one line said when no window can be opened, naming the display that
// the toolkit tried with these arguments in this environment.
std::string NoDisplayLine(const std::vector<std::string>& arguments,
                          const DisplayEnvironment& environment);

// Said when the display draws too few colours for the toolkit to paint on
// (an X server of 8 bits per pixel): the windows would show nothing and the
// first text box would crash the game. Nothing for a display that does.
std::optional<std::string> ShallowDisplayLine(int bitsPerPixel);
