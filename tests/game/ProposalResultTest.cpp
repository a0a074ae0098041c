/*
 * Checks the sentence SpokenResult makes of a proposal's result, and when the game's state holds
 * such a result. The first test fills results by hand and compares whole sentences. The two others
 * type proposals into a game and look at state.LastResult from hooks of the fake platform, during
 * pauses and refreshes, because what it holds between two steps cannot be seen once typing has
 * returned.
 */
#include "GameFixture.h"
#include "game/ProposalResult.h"

namespace {

// Builds a result box by box from two strings, which must each hold at least five characters since
// their length is not checked. Marks "WPAAW" give well placed, present, absent, absent, well
// placed; a character other than W or P counts as absent.
ProposalResult Result(const char* letters, const char* marks, int attempt, ProposalOutcome outcome,
                      const char* word, int found = 0, int proposed = 0) {
    ProposalResult result;
    for (std::size_t k = 0; k < 5; ++k) {
        // A dot leaves the box empty, which is said "case vide" and written "-", while a space is
        // a real letter, said "espace".
        result.Letters[k] = letters[k] == '.' ? "" : std::string(1, letters[k]);
        result.Marks[k] = marks[k] == 'W'   ? Mark::WellPlaced
                          : marks[k] == 'P' ? Mark::Present
                                            : Mark::Absent;
    }
    result.Attempt = attempt;
    result.Outcome = outcome;
    result.Word = word;
    result.WordsFound = found;
    result.WordsProposed = proposed;
    return result;
}

}  // namespace

TEST(ProposalResult, SaysTheLettersTheirMarksAndWhatFollows) {
    struct Case {
        ProposalResult result;
        const char* spoken;  // UTF-8
    };
    // The tries left are five less the attempt, so attempt 4 gives "1 essai" in the singular.
    // Found and proposed counts differ in two cases, 3 with 4 and 3 with 5, so a sentence that
    // took the wrong counter would fail. The byte C9 in a missed word must come out as a UTF-8 É.
    const Case cases[] = {
        {Result("ARBRE", "WPAAW", 1, ProposalOutcome::NextRow, "AIMER"),
         "ARBRE : A bien placée, R présente, B absente, R absente, E bien placée. "
         "Il reste 4 essais."},
        {Result("A..RE", "WAAWW", 4, ProposalOutcome::NextRow, "AIMER"),
         "A--RE : A bien placée, case vide absente, case vide absente, R bien placée, "
         "E bien placée. Il reste 1 essai."},
        // A word may hold a blank (the editor takes any five characters).
        {Result("21 54", "PPWPP", 1, ProposalOutcome::NextRow, "12 45"),
         "21 54 : 2 présente, 1 présente, espace bien placée, 5 présente, 4 présente. "
         "Il reste 4 essais."},
        {Result("PORTE", "WWWWW", 2, ProposalOutcome::WordFound, "PORTE", 3, 4),
         "PORTE : toutes bien placées. Mot trouvé ! Mots trouvés : 3."},
        // A word stored with accents is said as it is stored.
        {Result("ELEVE", "WWWWW", 1, ProposalOutcome::WordFound, "\xC9L\xC8VE", 1, 1),
         "ELEVE : toutes bien placées. Mot trouvé ! Mots trouvés : 1."},
        {Result("PORTA", "WWWWA", 5, ProposalOutcome::WordMissed, "PORT\xC9", 3, 5),
         "PORTA : P bien placée, O bien placée, R bien placée, T bien placée, A absente. "
         "Mot manqué, il fallait trouver : PORTÉ. Mots proposés : 5."},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.spoken);
        EXPECT_EQ(SpokenResult(test.result), test.spoken);
    }
}

// The player is told a result while the row is on screen: during the pause
// of a found or missed word, before the grid is cleared or the sheet shown.
TEST_F(GameFixture, AProposalsResultIsKeptAsSoonAsItIsDecided) {
    UseWords({"ARBRE"});
    StartGame(false);
    EXPECT_FALSE(state.LastResult.has_value());
    std::vector<std::string> toldDuringPause;
    auto listen = [&] {
        platform.DuringPause = [&] {
            // A failed ASSERT leaves only this lambda, which is enough to keep the next line from
            // reading an empty optional.
            ASSERT_TRUE(state.LastResult.has_value());
            toldDuringPause.push_back(SpokenResult(*state.LastResult));
        };
    };
    listen();
    Type("ASSEZ");
    ASSERT_TRUE(state.LastResult.has_value());
    EXPECT_EQ(SpokenResult(*state.LastResult),
              "ASSEZ : A bien placée, S absente, S absente, E présente, Z absente. "
              "Il reste 4 essais.");
    // Three letters decide nothing, so attempt 1 stays; the two letters typed next complete the
    // second attempt.
    Type("ARB");
    EXPECT_EQ(state.LastResult->Attempt, 1) << "kept while the next proposal is typed";
    Type("RE");
    listen();
    // Five misses use up the word's attempts. The last one ends in R, unlike the others, so the
    // sentence heard shows which attempt was told.
    for (const char* wrong : {"AXXXX", "AXXXX", "AXXXX", "AXXXX", "AXXXR"}) {
        Type(wrong);
    }
    EXPECT_EQ(toldDuringPause,
              (std::vector<std::string>{
                  "ARBRE : toutes bien placées. Mot trouvé ! Mots trouvés : 1.",
                  "AXXXR : A bien placée, X absente, X absente, X absente, R présente. "
                  "Mot manqué, il fallait trouver : ARBRE. Mots proposés : 2.",
              }));
    EXPECT_EQ(host.Calls, std::vector<std::string>{"faultless sheet"});

    window.CloseAfterScoreSheet();
    StartGame(true);
    EXPECT_FALSE(state.LastResult.has_value()) << "a new game starts with nothing to tell";
}

// While a proposal is marked the screen reader must not be given the previous
// result again (the focus comes back to the first box then).
TEST(ProposalResult, ThePreviousResultGoesWhenTheNextProposalIsMarked) {
    struct WatchingPlatform : FakePlatform {
        // Must be set before the window is shown, as Refresh reads through it without a check.
        const GameTableState* state = nullptr;
        std::vector<bool> toldWhileMarking;
        void Refresh() override { toldWhileMarking.push_back(state->LastResult.has_value()); }
    };
    TempFolder folder;
    ASSERT_TRUE(WriteWords({"ARBRE"}));
    WatchingPlatform platform;
    FakeHost host;
    GameTableState state;
    GameValues values;
    values.WordsToFind = 10;
    SettingsState settings;
    GameTable window{state, values, settings, platform, host};
    platform.state = &state;
    ASSERT_TRUE(window.Show());
    TypeIntoRules(window, state, "ASSEZ");
    // Drops what was recorded while the window opened and the first proposal was marked.
    platform.toldWhileMarking.clear();
    TypeIntoRules(window, state, "AXXRX");
    // The result has to be gone before the first of exactly six refreshes; the next line checks
    // that a new one is there at the end.
    EXPECT_EQ(platform.toldWhileMarking, std::vector<bool>(6, false));
    EXPECT_TRUE(state.LastResult.has_value());
}
