/*
 * Runs the colour window against settings files in a temporary folder, with a fake platform that
 * records messages and refreshes. Calls on the window stand for the player's clicks, scrolling and
 * typing, and results are read from the state object the window works on. Opening reads the file
 * into a preview; a target is picked, then coloured by a swatch or by three bars. Ok carries the
 * preview into the settings in memory and a loaded game window, Save writes it to the file, and
 * Cancel drops it.
 */
#include "program/ColourChoice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/GameTableState.h"
#include "program/ColourChoiceState.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsState.h"
#include "support/CellMarks.h"
#include "support/FakePlatform.h"
#include "support/FileMessages.h"
#include "support/SettingsFileText.h"
#include "support/TempFolder.h"

namespace {

const std::string RangeMessage = "La valeur doit être comprise entre 0 et 255";

// These differ from one another and from white, black and light grey, so a colour read from the
// file can be told from a default one. Red is the low byte, then green, then blue: RGB(0, 0, 128)
// is 128 * 65536 = 8388608.
constexpr Colour SavedScreen = RGB(0, 0, 128);
constexpr Colour SavedTextBack = RGB(0, 255, 255);
constexpr Colour SavedText = RGB(128, 0, 128);

// A whole settings file as the game writes it, with empty record tables.
void WriteColourSettings(Colour screen, Colour textBack, Colour text) {
    SettingsLines lines;
    lines.Screen = SettingsNumber(screen);
    lines.TextBack = SettingsNumber(textBack);
    lines.Text = SettingsNumber(text);
    lines.SoundOff = SettingsNumber(0);
    WriteSettingsFile(lines);
}

// The grid and the entry boxes, for comparing.
std::string CellsLook(const GameTableState& game) {
    // One line per row, then the entry boxes. A cell reads as caption, mark letter, background and
    // letter colour, so a failed comparison shows which cell changed and how.
    std::string look;
    for (const auto& row : game.Cells) {
        look += "cells";
        for (const CellState& cell : row) {
            look += " " + cell.Caption + MarkLetter(cell) + ":" + std::to_string(cell.Back) + "/" +
                    std::to_string(cell.Fore);
        }
        look += "\n";
    }
    look += "entry";
    for (const std::string& box : game.Text1) {
        look += " [" + box + "]";
    }
    return look;
}

// Everything of the game window that the colours can touch, for comparing.
std::string Look(const GameTableState& game) {
    std::string look = "background " + std::to_string(game.Background) + "\nlabels";
    for (const LabelState& label : game.Labels) {
        look += " " + std::to_string(label.Back) + "/" + std::to_string(label.Fore);
    }
    return look + "\n" + CellsLook(game);
}

// A game window in the middle of a word: row 1 marked, row 2 half typed.
GameTableState GameInProgress() {
    GameTableState game;
    game.Loaded = true;
    game.Visible = true;
    const char* letters = "POMME";
    for (int c = 0; c < 5; ++c) {
        game.Cells[0][c].Caption = std::string(1, letters[c]);
        game.Cells[0][c].Fore = RGB(0, 0, 255);
    }
    // The absent cells matter as much as the others: on Ok, cells 0, 2 and 4 must keep their
    // background, while 1 and 3 take the new colour as blank cells do.
    const Mark marks[] = {Mark::WellPlaced, Mark::Absent, Mark::Present, Mark::Absent,
                          Mark::WellPlaced};
    for (int c = 0; c < 5; ++c) {
        game.Cells[0][c].Mark = marks[c];
    }
    game.Cells[1][0].Caption = "P";
    game.Text1[0] = "A";
    return game;
}

// Members are built in the order written, so state and platform exist before window takes them.
// SetUp runs after that, with the folder in place. A test that needs other file contents writes
// them before it calls Open.
class ColourChoiceTest : public ::testing::Test {
protected:
    void SetUp() override { WriteColourSettings(SavedScreen, SavedTextBack, SavedText); }

    // The window open in mixer mode on a target, bars still at 255.
    void OpenMixer(ColourTarget target) {
        // The target is picked first so that the mixer has something to colour: it turns white at
        // once. A failed assertion here ends this helper, not the test that called it.
        ASSERT_TRUE(window.Open());
        window.TargetSelected(target);
        window.DefineClicked();
    }

    // The three colours as if the player had picked each of them.
    void SetPreview(Colour screen, Colour textBack, Colour text) {
        // The state is written directly, with no click involved. Clearing ReadColours drops what
        // was remembered from the file, so that Ok does not take a colour for one left alone.
        state.Frame1Back = screen;
        state.Label2Back = textBack;
        state.Label2Fore = text;
        state.ReadColours.fill(std::nullopt);
    }

    TempFolder folder;
    FakePlatform platform;
    ColourChoiceState state;
    ColourChoice window{state, platform};
    SettingsState settings;
};

// The bars do not follow the saved colours: they start at 255 although the file holds other
// components.
TEST_F(ColourChoiceTest, OpensOnTheSavedColoursInPaletteMode) {
    EXPECT_TRUE(window.Open());

    EXPECT_TRUE(state.Visible);
    EXPECT_EQ(state.Frame1Back, SavedScreen);
    EXPECT_EQ(state.Label2Back, SavedTextBack);
    EXPECT_EQ(state.Label2Fore, SavedText);
    EXPECT_EQ(state.Target, ColourTarget::None);
    EXPECT_FALSE(state.ComponentsEnabled());
    EXPECT_EQ(state.HScroll, (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(state.Text, (std::array<std::string, 3>{"255", "255", "255"}));
    EXPECT_TRUE(platform.Messages.empty());
}

TEST_F(ColourChoiceTest, ColoursNeverSetShowAsTheGameShowsThem) {
    WriteColourSettings(0, 0, 0);

    EXPECT_TRUE(window.Open());

    EXPECT_EQ(state.Frame1Back, LightGrey);
    EXPECT_EQ(state.Label2Back, White);
    EXPECT_EQ(state.Label2Fore, Black);
}

// The first number, 255, is a full red byte and nothing else, so the screen turns red. The second
// line is no number and ends the reading there, which leaves white and black for the other two.
// The window still opens, after one warning.
TEST_F(ColourChoiceTest, ABrokenFileKeepsTheColoursReadBeforeTheBreak) {
    TempFolder::Write(SettingsFileName, " 255\r\nrouge\r\n 0\r\n");

    EXPECT_TRUE(window.Open());

    EXPECT_TRUE(state.Visible);
    EXPECT_EQ(state.Frame1Back, RGB(255, 0, 0));
    EXPECT_EQ(state.Label2Back, White);
    EXPECT_EQ(state.Label2Fore, Black);
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text, SettingsReadError);
    EXPECT_EQ(platform.Messages[0].Style, MessageStyle::Exclamation);
    EXPECT_EQ(platform.Messages[0].Title, "Erreur !");
}

// With no file the screen previews white, not the light grey shown for a stored 0. The new file is
// read back into a separate SettingsState, so the values checked can come from nowhere but the
// disk.
TEST_F(ColourChoiceTest, WithoutAFileItOpensAfterOneMessageAndSaveCreatesTheFile) {
    std::filesystem::remove(SettingsFileName);

    EXPECT_TRUE(window.Open());
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text, SettingsReadError);
    EXPECT_TRUE(state.Visible);
    EXPECT_EQ(state.Frame1Back, White);
    EXPECT_EQ(state.Label2Back, White);
    EXPECT_EQ(state.Label2Fore, Black);

    window.TargetSelected(ColourTarget::TextBack);
    window.SwatchClicked(13);
    window.Save(settings);

    EXPECT_EQ(platform.Messages.size(), 1u);
    SettingsState saved;
    ASSERT_TRUE(LoadSettings(saved, platform));
    EXPECT_EQ(saved.ScreenColour, White);
    EXPECT_EQ(saved.TextBackColour, RGB(0, 192, 0));
    EXPECT_EQ(saved.TextColour, Black);
}

// The file is given other colours while the window is open, which would show if the second Open
// read it again. Instead Open answers false and keeps the mix under way, with its target, bars and
// boxes.
TEST_F(ColourChoiceTest, OpeningAgainOnlyBringsItForward) {
    OpenMixer(ColourTarget::Screen);
    window.ScrollChanged(1, 40);
    WriteColourSettings(1, 2, 3);
    const ColourChoiceState before = state;

    EXPECT_FALSE(window.Open());

    EXPECT_EQ(state.Frame1Back, before.Frame1Back);
    EXPECT_EQ(state.Frame1Back, RGB(255, 40, 255));
    EXPECT_EQ(state.Label2Back, before.Label2Back);
    EXPECT_EQ(state.Label2Fore, before.Label2Fore);
    EXPECT_EQ(state.Target, ColourTarget::Screen);
    EXPECT_TRUE(state.ComponentsEnabled());
    EXPECT_EQ(state.HScroll, before.HScroll);
    EXPECT_EQ(state.Text, before.Text);
}

// The window places itself on each fresh opening and comes forward on each
// request while open: the counts it follows outlive a close.
TEST_F(ColourChoiceTest, OpeningsAndRequestsToComeForwardAreCounted) {
    ASSERT_TRUE(window.Open());
    EXPECT_FALSE(window.Open());
    window.Cancel();
    EXPECT_TRUE(window.Open());
    EXPECT_FALSE(window.Open());
    EXPECT_FALSE(window.Open());
    GameTableState game;
    window.Ok(settings, game);

    // Two calls opened the window and three found it open, one before Cancel and two after it.
    // Neither Cancel nor Ok resets the counters.
    EXPECT_EQ(state.Openings, 2u);
    EXPECT_EQ(state.RaiseRequests, 3u);
}

// Ok changes the settings in memory and not the file, while Open reads the file. Red therefore
// stays in the settings, yet the reopened window previews the saved colour with target and mode
// reset.
TEST_F(ColourChoiceTest, ReopeningAfterOkShowsTheSavedColoursNotTheApplied) {
    GameTableState game;
    OpenMixer(ColourTarget::Screen);
    window.SwatchClicked(4);
    window.Ok(settings, game);
    EXPECT_EQ(settings.ScreenColour, Red);

    EXPECT_TRUE(window.Open());

    EXPECT_EQ(state.Frame1Back, SavedScreen);
    EXPECT_EQ(state.Target, ColourTarget::None);
    EXPECT_FALSE(state.ComponentsEnabled());
}

// A box counts as the number it starts with: leading spaces are skipped, trailing text is ignored,
// and no number at all gives 0. A value outside 0 to 255 sets the bar to 255 with a message, even
// from below, so -1 does not become 0. Decimals are judged before they are cut: 12.7 gives 12, but
// 255.5 is out of range.
TEST_F(ColourChoiceTest, BoxTextSetsItsBar) {
    struct Case {
        const char* typed;
        int bar;
        const char* shown;
        bool message;
    };
    const Case cases[] = {
        {"", 0, "0", false},       {"abc", 0, "0", false},
        {"-", 0, "0", false},      {" 12", 12, "12", false},
        {"12.7", 12, "12", false}, {"12abc", 12, "12", false},
        {"0", 0, "0", false},      {"255", 255, "255", false},
        {"256", 255, "255", true}, {"255.5", 255, "255", true},
        {"-1", 255, "255", true},  {"99999999999999999999999999999999", 255, "255", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        // New objects for each case, because bar and box carry over from one text to the next and
        // the message count must start at none.
        FakePlatform casePlatform;
        ColourChoiceState caseState;
        ColourChoice caseWindow(caseState, casePlatform);
        ASSERT_TRUE(caseWindow.Open());
        caseWindow.TargetSelected(ColourTarget::TextBack);
        caseWindow.DefineClicked();

        caseWindow.TextChanged(0, c.typed);

        EXPECT_EQ(caseState.HScroll[0], c.bar);
        EXPECT_EQ(caseState.Text[0], c.shown);
        EXPECT_EQ(caseState.Label2Back, RGB(c.bar, 255, 255));
        if (c.message) {
            ASSERT_EQ(casePlatform.Messages.size(), 1u);
            EXPECT_EQ(casePlatform.Messages[0].Text, RangeMessage);
            EXPECT_EQ(casePlatform.Messages[0].Style, MessageStyle::OkOnly);
            EXPECT_EQ(casePlatform.Messages[0].Title, "Erreur !");
        } else {
            EXPECT_TRUE(casePlatform.Messages.empty());
        }
    }
}

// The text arrives after every key, so 3 and 30 pass before 300 goes over the limit. Putting 255
// back into the box must not raise a second message.
TEST_F(ColourChoiceTest, ThreeHundredTypedKeyByKeyStopsAt255WithOneMessage) {
    OpenMixer(ColourTarget::TextBack);
    std::vector<int> bars;
    for (const char* typed : {"3", "30", "300"}) {
        window.TextChanged(0, typed);
        bars.push_back(state.HScroll[0]);
    }

    EXPECT_EQ(bars, (std::vector<int>{3, 30, 255}));
    EXPECT_EQ(state.Text[0], "255");
    EXPECT_EQ(state.Label2Back, White);
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text, RangeMessage);
}

// Typing "12" moves the bar to 12. "12." and "12.7" still read as 12, so the bar stays put and the
// box is left alone. Rewriting the box on each key would turn "12." back into "12" and the decimal
// could not be typed.
TEST_F(ColourChoiceTest, AnUnchangedBarWritesNothingBackIntoItsBox) {
    OpenMixer(ColourTarget::Text);
    for (const char* typed : {"1", "12", "12.", "12.7"}) {
        window.TextChanged(2, typed);
    }

    EXPECT_EQ(state.HScroll[2], 12);
    EXPECT_EQ(state.Text[2], "12.7");
    EXPECT_EQ(state.Label2Fore, RGB(255, 255, 12));
}

TEST_F(ColourChoiceTest, TheBarsMixRedGreenAndBlue) {
    OpenMixer(ColourTarget::Screen);
    window.ScrollChanged(0, 10);
    window.ScrollChanged(1, 20);
    window.ScrollChanged(2, 30);

    // Written out as a sum, 10 + 5120 + 1966080 = 1971210, to fix which byte belongs to which bar
    // without leaning on RGB.
    EXPECT_EQ(state.Frame1Back, 10 + 20 * 256 + 30 * 65536);
    EXPECT_EQ(state.Text, (std::array<std::string, 3>{"10", "20", "30"}));
    EXPECT_EQ(state.Label2Back, SavedTextBack);
    EXPECT_EQ(state.Label2Fore, SavedText);

    // "Définir.." applies the bars as they stand to the newly chosen target.
    window.TargetSelected(ColourTarget::TextBack);
    window.DefineClicked();
    EXPECT_EQ(state.Label2Back, RGB(10, 20, 30));
}

TEST_F(ColourChoiceTest, DefineWithTheBarsAt255GivesWhite) {
    OpenMixer(ColourTarget::TextBack);
    EXPECT_EQ(state.Label2Back, White);
}

TEST_F(ColourChoiceTest, ASwatchColoursOnlyTheSelectedTarget) {
    struct Case {
        ColourTarget target;
        int swatch;
        Colour screen, textBack, text;
    };
    // Each case gives all three expected colours, so a swatch that reached a second target would
    // show up against the saved values.
    const Case cases[] = {
        {ColourTarget::Text, 4, SavedScreen, SavedTextBack, Red},
        {ColourTarget::Screen, 3, Black, SavedTextBack, SavedText},
        {ColourTarget::TextBack, 0, SavedScreen, SystemWindowColour, SavedText},
        {ColourTarget::TextBack, 15, SavedScreen, RGB(0, 0, 128), SavedText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("swatch " + std::to_string(c.swatch));
        ColourChoiceState caseState;
        ColourChoice caseWindow(caseState, platform);
        ASSERT_TRUE(caseWindow.Open());
        caseWindow.TargetSelected(c.target);

        caseWindow.SwatchClicked(c.swatch);

        EXPECT_EQ(caseState.Frame1Back, c.screen);
        EXPECT_EQ(caseState.Label2Back, c.textBack);
        EXPECT_EQ(caseState.Label2Fore, c.text);
    }
}

// A swatch goes back to palette mode without moving the bars. Scroll and text events that come
// later must be dropped, or they would mix over the colour just picked: bar 0 set to 0 would take
// the red out of this orange.
TEST_F(ColourChoiceTest, ASwatchLeavesTheMixer) {
    OpenMixer(ColourTarget::Screen);
    window.SwatchClicked(5);

    EXPECT_FALSE(state.ComponentsEnabled());
    EXPECT_EQ(state.Frame1Back, RGB(255, 128, 0));
    // The disabled bars and boxes take no change.
    window.ScrollChanged(0, 0);
    window.TextChanged(1, "7");
    EXPECT_EQ(state.HScroll, (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(state.Text[1], "255");
    EXPECT_EQ(state.Frame1Back, RGB(255, 128, 0));
}

// Mode and target are independent: without a target the bars can still be enabled and fill their
// boxes, and a swatch still disables them, but the preview stays as read.
TEST_F(ColourChoiceTest, WithoutATargetOnlyTheModeAndTheBoxesChange) {
    ASSERT_TRUE(window.Open());

    window.SwatchClicked(4);
    EXPECT_FALSE(state.ComponentsEnabled());
    window.DefineClicked();
    EXPECT_TRUE(state.ComponentsEnabled());
    window.ScrollChanged(1, 100);
    EXPECT_EQ(state.Text[1], "100");
    window.SwatchClicked(9);
    EXPECT_FALSE(state.ComponentsEnabled());

    EXPECT_EQ(state.Frame1Back, SavedScreen);
    EXPECT_EQ(state.Label2Back, SavedTextBack);
    EXPECT_EQ(state.Label2Fore, SavedText);
}

// Ok goes by each cell's mark, not by the background it finds. Well placed and present letters
// keep their background; absent, blank, revealed and merely red cells take the new one. The letter
// colours and the half-typed word stay, and a single refresh covers the whole change.
TEST_F(ColourChoiceTest, OkRecoloursTheGameWindowAndKeepsTheMarks) {
    GameTableState game = GameInProgress();
    game.Cells[4][1].Caption = "B";
    game.Cells[4][1].Revealed = true;
    // A red text background chosen earlier: the cell looks marked but is not.
    game.Cells[2][0].Back = Red;
    ASSERT_TRUE(window.Open());
    SetPreview(RGB(0, 0, 128), RGB(0, 192, 0), RGB(255, 128, 0));

    window.Ok(settings, game);

    EXPECT_EQ(settings.ScreenColour, RGB(0, 0, 128));
    EXPECT_EQ(settings.TextBackColour, RGB(0, 192, 0));
    EXPECT_EQ(settings.TextColour, RGB(255, 128, 0));
    EXPECT_EQ(game.Background, RGB(0, 0, 128));
    for (const LabelState& label : game.Labels) {
        EXPECT_EQ(label.Back, RGB(0, 0, 128));
        EXPECT_EQ(label.Fore, RGB(255, 128, 0));
    }
    // Each cell's background: the marked ones of row 1 keep theirs (drawn
    // from the mark), every other takes the new colour, "+" below.
    const char* backs[5] = {"W+W+W", "+++++", "+++++", "+++++", "+++++"};
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            SCOPED_TRACE("row " + std::to_string(r + 1) + ", cell " + std::to_string(c));
            // The 'W' in this map means a white background, which the marked cells of row 1 keep.
            // It is not the 'W' that MarkLetter gives for a well placed letter.
            EXPECT_EQ(game.Cells[r][c].Back, backs[r][c] == 'W' ? White : RGB(0, 192, 0));
        }
    }
    EXPECT_FALSE(game.Cells[4][1].Revealed);  // the revealed word takes the new colour
    EXPECT_EQ(MarkLetter(game.Cells[0][0]), 'W');
    EXPECT_EQ(MarkLetter(game.Cells[0][2]), 'P');
    EXPECT_EQ(game.Cells[0][0].Fore, RGB(0, 0, 255));  // the letters keep theirs
    EXPECT_EQ(game.Cells[1][0].Caption, "P");
    EXPECT_EQ(game.Text1[0], "A");
    EXPECT_FALSE(state.Visible);
    EXPECT_EQ(platform.Refreshes, 1);
}

// The settings take these two colours, but the cells of the open game stay as they were, while
// background and captions still change. That is why CellsLook is compared and not Look. Ok closes
// the window, so the next pass can open it afresh.
TEST_F(ColourChoiceTest, OkWithARedOrYellowTextBackgroundChangesNoCell) {
    for (Colour textBack : {Red, Yellow}) {
        SCOPED_TRACE("text background " + std::to_string(textBack));
        GameTableState game = GameInProgress();
        const GameTableState before = game;
        ASSERT_TRUE(window.Open());
        SetPreview(Black, textBack, White);

        window.Ok(settings, game);

        EXPECT_EQ(settings.TextBackColour, textBack);
        EXPECT_EQ(game.Background, Black);
        EXPECT_EQ(game.Label(GameLabel::Label10).Fore, White);
        EXPECT_EQ(CellsLook(game), CellsLook(before));
    }
}

// A default GameTableState stands for a closed game window. Ok then stores the three colours in
// memory and leaves the sound switch, the records, the file and the closed window's state alone.
TEST_F(ColourChoiceTest, OkWithoutAGameWindowChangesOnlyTheSettings) {
    settings.SoundOff = -1;
    settings.FastRecords[0] = {"Ren\xE9", "380"};
    GameTableState game;
    const std::string closedLook = Look(game);
    const std::string file = TempFolder::Read(SettingsFileName);
    ASSERT_TRUE(window.Open());
    SetPreview(RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9));

    window.Ok(settings, game);

    EXPECT_EQ(settings.ScreenColour, RGB(1, 2, 3));
    EXPECT_EQ(settings.TextBackColour, RGB(4, 5, 6));
    EXPECT_EQ(settings.TextColour, RGB(7, 8, 9));
    EXPECT_EQ(settings.SoundOff, -1);
    EXPECT_EQ(settings.FastRecords[0].Name, "Ren\xE9");
    EXPECT_EQ(Look(game), closedLook);
    EXPECT_FALSE(game.Loaded);
    EXPECT_EQ(platform.Refreshes, 0);
    EXPECT_FALSE(state.Visible);
    EXPECT_EQ(TempFolder::Read(SettingsFileName), file);
}

TEST_F(ColourChoiceTest, TargetsLeftAloneKeepTheColoursRead) {
    // Colours never set: the preview shows the game's own. They stay unset
    // while the player changes none; once one changes, the other two take
    // the colours the preview shows, since a game opened later draws its
    // captions from all three (a screen of 0 would make them black).
    constexpr Colour Orange = RGB(255, 128, 0);
    struct Case {
        const char* Name;
        ColourTarget Changed;
        std::array<Colour, 3> Kept;
    };
    // Kept holds screen, text background and text, in that order. With no target the swatch click
    // colours nothing and the zeros survive; with the text made orange, the two untouched zeros
    // become light grey and white.
    const Case cases[] = {
        {"nothing changed", ColourTarget::None, {0, 0, 0}},
        {"text made orange", ColourTarget::Text, {LightGrey, White, Orange}},
        {"screen made orange", ColourTarget::Screen, {Orange, White, Black}},
        {"cells made orange", ColourTarget::TextBack, {LightGrey, Orange, Black}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteColourSettings(0, 0, 0);
        // Values found nowhere else in the test, so a result taken from the old settings instead
        // of the window would stand out.
        settings.ScreenColour = RGB(9, 9, 9);
        settings.TextBackColour = RGB(8, 8, 8);
        settings.TextColour = RGB(7, 7, 7);
        GameTableState game = GameInProgress();
        ASSERT_TRUE(window.Open());
        window.TargetSelected(c.Changed);
        window.SwatchClicked(5);
        const ColourChoiceState preview = state;

        // Save has to come before Ok, which closes the window.
        window.Save(settings);
        SettingsState saved;
        ASSERT_TRUE(LoadSettings(saved, platform));
        EXPECT_EQ(
            (std::array<Colour, 3>{saved.ScreenColour, saved.TextBackColour, saved.TextColour}),
            c.Kept);

        window.Ok(settings, game);
        EXPECT_EQ((std::array<Colour, 3>{settings.ScreenColour, settings.TextBackColour,
                                         settings.TextColour}),
                  c.Kept);
        // The game window shows what the preview showed.
        EXPECT_EQ(game.Background, preview.Frame1Back);
        EXPECT_EQ(game.Label(GameLabel::Label10).Back, preview.Frame1Back);
        EXPECT_EQ(game.Label(GameLabel::Label10).Fore, preview.Label2Fore);
        EXPECT_EQ(game.Cells[3][3].Back, preview.Label2Back);
        EXPECT_TRUE(platform.Messages.empty());
    }
}

// For a file of zeros the preview shows these same colours already, but Default counts as a
// choice, so Save writes them out instead of keeping the colours unset.
TEST_F(ColourChoiceTest, DefaultGivesEachTargetItsColour) {
    WriteColourSettings(0, 0, 0);
    ASSERT_TRUE(window.Open());

    window.Default();
    window.Save(settings);

    SettingsState saved;
    ASSERT_TRUE(LoadSettings(saved, platform));
    EXPECT_EQ(saved.ScreenColour, LightGrey);
    EXPECT_EQ(saved.TextBackColour, White);
    EXPECT_EQ(saved.TextColour, Black);
}

// Default recolours all three targets although just the text is selected, and it leaves the mixer
// alone. The text goes from RGB(7, 255, 255) to black while bar 0 and its box stay at 7.
TEST_F(ColourChoiceTest, DefaultThenOkGivesAGreyScreenWhiteCellsAndBlackCaptions) {
    GameTableState game = GameInProgress();
    OpenMixer(ColourTarget::Text);
    window.ScrollChanged(0, 7);

    window.Default();

    EXPECT_EQ(state.Frame1Back, LightGrey);
    EXPECT_EQ(state.Label2Back, White);
    EXPECT_EQ(state.Label2Fore, Black);
    EXPECT_TRUE(state.ComponentsEnabled());
    EXPECT_EQ(state.HScroll[0], 7);
    EXPECT_EQ(state.Text[0], "7");

    window.Ok(settings, game);

    EXPECT_EQ(game.Background, RGB(192, 192, 192));
    for (const LabelState& label : game.Labels) {
        EXPECT_EQ(label.Back, RGB(192, 192, 192));
        EXPECT_EQ(label.Fore, Black);
    }
    EXPECT_EQ(game.Cells[0][1].Back, White);
    EXPECT_EQ(game.Cells[3][3].Back, White);
    EXPECT_EQ(game.Cells[0][0].Back, White);
    EXPECT_EQ(game.Cells[0][0].Mark, Mark::WellPlaced);
    EXPECT_EQ(settings.ScreenColour, LightGrey);
    EXPECT_EQ(settings.TextBackColour, White);
    EXPECT_EQ(settings.TextColour, Black);
}

// Save draws on two sources: colours come from the window, the sound switch and records from the
// settings passed in. The greys of 9, 8 and 7 in memory must therefore not reach the file. It gets
// RGB(255, 255, 0), the mix with blue pulled down to 0, and the two colours read on opening.
TEST_F(ColourChoiceTest, SaveThenCancelChangesOnlyTheFile) {
    settings.ScreenColour = RGB(9, 9, 9);
    settings.TextBackColour = RGB(8, 8, 8);
    settings.TextColour = RGB(7, 7, 7);
    settings.SoundOff = -1;
    settings.FaultlessRecords[0] = {"Ana\xEFs", "12"};
    const SettingsState before = settings;
    GameTableState game = GameInProgress();
    const std::string gameLook = Look(game);
    OpenMixer(ColourTarget::Screen);
    window.ScrollChanged(2, 0);

    window.Save(settings);

    EXPECT_TRUE(state.Visible);
    EXPECT_EQ(state.Frame1Back, RGB(255, 255, 0));
    window.Cancel();

    EXPECT_FALSE(state.Visible);
    EXPECT_EQ(settings.ScreenColour, before.ScreenColour);
    EXPECT_EQ(settings.TextBackColour, before.TextBackColour);
    EXPECT_EQ(settings.TextColour, before.TextColour);
    EXPECT_EQ(Look(game), gameLook);
    EXPECT_EQ(platform.Refreshes, 0);
    SettingsState saved;
    ASSERT_TRUE(LoadSettings(saved, platform));
    EXPECT_EQ(saved.ScreenColour, RGB(255, 255, 0));
    EXPECT_EQ(saved.TextBackColour, SavedTextBack);
    EXPECT_EQ(saved.TextColour, SavedText);
    EXPECT_EQ(saved.SoundOff, -1);
    EXPECT_EQ(saved.FaultlessRecords[0].Name, "Ana\xEFs");
    EXPECT_EQ(saved.FaultlessRecords[0].Score, "12");

    // A closed window takes no more buttons.
    window.Ok(settings, game);
    EXPECT_EQ(settings.ScreenColour, before.ScreenColour);
    EXPECT_EQ(Look(game), gameLook);
}

// A directory under the file's name makes reading and writing both fail. Opening reports its own
// error first, so the messages are cleared and the one counted later is the write error. The
// choice stays in the preview for another try.
TEST_F(ColourChoiceTest, AFailedSaveKeepsTheWindowOpen) {
    std::filesystem::remove(SettingsFileName);
    std::filesystem::create_directory(SettingsFileName);
    ASSERT_TRUE(window.Open());
    platform.Messages.clear();
    window.TargetSelected(ColourTarget::Text);
    window.SwatchClicked(9);

    window.Save(settings);

    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text, SettingsWriteError);
    EXPECT_EQ(platform.Messages[0].Style, MessageStyle::Exclamation);
    EXPECT_EQ(platform.Messages[0].Title, "Erreur !");
    EXPECT_TRUE(state.Visible);
    EXPECT_EQ(state.Label2Fore, RGB(0, 0, 255));
}

}  // namespace
