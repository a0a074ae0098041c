#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "help/HelpPage.h"
#include "support/TempFolder.h"

namespace {

// A help page written in capitals, as many older pages are, with UTF-8 text
// after "<" and "&".
const std::string Page =
    "<HTML><HEAD><TITLE>Titre cach\xC3\xA9</TITLE></HEAD><BODY><H1>Aide</H1>"
    "<UL><LI>un</LI><LI>deux</LI></UL><P>En <I>italique</I>, 3 <\xC3\xA9 4 "
    "&\xC3\xA9t\xC3\xA9.</P><TABLE BORDER=\"1\"><TR><TD ALIGN=\"CENTER\">case</TD></TR>"
    "</TABLE></BODY></HTML>";

// The page reads the same whatever the player's locale: a Turkish one lowers
// "I" to a dotless i, or not at all, and a Latin-1 one takes the bytes of
// UTF-8 letters for letters. Each locale is made by localedef in the test's
// folder.
TEST(HelpPageLocale, TagsReadTheSameInEveryLocale) {
    ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
    const std::string inC = CleanHelpPage(Page);
    EXPECT_NE(inC.find("<li>un</li><li>deux</li>"), std::string::npos) << inC;
    EXPECT_NE(inC.find("<i>italique</i>"), std::string::npos) << inC;
    EXPECT_EQ(inC.find("Titre"), std::string::npos) << inC;

    struct Locale {
        const char* Name;
        const char* Source;
        const char* CharacterSet;
    };
    const Locale locales[] = {
        {"tr_TR.UTF-8", "tr_TR", "UTF-8"},
        {"fr_FR.ISO-8859-1", "fr_FR", "ISO-8859-1"},
    };
    TempFolder folder;
    setenv("LOCPATH", folder.Path.c_str(), 1);
    for (const Locale& locale : locales) {
        const std::string make = std::string("localedef -i ") + locale.Source + " -f " +
                                 locale.CharacterSet + " " + folder.Path.string() + "/" +
                                 locale.Name + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(make.c_str()), 0)
            << "localedef cannot make " << locale.Name << ": install the Debian package locales";
        ASSERT_NE(std::setlocale(LC_CTYPE, locale.Name), nullptr) << locale.Name;
        EXPECT_EQ(CleanHelpPage(Page), inC) << locale.Name;
    }
    std::setlocale(LC_CTYPE, "C");
    unsetenv("LOCPATH");
}

}  // namespace
