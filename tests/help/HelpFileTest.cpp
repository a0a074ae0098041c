/*
 * Checks that ReadHelpFile returns the content of regular files below the current folder, and
 * nullopt for a name it refuses or cannot find. The fixture gives each test its own small tree,
 * with one file placed just outside the game folder as the target of the names and links that try
 * to leave it.
 */
#include "help/HelpFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A game folder inside a temporary one, with a file beside it (outside).
class HelpFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Written before the current folder changes, so that it lands beside the game folder and
        // "../outside.html" really exists.
        TempFolder::Write("outside.html", "<p>dehors");
        fs::create_directory("jeu");
        fs::current_path("jeu");
        TempFolder::Write("quintelle.hlp", "<p>aide");
        fs::create_directory("pages");
        TempFolder::Write("pages/regles.html", "<p>regles");
    }

    // Built before SetUp runs, so the relative names used there already fall inside it.
    TempFolder folder;
};

TEST_F(HelpFileTest, ReadsTheFilesOfTheGameFolder) {
    EXPECT_EQ(ReadHelpFile("quintelle.hlp"), "<p>aide");
    EXPECT_EQ(ReadHelpFile("./quintelle.hlp"), "<p>aide");
    EXPECT_EQ(ReadHelpFile("pages/regles.html"), "<p>regles");
    EXPECT_EQ(ReadHelpFile("pages/../quintelle.hlp"), "<p>aide");
    // An empty file gives an empty string, which a caller can tell from nullopt.
    TempFolder::Write("vide.html", "");
    EXPECT_EQ(ReadHelpFile("vide.html"), "");
}

TEST_F(HelpFileTest, NamesThatLeaveTheFolderReadNothing) {
    const std::string outside = (fs::current_path().parent_path() / "outside.html").string();
    const std::string inside = (fs::current_path() / "quintelle.hlp").string();
    // An absolute name is refused even when it points to a file inside, and so are folders and the
    // empty name. "pages/../../outside.html" goes down one level and up two.
    for (const std::string& name :
         {std::string(), std::string("."), std::string("pages"), std::string("../outside.html"),
          std::string("pages/../../outside.html"), outside, inside, std::string("absent.html")}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadHelpFile(name), std::nullopt);
    }
}

TEST_F(HelpFileTest, LinksAreFollowedAndMustStayInside) {
    fs::create_symlink("../outside.html", "dehors.html");
    fs::create_symlink("pages/regles.html", "regles.html");
    // Makes "parent/outside.html" a name without any "..", so only following the link shows that
    // it leaves the folder.
    fs::create_directory_symlink("..", "parent");
    EXPECT_EQ(ReadHelpFile("dehors.html"), std::nullopt);
    EXPECT_EQ(ReadHelpFile("parent/outside.html"), std::nullopt);
    EXPECT_EQ(ReadHelpFile("regles.html"), "<p>regles");
}

TEST_F(HelpFileTest, OnlyRegularFilesUpToTheLimitAreRead) {
    // The limit is inclusive, and a file one byte longer is refused whole, not cut.
    TempFolder::Write("limite.html", std::string(MaxHelpFileBytes, 'a'));
    TempFolder::Write("trop.html", std::string(MaxHelpFileBytes + 1, 'a'));
    ASSERT_EQ(mkfifo("tube.html", 0600), 0);  // would block an ordinary open
    EXPECT_EQ(ReadHelpFile("limite.html")->size(), MaxHelpFileBytes);
    EXPECT_EQ(ReadHelpFile("trop.html"), std::nullopt);
    EXPECT_EQ(ReadHelpFile("tube.html"), std::nullopt);
    EXPECT_EQ(ReadHelpFile("/dev/zero"), std::nullopt);
}

}  // namespace
