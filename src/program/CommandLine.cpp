/*
 * Decides what the program says at the shell before its first window opens. AnswerCommandLine
 * walks the arguments once and returns the text and status to end with, or nothing when the game
 * may start; LauncherError walks the same list for the one option that carries a text. Both look
 * toolkit options up in the same table and step over their values, so they agree on which argument
 * is an option and which is a value. NoDisplayLine and ShallowDisplayLine word the failures to
 * open a window. Nothing is printed here and no state is kept between calls.
 */
#include "program/CommandLine.h"

#include <array>

#include "base/Cp1252.h"

namespace {

const char* const Help =
    R"(Usage : quintelle [OPTION-QT...]

Le jeu de mots Quintelle : trouver le mot secret de cinq lettres. Le jeu lit
et écrit ses fichiers dans le dossier courant (la liste de mots « mots.dat »,
les réglages et records « quintelle.ini ») ; l'entrée du menu le lance par
quintelle-launcher, dans le dossier de jeu du joueur.

Options :
  -h, --help      affiche cette aide
  --version       affiche la version
  --launcher-error TEXTE
                  montre dans une boîte de message l'erreur TEXTE de
                  quintelle-launcher, qui n'a pas pu lancer le jeu, et termine
  Les options de Qt sont passées à la bibliothèque graphique, par exemple
  -platform xcb, -display :0, -style Fusion, -reverse.

Code de sortie : 0 quand le joueur quitte le jeu, 1 sans affichage (ou d'un
affichage de moins de 15 bits par point) ou après l'erreur du lanceur, 2 pour
une option inconnue.
)";

// Name is written with one dash, the form SingleDash gives an argument before the comparison.
// TakesValue says that the next argument belongs to the option and must not be read by itself.
struct ToolkitOption {
    std::string_view Name;
    bool TakesValue;
};

// The options that the toolkit takes out of the command line, with one dash
// or two, and the display ones of its X11 platform.
constexpr std::array<ToolkitOption, 22> ToolkitOptions{{
    {"-platform", true},
    {"-platformpluginpath", true},
    {"-platformtheme", true},
    {"-plugin", true},
    {"-qwindowgeometry", true},
    {"-qwindowicon", true},
    {"-qwindowtitle", true},
    {"-session", true},
    {"-style", true},
    {"-stylesheet", true},
    {"-display", true},
    {"-geometry", true},
    {"-icon", true},
    {"-name", true},
    {"-title", true},
    {"-visual", true},
    {"-reverse", false},
    {"-widgetcount", false},
    {"-testability", false},
    {"-nograb", false},
    {"-dograb", false},
    {"-sync", false},
}};

// Options written "-name=value" in one argument.
constexpr std::array<std::string_view, 3> ToolkitJoinedOptions{
    "-style=", "-stylesheet=", "-qmljsdebugger="};

// An argument as it may be shown on a terminal: control characters as "?".
std::string Printable(std::string_view argument) {
    std::string shown(argument);
    for (char& character : shown) {
        // Without the cast, where char is signed, the bytes of an accented UTF-8 letter would be
        // negative, count as less than 0x20 and turn into "?".
        const auto byte = static_cast<unsigned char>(character);
        if (byte < 0x20 || byte == 0x7f) {
            character = '?';
        }
    }
    return shown;
}

// The reason goes into the message as it stands, so callers pass the player's own text through
// Printable first.
ShellAnswer Refusal(const std::string& reason) {
    return {ShellUsageStatus, "", "quintelle : " + reason + "\nPour l'aide : quintelle --help\n"};
}

ShellAnswer UnexpectedArgument(std::string_view argument) {
    return Refusal("argument inattendu : '" + Printable(argument) +
                   "' ; le jeu ne prend pas d'argument.");
}

// "--name" reads as "-name", as the toolkit reads it.
std::string_view SingleDash(std::string_view argument) {
    // The size test keeps a bare "--" whole, since it marks the end of the options.
    if (argument.size() > 2 && argument.substr(0, 2) == "--") {
        argument.remove_prefix(1);
    }
    return argument;
}

// Matches the whole name only: "-style" is found here, while "-style=Fusion" is left to
// IsJoinedToolkitOption. The pointer leads into the constant table, or is null.
const ToolkitOption* FindToolkitOption(std::string_view argument) {
    for (const ToolkitOption& option : ToolkitOptions) {
        if (SingleDash(argument) == option.Name) {
            return &option;
        }
    }
    return nullptr;
}

bool IsJoinedToolkitOption(std::string_view argument) {
    for (std::string_view prefix : ToolkitJoinedOptions) {
        // substr stops at the end of a shorter argument, so "-style" is compared as it is with
        // "-style=" and does not match.
        if (SingleDash(argument).substr(0, prefix.size()) == prefix) {
            return true;
        }
    }
    return false;
}

constexpr std::string_view LauncherErrorOption = "--launcher-error";

}  // namespace

std::optional<ShellAnswer> AnswerCommandLine(const std::vector<std::string>& arguments) {
    bool options = true;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // After "--" whatever follows is refused, even "--help" or a toolkit option; a "--" in
        // last place changes nothing.
        if (!options) {
            return UnexpectedArgument(argument);
        }
        // The first argument that calls for an answer decides: "--help --foo" shows the help,
        // "--foo --help" is refused. In "-title --help" the second word is the title's value and
        // is never tested here.
        if (argument == "-h" || argument == "--help") {
            return ShellAnswer{0, Help, ""};
        }
        if (argument == "--version") {
            return ShellAnswer{0, "quintelle " QUINTELLE_VERSION "\n", ""};
        }
        if (argument == "--") {
            options = false;
        } else if (argument == LauncherErrorOption) {
            // The increment steps onto the value and checks in one go that there is one. The text
            // is not looked at, so it may begin with a dash.
            if (++i == arguments.size()) {
                return Refusal("l'option '" + argument + "' demande une valeur.");
            }
        } else if (const ToolkitOption* option = FindToolkitOption(argument)) {
            // TakesValue is tested first so that the index moves only for an option with a value;
            // after "-reverse" the next argument is still read by itself.
            if (option->TakesValue && ++i == arguments.size()) {
                return Refusal("l'option '" + Printable(argument) + "' demande une valeur.");
            }
        } else if (IsJoinedToolkitOption(argument)) {
            // The toolkit's, value included.
        } else if (argument.size() > 1 && argument[0] == '-') {
            return Refusal("option inconnue : '" + Printable(argument) + "'.");
        } else {
            return UnexpectedArgument(argument);
        }
    }
    return std::nullopt;
}

std::optional<std::string> LauncherError(const std::vector<std::string>& arguments) {
    // Stopping one short of the end keeps arguments[i + 1] in range; an option in last place has
    // no text to give.
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            break;
        }
        if (argument == LauncherErrorOption) {
            return Cp1252::FileNameToUtf8(arguments[i + 1]);
        }
        // A toolkit option's value is never taken for the option.
        const ToolkitOption* option = FindToolkitOption(argument);
        if (option != nullptr && option->TakesValue) {
            ++i;
        }
    }
    return std::nullopt;
}

std::string NoDisplayLine(const std::vector<std::string>& arguments,
                          const DisplayEnvironment& environment) {
    // An unset variable and an empty one both become "", so the tests below treat them alike.
    const auto text = [](const char* value) { return std::string(value != nullptr ? value : ""); };
    std::string platform = text(environment.Platform);
    if (platform.empty()) {
        // The session type counts only when the environment names no platform; anything but
        // "wayland" gives "xcb".
        platform = text(environment.SessionType) == "wayland" ? "wayland" : "xcb";
    }
    std::string display = text(environment.Display);
    // The arguments override the environment, and the last one wins: "-display :0 -display :1"
    // names ":1".
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (SingleDash(arguments[i]) == "-platform") {
            platform = arguments[++i];
        } else if (SingleDash(arguments[i]) == "-display") {
            display = arguments[++i];
        }
    }
    // A list of platforms is tried in order: the first is named.
    platform = platform.substr(0, platform.find(';'));

    const std::string end = " : le jeu ne peut pas ouvrir sa fenêtre.\n";
    // Comparing only the first seven characters lets a name such as "wayland-egl" count as Wayland
    // too.
    if (platform.substr(0, 7) == "wayland") {
        std::string wayland = text(environment.WaylandDisplay);
        return "quintelle : l'affichage Wayland « " +
               Printable(wayland.empty() ? "wayland-0" : wayland) + " » ne répond pas" + end;
    }
    // The X display matters to xcb alone, so any other platform is named before display is looked
    // at.
    if (platform != "xcb") {
        return "quintelle : la plateforme graphique « " + Printable(platform) +
               " » ne s'ouvre pas" + end;
    }
    if (display.empty()) {
        return "quintelle : pas d'affichage (DISPLAY n'est pas défini)" + end;
    }
    return "quintelle : l'affichage « " + Printable(display) + " » ne répond pas" + end;
}

std::optional<std::string> ShallowDisplayLine(int bitsPerPixel) {
    // The message below and the help text also spell out this 15, so the three change together. A
    // depth of 15 passes, 8 gets the line.
    constexpr int FewestBits = 15;
    if (bitsPerPixel >= FewestBits) {
        return std::nullopt;
    }
    return "quintelle : l'affichage n'a que " + std::to_string(bitsPerPixel) +
           " bits par point, il en faut au moins 15 : le jeu ne peut pas ouvrir sa fenêtre.\n";
}
