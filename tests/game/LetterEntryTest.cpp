#include "GameFixture.h"

TEST_F(GameFixture, TypedLettersBecomePlainCapitalsAndMoveTheFocus) {
    UseWords({"ARBRE"});
    StartGame(true);
    window.EntryChanged(0, "a");
    EXPECT_EQ(state.Text1[0], "A");
    EXPECT_EQ(state.FocusedBox, 1);
    window.EntryChanged(1, "\xC3\xA9");  // é
    EXPECT_EQ(state.Text1[1], "E");
    window.EntryChanged(2, "xyz");  // pasted: the first letter only
    EXPECT_EQ(state.Text1[2], "X");
    window.EntryChanged(1, "b");  // a box holding a letter takes the new one
    EXPECT_EQ(state.Text1[1], "B");
    EXPECT_EQ(state.FocusedBox, 2);
}

// A digit, a symbol or a broken character costs nothing: the box keeps what
// it held and the focus stays.
TEST_F(GameFixture, WhatIsNoLetterIsNotTaken) {
    UseWords({"ARBRE"});
    StartGame(true);
    Type("AB");
    for (const char* typed : {"5", "@", "\xE2\x82\xAC", "\xC3\x9F", " ", "\xC3"}) {
        SCOPED_TRACE(typed);
        window.EntryChanged(2, typed);
        EXPECT_EQ(state.Text1[2], "");
        EXPECT_EQ(state.FocusedBox, 2);
        window.EntryChanged(1, typed);
        EXPECT_EQ(state.Text1[1], "B");
        EXPECT_EQ(state.FocusedBox, 2);
    }
    window.EntryChanged(4, "1");  // nor is a proposal submitted
    EXPECT_EQ(state.CurrentRow, 1);
    EXPECT_TRUE(platform.Sounds.empty());
}

// A list may hold accented words (the editor adds what the player types):
// they are found by their plain letters and shown as they are stored.
TEST_F(GameFixture, AnAccentedWordIsFoundByItsPlainLetters) {
    UseWords({"\xC9L\xC8VE"});  // ÉLÈVE
    StartGame(false);
    EXPECT_EQ(Row(1), "\xC9....");
    Type("EXXXX");
    EXPECT_EQ(Marks(1), "WAAAA");
    EXPECT_EQ(Row(2), "\xC9....");
    for (const char* typed : {"e", "l", "e", "v", "e"}) {
        window.EntryChanged(state.FocusedBox, typed);
    }
    EXPECT_EQ(values.WordsFound, 1);
    EXPECT_EQ(state.CurrentRow, 1);
}

// On AZERTY é is a key of its own: typed where the word has E, it is E.
TEST_F(GameFixture, AnAccentTypedForAPlainLetterIsWellPlaced) {
    UseWords({"PORTE"});
    StartGame(true);
    for (const char* typed : {"p", "o", "r", "t", "\xC3\xA9"}) {
        window.EntryChanged(state.FocusedBox, typed);
    }
    EXPECT_EQ(platform.Sounds, std::vector<std::string>(5, "rouge.son"));
    EXPECT_EQ(values.WordsFound, 1);
}

TEST_F(GameFixture, ADeletionCountsAsAChange) {
    UseWords({"ARBRE"});
    StartGame(true);
    Type("AB");
    window.EntryFocused(1);
    window.EntryKeyDown(1, EntryKey::Delete);
    EXPECT_EQ(state.Text1[1], "");
    EXPECT_EQ(state.FocusedBox, 2);
}

TEST_F(GameFixture, FocusRuleBringsTheFocusBackToTheFirstEmptyBox) {
    UseWords({"ARBRE"});
    StartGame(true);
    window.EntryFocused(3);
    EXPECT_EQ(state.FocusedBox, 0);
    Type("A");
    window.EntryFocused(3);
    EXPECT_EQ(state.FocusedBox, 3);
}

TEST_F(GameFixture, ALetterInTheLastBoxSubmitsAtOnce) {
    UseWords({"ARBRE"});
    StartGame(true);
    Type("A");
    window.EntryFocused(4);
    window.EntryChanged(4, "E");
    EXPECT_EQ(state.CurrentRow, 2);
    EXPECT_EQ(Row(1), "A...E");
    EXPECT_EQ(Marks(1), "WAAAW");  // the skipped boxes count as absent
    EXPECT_EQ(platform.Sounds.size(), 5u);
    for (const std::string& box : state.Text1) {
        EXPECT_EQ(box, "");
    }
    EXPECT_EQ(state.FocusedBox, 0);
    EXPECT_EQ(Row(2), "A..RE");
}

TEST_F(GameFixture, BackspaceGoesBackOneBox) {
    UseWords({"ARBRE"});
    StartGame(true);
    Type("ABC");
    window.EntryKeyDown(3, EntryKey::Backspace);
    EXPECT_EQ(state.Text1[2], "");
    EXPECT_EQ(state.Text1[3], "");
    EXPECT_EQ(state.Text1[1], "B");
    EXPECT_EQ(state.FocusedBox, 2);
    // In the first box it erases the letter; the focus rule keeps it there.
    window.EntryKeyDown(1, EntryKey::Backspace);
    window.EntryKeyDown(0, EntryKey::Backspace);
    EXPECT_EQ(state.Text1[0], "");
    window.EntryFocused(1);
    EXPECT_EQ(state.FocusedBox, 0);
}

TEST_F(GameFixture, ClearEntryEmptiesTheBoxesWithoutUsingAnAttempt) {
    UseWords({"ARBRE"});
    StartGame(true);
    Type("ABC");
    window.ClearEntry();
    for (const std::string& box : state.Text1) {
        EXPECT_EQ(box, "");
    }
    EXPECT_EQ(state.FocusedBox, 0);
    EXPECT_EQ(state.CurrentRow, 1);
    EXPECT_TRUE(platform.Sounds.empty());
}

TEST_F(GameFixture, ASecondGameStartsAfresh) {
    UseWords({"ARBRE"});
    StartGame(true);
    platform.Now += 30;
    Type("ARBRE");
    EXPECT_NE(values.TimePenalty, 0);
    window.ReturnToMenu();
    StartGame(true);
    EXPECT_EQ(values.TimePenalty, 0);
    EXPECT_EQ(values.WordsFound, 0);
    EXPECT_EQ(state.Label(GameLabel::Label10).Caption, "0");
    EXPECT_EQ(state.Label(GameLabel::Label11).Caption, "0 s");
    EXPECT_EQ(state.Label(GameLabel::Label11).Fore, Black);
}
