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

// The editor takes any five characters: while the word holds one that is no
// letter, the boxes take such characters as typed, so that it can be found.
TEST_F(GameFixture, AWordWithOtherCharactersIsFoundAsTyped) {
    UseWords({"12 45"});
    StartGame(false);
    EXPECT_EQ(Row(1), "1....");
    for (const char* typed : {"1", "2", " ", "4", "5"}) {
        window.EntryChanged(state.FocusedBox, typed);
    }
    EXPECT_EQ(platform.Sounds, std::vector<std::string>(5, "rouge.son"));
    EXPECT_EQ(values.WordsFound, 1);
    EXPECT_EQ(state.CurrentRow, 1);
}

TEST_F(GameFixture, OtherCharactersAreTakenOnlyWhileTheWordHoldsOne) {
    UseWords({"AB1DE"});
    StartGame(true);
    EXPECT_EQ(Row(1), "A..D.");
    // Letters are still plain capitals; a digit, a blank or a symbol is taken
    // as it is, a control or what the code page lacks is not.
    for (const char* typed : {"\t", "\xE2\x86\x92", "\xC3"}) {  // tab, arrow, broken
        window.EntryChanged(0, typed);
        EXPECT_EQ(state.Text1[0], "");
        EXPECT_EQ(state.FocusedBox, 0);
    }
    for (const char* typed : {"1", "b", "1", "\xC3\xA0", "e"}) {  // 1 b 1 à e
        window.EntryChanged(state.FocusedBox, typed);
    }
    EXPECT_EQ(Row(1), "1B1AE");
    // The word's 1 is matched in place, so the first 1 finds no other; the
    // A is the word's first letter.
    EXPECT_EQ(Marks(1), "AWWPW");
    EXPECT_EQ(state.KnownLetters, "*B1*E");
    EXPECT_EQ(Row(2), "AB1DE");
    EXPECT_EQ(values.WordsFound, 0);
    // A blank is no 1, and an empty box matches nothing.
    Type("A");
    window.EntryChanged(1, "B");
    window.EntryChanged(2, " ");
    window.EntryFocused(4);
    window.EntryChanged(4, "E");
    EXPECT_EQ(Marks(2), "WWAAW");
    EXPECT_EQ(state.CurrentRow, 3);
    Type("AB1DE");
    EXPECT_EQ(values.WordsFound, 1);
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
