/*
 * Checks the functions that judge the command line and word the errors about the display.
 * AnswerCommandLine returns nothing when the game should start, or else the text for standard
 * output or standard error with an exit status. LauncherError picks one option's text out of the
 * same arguments, and two more functions build the lines for a display that cannot be used. The
 * tests run tables of arguments and expected answers through them and share no state.
 */
#include "program/CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

TEST(CommandLineTest, ToolkitOptionsLeaveTheGameToStart) {
    // Options are accepted with one dash or two, and a value may follow as the next argument or
    // after an equals sign. Flags such as -reverse and -sync take no value, so the argument after
    // them is judged by itself.
    const std::vector<Arguments> starts = {
        {},
        {"-platform", "offscreen"},
        {"--platform", "xcb", "-display", ":5"},
        {"-style", "Fusion", "-reverse"},
        {"-style=Fusion", "--stylesheet=look.qss", "-qmljsdebugger=port:1234"},
        {"-qwindowgeometry", "300x200+10+10", "-qwindowtitle", "Essai", "-name", "quintelle"},
        {"-platformtheme", "gtk3", "-session", "abc", "-widgetcount", "-sync"},
        // The value of an option is the toolkit's, even one that looks like an option.
        {"-title", "--help"},
        {"--"},
        {"--launcher-error", "impossible de créer le dossier de jeu /x"},
    };
    for (const Arguments& arguments : starts) {
        const std::optional<ShellAnswer> answer = AnswerCommandLine(arguments);
        // The streamed text is evaluated only when the check fails, that is when answer holds a
        // value, so reading answer->Err is valid there.
        EXPECT_FALSE(answer) << arguments.size() << " arguments, first '"
                             << (arguments.empty() ? "" : arguments[0]) << "': " << answer->Err;
    }
}

TEST(CommandLineTest, HelpAndVersionAnswerOnStandardOutput) {
    struct Case {
        Arguments Given;
        std::string OutStart;
    };
    // Arguments are judged from left to right and the first one that settles the matter wins:
    // --version answers before --bogus is reached. Only the start of the output is compared, which
    // leaves the rest of the version number free to change.
    const std::vector<Case> cases = {
        {{"--help"}, "Usage : quintelle "},
        {{"-h"}, "Usage : quintelle "},
        {{"-platform", "offscreen", "--help"}, "Usage : quintelle "},
        {{"--version"}, "quintelle 1."},
        {{"-style", "Fusion", "--version", "--bogus"}, "quintelle 1."},
    };
    for (const Case& test : cases) {
        const std::optional<ShellAnswer> answer = AnswerCommandLine(test.Given);
        ASSERT_TRUE(answer) << test.Given.back();
        EXPECT_EQ(answer->Status, 0) << test.Given.back();
        EXPECT_EQ(answer->Out.substr(0, test.OutStart.size()), test.OutStart);
        EXPECT_EQ(answer->Err, "");
    }
    const std::string help = AnswerCommandLine({"--help"})->Out;
    for (const char* described :
         {"--help", "--version", "--launcher-error", "-platform", "-display", "-style",
          "Code de sortie : 0", "1 sans affichage", "2 pour"}) {
        EXPECT_NE(help.find(described), std::string::npos) << described;
    }
}

TEST(CommandLineTest, AnythingElseIsRefusedInFrenchWithStatusTwo) {
    struct Case {
        Arguments Given;
        std::string Said;
    };
    // Names must match whole, so --versions and -help are unknown. In the reverse order to the
    // help test, --bogus before --help is refused. After "--" nothing counts as an option, and a
    // lone "-" is a plain argument. The escape byte \x1b comes back as "?", so an argument cannot
    // send control codes to the terminal.
    const std::vector<Case> cases = {
        {{"--bogus"}, "quintelle : option inconnue : '--bogus'.\n"},
        {{"-x"}, "quintelle : option inconnue : '-x'.\n"},
        {{"--versions"}, "quintelle : option inconnue : '--versions'.\n"},
        {{"-help"}, "quintelle : option inconnue : '-help'.\n"},
        {{"-platform", "offscreen", "--bogus", "--help"},
         "quintelle : option inconnue : '--bogus'.\n"},
        {{"-platform"}, "quintelle : l'option '-platform' demande une valeur.\n"},
        {{"-style", "Fusion", "-display"}, "quintelle : l'option '-display' demande une valeur.\n"},
        {{"mots.dat"},
         "quintelle : argument inattendu : 'mots.dat' ; le jeu ne prend pas d'argument.\n"},
        {{"-"}, "quintelle : argument inattendu : '-' ; le jeu ne prend pas d'argument.\n"},
        {{"--", "--help"},
         "quintelle : argument inattendu : '--help' ; le jeu ne prend pas d'argument.\n"},
        {{"--b\x1b[2Jad"}, "quintelle : option inconnue : '--b?[2Jad'.\n"},
        {{"--launcher-error"}, "quintelle : l'option '--launcher-error' demande une valeur.\n"},
    };
    for (const Case& test : cases) {
        const std::optional<ShellAnswer> answer = AnswerCommandLine(test.Given);
        ASSERT_TRUE(answer) << test.Said;
        EXPECT_EQ(answer->Status, ShellUsageStatus) << test.Said;
        EXPECT_EQ(answer->Out, "");
        EXPECT_EQ(answer->Err, test.Said + "Pour l'aide : quintelle --help\n");
    }
}

TEST(CommandLineTest, LauncherErrorIsTheTextAfterItsOption) {
    struct Case {
        Arguments Given;
        std::optional<std::string> Error;
    };
    // An empty text is a result of its own, distinct from no option at all; an option with its
    // value missing gives none. The mixed case holds é once as the UTF-8 pair C3 A9 and once as
    // the single byte E9, and both come out as é. Its literal is split because the hex escape
    // would otherwise swallow the "e" of "er".
    const std::vector<Case> cases = {
        {{}, std::nullopt},
        {{"-platform", "xcb"}, std::nullopt},
        {{"--launcher-error", "HOME n'est pas défini"}, "HOME n'est pas défini"},
        {{"-platform", "xcb", "--launcher-error", "<b>a</b>"}, "<b>a</b>"},
        {{"--launcher-error", "--help"}, "--help"},
        {{"--launcher-error", ""}, ""},
        // A folder named under a Latin-1 locale, spelt by its letters.
        {{"--launcher-error",
          "impossible de cr\xC3\xA9"
          "er /home/jos\xE9"},
         "impossible de créer /home/josé"},
        // A toolkit option's value is not the option.
        {{"-title", "--launcher-error", "-style", "Fusion"}, std::nullopt},
        {{"--launcher-error"}, std::nullopt},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(LauncherError(test.Given), test.Error)
            << test.Given.size() << " arguments, error '" << test.Error.value_or("none") << "'";
    }
}

TEST(CommandLineTest, NoDisplayNamesTheDisplayTheToolkitTried) {
    const std::string end = " : le jeu ne peut pas ouvrir sa fenêtre.\n";
    const std::string unset = "quintelle : pas d'affichage (DISPLAY n'est pas défini)" + end;
    const std::string x77 = "quintelle : l'affichage « :77 » ne répond pas" + end;
    struct Case {
        Arguments Given;
        DisplayEnvironment Environment;
        std::string Said;
    };
    // A null pointer is an unset variable. Arguments win over the environment: -platform xcb
    // overrides "wayland", and -display :77 overrides ":1". In a list such as "wayland-egl;xcb"
    // the first entry decides. A Wayland session is named even when an X display is set too, with
    // wayland-0 when no name is given. A control character in a name is shown as "?".
    const std::vector<Case> cases = {
        {{}, {}, unset},
        {{}, {nullptr, "x11", ":77", nullptr}, x77},
        {{"-display", ":77"}, {nullptr, nullptr, ":1", nullptr}, x77},
        {{"--display", ":77"}, {"xcb", nullptr, nullptr, nullptr}, x77},
        {{"-display"}, {}, unset},
        {{"-platform", "xcb", "-display", ":77"}, {"wayland", nullptr, nullptr, nullptr}, x77},
        {{},
         {nullptr, nullptr, ":1\n", nullptr},
         "quintelle : l'affichage « :1? » ne répond pas" + end},
        {{},
         {"wayland", nullptr, ":0", nullptr},
         "quintelle : l'affichage Wayland « wayland-0 » ne répond pas" + end},
        {{},
         {nullptr, "wayland", ":0", "wayland-3"},
         "quintelle : l'affichage Wayland « wayland-3 » ne répond pas" + end},
        {{},
         {"wayland-egl;xcb", nullptr, ":0", "w"},
         "quintelle : l'affichage Wayland « w » ne répond pas" + end},
        {{"-platform", "vnc"},
         {},
         "quintelle : la plateforme graphique « vnc » ne s'ouvre pas" + end},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(NoDisplayLine(test.Given, test.Environment), test.Said);
    }
}

// The limit lies at 15 bits, which is itself accepted; no text means that the display will do.
TEST(CommandLineTest, ADisplayOfTooFewColoursIsRefused) {
    EXPECT_EQ(ShallowDisplayLine(8),
              "quintelle : l'affichage n'a que 8 bits par point, il en faut au moins 15 : le jeu "
              "ne peut pas ouvrir sa fenêtre.\n");
    for (int bits : {15, 16, 24, 32}) {
        EXPECT_EQ(ShallowDisplayLine(bits), std::nullopt) << bits;
    }
}

}  // namespace
