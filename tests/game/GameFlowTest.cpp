/*
 * Plays games through the window and checks what each one leaves in the score, the grid and the
 * host's list of calls. A test writes its word file, and sets the clock and settings that matter
 * to loading, before StartGame, which draws the first word. Typing a fifth letter then runs the
 * whole turn, pause included, before Type returns, so the middle of a turn can be reached only
 * through the platform's DuringPause hook. The pause also moves the fake clock on by its two
 * seconds, which the time tests add to their sums. Where a test starts a second game on the same
 * fixture, it first leaves or unloads the running one.
 */
#include "GameFixture.h"

namespace {

// The order matters: with no queued draw the tests get ARBRE, and a queued 2 gives SALLE.
const std::vector<std::string> Words = {"ARBRE", "SALLE", "TERRE"};

}  // namespace

TEST_F(GameFixture, LoadStepPrefillsTheGivenLettersByMode) {
    UseWords(Words);
    StartGame(true);
    EXPECT_EQ(values.SecretWord, "ARBRE");
    EXPECT_EQ(Row(1), "A..R.");
    EXPECT_EQ(Row(2), ".....");
    EXPECT_EQ(state.Label(GameLabel::Label11).Caption, "0 s");
    EXPECT_TRUE(state.Label(GameLabel::Label8).Visible);
    EXPECT_FALSE(state.Label(GameLabel::Label21).Visible);
    // Leaving unloads the window, so the next StartGame goes through the load step again, this
    // time in the other mode.
    window.ReturnToMenu();

    // The score keeps its leading blank, which is why the caption expected below has two blanks
    // before the 7.
    settings.FaultlessRecords[0] = {"Zo\xE9", " 7"};
    StartGame(false);
    EXPECT_EQ(Row(1), "A....");
    EXPECT_FALSE(state.Label(GameLabel::Label8).Visible);
    EXPECT_TRUE(state.Label(GameLabel::Label22).Visible);
    EXPECT_EQ(state.Label(GameLabel::Label21).Caption, "Record :  7");
    // The literal is cut after the first \xE9 because a hex escape runs on through following hex
    // digits, and the next letter, a, is one.
    EXPECT_EQ(state.Label(GameLabel::Label22).Caption,
              "R\xE9"
              "alis\xE9 par Zo\xE9");
}

TEST_F(GameFixture, LoadStepAppliesSoundSwitchAndColours) {
    UseWords(Words);
    // -1 means sounds off and 0 means on; ToggleSounds must change both this setting and the tick
    // in the window.
    settings.SoundOff = -1;
    settings.TextBackColour = RGB(1, 2, 3);
    StartGame(true);
    EXPECT_FALSE(state.SoundsTicked);
    EXPECT_EQ(state.Background, LightGrey);             // no screen colour: grey kept
    EXPECT_EQ(state.Label(GameLabel::Label7).Back, 0);  // ScreenColour 0 applied as black
    EXPECT_EQ(state.Cells[0][0].Back, RGB(1, 2, 3));
    window.ToggleSounds();
    EXPECT_TRUE(state.SoundsTicked);
    EXPECT_EQ(settings.SoundOff, 0);
}

TEST_F(GameFixture, NoWordToDrawLeavesNoGame) {
    UseWords({});
    values.GameKind = GameMode::Fast;
    // These two values are set beforehand so that a failed load can be seen to leave them as they
    // were.
    values.SecretWord = "AVANT";
    values.WordStartTime = 123;
    EXPECT_FALSE(window.Show());
    EXPECT_FALSE(state.Loaded);
    EXPECT_EQ(values.SecretWord, "AVANT");
    EXPECT_EQ(values.WordStartTime, 123);
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Title, "Erreur !");
    EXPECT_EQ(platform.Messages[0].Style, MessageStyle::Exclamation);
}

TEST_F(GameFixture, FoundAtTheFifthAttemptIsFoundNotMissed) {
    UseWords(Words);
    StartGame(true);
    for (const char* wrong : {"ASSEZ", "ALLER", "AIMER", "AUTRE"}) {
        Type(wrong);
    }
    // AUTRE has its R and E in place against ARBRE. The R was given already, so the E is what the
    // fifth row gains.
    EXPECT_EQ(state.CurrentRow, 5);
    EXPECT_EQ(Row(5), "A..RE");  // the given letters and those found well placed
    Type("ARBRE");
    EXPECT_EQ(values.WordsFound, 1);
    EXPECT_EQ(values.WordsProposed, 1);
    EXPECT_EQ(state.CurrentRow, 1);
    // Only the found word pauses; the four wrong attempts before it do not.
    EXPECT_EQ(platform.Pauses, std::vector<double>{2.0});
}

TEST_F(GameFixture, TimePenaltyCountsTheWordsTimeLessTheSoundAllowance) {
    struct PenaltyCase {
        std::int16_t soundOff;
        std::int16_t expected;
    };
    // With sounds on, each attempt takes 1.25 s off: 20.4 rounds to 20, less 3.75 for three
    // attempts is 16.25, which rounds to 16. With sounds off the 20 stays whole.
    for (PenaltyCase test : {PenaltyCase{0, 16}, PenaltyCase{-1, 20}}) {
        UseWords(Words);
        settings.SoundOff = test.soundOff;
        // The clock is set back on each pass, since the pass before has moved it on.
        platform.Now = 36000.0;
        StartGame(true);
        Type("ASSEZ");
        Type("ALLER");
        platform.Now = 36018.4;  // the pause brings it to 20.4 s
        Type("ARBRE");
        EXPECT_EQ(values.TimePenalty, test.expected);
        EXPECT_EQ(state.Label(GameLabel::Label11).Caption, std::to_string(test.expected) + " s");
        window.ReturnToMenu();
    }
}

TEST_F(GameFixture, ClockAcrossMidnightCountsTheRealTime) {
    UseWords(Words);
    settings.SoundOff = -1;
    // The clock counts seconds from midnight and restarts at 0: 9.8 s are left of the day, and 8 s
    // plus the pause make 10 more, so 19.8 rounds to 20.
    platform.Now = 86390.2;
    StartGame(true);
    platform.Now = 8.0;  // 10:00 PM + 20 s, after midnight, once the pause is over
    Type("ARBRE");
    EXPECT_EQ(values.TimePenalty, 20);
}

TEST_F(GameFixture, TimePenaltySaturatesInsteadOfWrapping) {
    UseWords(Words);
    settings.SoundOff = -1;
    StartGame(true);
    // 100 s and the pause add 102, and 32862 is beyond a 16-bit integer; wrapped, it would turn
    // into a negative penalty.
    values.TimePenalty = 32760;
    platform.Now += 100;
    Type("ARBRE");
    EXPECT_EQ(values.TimePenalty, 32767);
}

// Rounding halves up would give 19, then 17.75 and so 18; the expected 17 tells the two ways
// apart.
TEST_F(GameFixture, HalfASecondRoundsToEven) {
    UseWords(Words);
    platform.Now = 36000.0;
    StartGame(true);
    platform.Now = 36000.5 + 16;  // 18.5 s after the pause, minus 1.25: 17.25
    Type("ARBRE");
    // 0 + 18.5 rounds to 18, then 18 - 1.25 = 16.75 rounds to 17.
    EXPECT_EQ(values.TimePenalty, 17);
}

TEST_F(GameFixture, MissedWordShiftsTheGridAndShowsTheWordInGreen) {
    UseWords(Words);
    StartGame(false);
    std::vector<std::string> rowsDuringPause;
    std::vector<std::string> marksDuringPause;
    // The shifted grid is read during the pause, while the player would be looking at it. The
    // first attempt, ASSEZ, has been pushed out to make room for the word in row 5.
    platform.DuringPause = [&] {
        for (int r = 1; r <= 5; ++r) {
            rowsDuringPause.push_back(Row(r));
            marksDuringPause.push_back(Marks(r));
        }
    };
    for (const char* wrong : {"ASSEZ", "ALLER", "AIMER", "AUTRE", "ABRIS"}) {
        Type(wrong);
    }
    EXPECT_EQ(rowsDuringPause,
              (std::vector<std::string>{"ALLER", "AIMER", "AUTRE", "ABRIS", "ARBRE"}));
    EXPECT_EQ(marksDuringPause[4], "GGGGG");
    EXPECT_EQ(marksDuringPause[3], "WPPAA");  // ABRIS against ARBRE
    EXPECT_EQ(host.Calls, std::vector<std::string>{"faultless sheet"});
    EXPECT_FALSE(state.Visible);
    EXPECT_TRUE(state.Loaded);  // hidden, waiting for the score sheet
    EXPECT_EQ(values.WordsFound, 0);
    EXPECT_EQ(values.WordsProposed, 1);
}

TEST_F(GameFixture, FastGameEndsOnTheTenthFoundWord) {
    UseWords(Words);
    StartGame(true);
    // A missed word counts as proposed but does not end a fast game, hence 11 proposed for 10
    // found at the end.
    for (int miss = 0; miss < 5; ++miss) {
        Type("ASSEZ");
    }
    EXPECT_EQ(values.WordsFound, 0);
    EXPECT_EQ(values.WordsProposed, 1);
    for (int found = 1; found <= 10; ++found) {
        EXPECT_TRUE(host.Calls.empty()) << found;
        // Typing whatever word is secret at that moment keeps the loop independent of the draws.
        Type(values.SecretWord);
    }
    EXPECT_EQ(host.Calls, std::vector<std::string>{"fast sheet"});
    EXPECT_EQ(values.WordsFound, 10);
    EXPECT_EQ(values.WordsProposed, 11);
    EXPECT_FALSE(state.Visible);
}

TEST_F(GameFixture, FaultlessGameEndsOnTheFirstMiss) {
    UseWords(Words);
    StartGame(false);
    Type("ARBRE");
    Type("ARBRE");
    EXPECT_TRUE(host.Calls.empty());
    for (int miss = 0; miss < 5; ++miss) {
        Type("AXXXX");
    }
    EXPECT_EQ(host.Calls, std::vector<std::string>{"faultless sheet"});
    EXPECT_EQ(values.WordsFound, 2);
    EXPECT_EQ(values.WordsProposed, 3);
    // Behind the score sheet the hidden window takes nothing more.
    for (int box = 0; box < 5; ++box) {
        // These are the secret word's own letters, so if the boxes took them the fifth would
        // submit a proposal and change the counts.
        window.EntryWritten(box, std::string(1, values.SecretWord[box]));
    }
    EXPECT_EQ(state.Text1[0], "");
    EXPECT_EQ(values.WordsFound, 2);
    EXPECT_EQ(values.WordsProposed, 3);
}

TEST_F(GameFixture, LeavingDuringAPauseStopsTheGame) {
    UseWords(Words);
    StartGame(true);
    platform.DuringPause = [&] { window.ReturnToMenu(); };
    Type("ARBRE");
    EXPECT_EQ(host.Calls, std::vector<std::string>{"main"});
    EXPECT_FALSE(state.Loaded);
    // The proposal was right, but the game was left before the pause ended, so the word is not
    // counted.
    EXPECT_EQ(values.WordsFound, 0);
    EXPECT_EQ(platform.RandomCounts.size(), 1u);  // no further draw
}

TEST_F(GameFixture, ANewGameStartedDuringAPauseIsNotTouchedByTheOldOne) {
    UseWords(Words);
    StartGame(false);
    // When the old turn resumes, the window is loaded and visible again, so that alone cannot tell
    // it that its own game is over.
    platform.DuringPause = [&] {
        window.ReturnToMenu();
        values.GameKind = GameMode::Fast;
        values.WordsToFind = 10;
        // Queued only now, after the first game's draw, so that the new game gets SALLE and its
        // secret differs from the old one.
        platform.RandomAnswers.push_back(2);
        ASSERT_TRUE(window.Show());
    };
    for (int miss = 0; miss < 5; ++miss) {
        Type("AXXXX");
    }
    // The old faultless game would have ended on its sheet and counted a word.
    EXPECT_EQ(host.Calls, std::vector<std::string>{"main"});
    EXPECT_TRUE(state.Visible);
    EXPECT_EQ(values.SecretWord, "SALLE");
    EXPECT_EQ(values.WordsProposed, 0);
    EXPECT_EQ(state.CurrentRow, 1);
    EXPECT_EQ(Row(1), "S..L.");
    EXPECT_FALSE(state.FlowRunning);
}

TEST_F(GameFixture, LettersTypedDuringAPauseAreIgnored) {
    UseWords(Words);
    StartGame(true);
    // Only the hook replaces the question mark, so an empty string at the end also proves that the
    // hook ran.
    std::string boxDuringPause = "?";
    platform.DuringPause = [&] {
        window.EntryChanged(0, "Z");
        window.EntryKeyDown(1, EntryKey::Backspace);
        window.ClearEntry();
        boxDuringPause = state.Text1[0];
    };
    Type("ARBRE");
    EXPECT_EQ(boxDuringPause, "");
    EXPECT_EQ(platform.Pauses.size(), 1u);
    EXPECT_EQ(values.WordsFound, 1);
}

// An assistive tool writes into a box without giving it the focus first: the
// text goes where the player's keys would have gone.
TEST_F(GameFixture, TextWrittenIntoABoxIsTypedAsAfterAClickThere) {
    UseWords(Words);
    StartGame(true);
    // Box 0 is still empty, so the focus goes back there, and of the five letters only the first
    // is taken.
    window.EntryWritten(3, "porte");
    EXPECT_EQ(state.Text1[0], "P");
    EXPECT_EQ(state.Text1[3], "");
    EXPECT_EQ(state.FocusedBox, 1);
    // Now that box 0 is filled, the focus may rest on box 3 even though boxes 1 and 2 are empty.
    window.EntryWritten(3, "x");
    EXPECT_EQ(state.Text1[3], "X");
    EXPECT_EQ(state.FocusedBox, 4);
    window.EntryWritten(3, "");
    EXPECT_EQ(state.Text1[3], "");
    // The boxes are numbered 0 to 4, so a write to 7 changes nothing.
    window.EntryWritten(7, "a");
    EXPECT_EQ(state.FocusedBox, 4);
    EXPECT_EQ(state.CurrentRow, 1);
}

TEST_F(GameFixture, QuitDuringAPauseEndsEverything) {
    UseWords(Words);
    StartGame(true);
    platform.DuringPause = [&] {
        window.Quit();
        // The fake host only records the call to quit, so the test unloads the window itself.
        window.Unload();
    };
    Type("ARBRE");
    EXPECT_EQ(host.Calls, std::vector<std::string>{"quit"});
    EXPECT_EQ(values.WordsFound, 0);
}

// The turn flow under the window, as the fifth letter calls it.
TEST_F(GameFixture, SubmitProposalSaysWhatHappened) {
    struct OutcomeCase {
        const char* name;
        bool fast;
        std::vector<std::string> proposals;  // all submitted, the outcome is the last one's
        bool leaveDuringPause;
        ProposalOutcome outcome;
        std::int16_t rowAfter;
    };
    const OutcomeCase cases[] = {
        {"an attempt that uses a row", true, {"ASSEZ"}, false, ProposalOutcome::NextRow, 2},
        {"the word", true, {"ASSEZ", "ARBRE"}, false, ProposalOutcome::WordFound, 1},
        {"the fifth miss, fast game",
         true,
         {"AXXXX", "AXXXX", "AXXXX", "AXXXX", "AXXXX"},
         false,
         ProposalOutcome::WordMissed,
         1},
        {"the fifth miss, faultless game",
         false,
         {"AXXXX", "AXXXX", "AXXXX", "AXXXX", "AXXXX"},
         false,
         ProposalOutcome::WordMissed,
         1},
        {"left during the pause", true, {"ARBRE"}, true, ProposalOutcome::GameGone, 1},
    };
    UseWords(Words);
    for (const OutcomeCase& test : cases) {
        SCOPED_TRACE(test.name);
        // The cases share one window, and the one before may have left its game open. On the first
        // pass nothing is loaded yet.
        window.Unload();
        StartGame(test.fast);
        // This second load and flow work on the same state and values as the window, so they play
        // the game that StartGame opened.
        GameLoad load{state, values, settings, platform, host};
        TurnFlow flow{state, values, settings, platform, host, load};
        if (test.leaveDuringPause) {
            // Nothing in the loop removes this hook again, so a case that leaves during the pause
            // belongs last in the table.
            platform.DuringPause = [&] { window.ReturnToMenu(); };
        }
        // Each case has at least one proposal, so this starting value is always replaced.
        ProposalOutcome outcome = ProposalOutcome::GameGone;
        for (const std::string& proposal : test.proposals) {
            for (int c = 0; c < 5; ++c) {
                // The boxes are filled directly because a fifth letter sent through the window
                // would submit the proposal itself. Each proposal needs five characters.
                state.Text1[c] = proposal.substr(c, 1);
            }
            outcome = flow.SubmitProposal();
        }
        EXPECT_EQ(outcome, test.outcome);
        EXPECT_EQ(state.CurrentRow, test.rowAfter);
        // The flag must be down after every outcome, including a game left in the middle of its
        // turn.
        EXPECT_FALSE(state.FlowRunning);
    }
}
