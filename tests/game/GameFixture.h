#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameTable.h"
#include "support/CellMarks.h"
#include "support/FakePlatform.h"
#include "support/TempFolder.h"
#include "support/TypeIntoRules.h"
#include "support/WordFiles.h"
#include "wordlist/WordFile.h"

// Records where the game window sent the player.
struct FakeHost : GameTableHost {
    std::vector<std::string> Calls;
    void ShowMainWindow() override { Calls.push_back("main"); }
    void ShowFastScoreSheet() override { Calls.push_back("fast sheet"); }
    void ShowFaultlessScoreSheet() override { Calls.push_back("faultless sheet"); }
    void OpenColourWindow() override { Calls.push_back("colours"); }
    void QuitProgram() override { Calls.push_back("quit"); }
};

// A game window over a word file of the temporary folder.
class GameFixture : public ::testing::Test {
protected:
    void UseWords(const std::vector<std::string>& words) { ASSERT_TRUE(WriteWords(words)); }

    void StartGame(bool fast, std::vector<int> draws = {}) {
        values.GameKind = fast ? GameMode::Fast : GameMode::Faultless;
        values.WordsToFind = fast ? 10 : -1;
        for (int draw : draws) {
            platform.RandomAnswers.push_back(draw);
        }
        ASSERT_TRUE(window.Show());
    }

    // Types a word key by key, as the boxes forward it.
    void Type(const std::string& word) { TypeIntoRules(window, state, word); }

    std::string Row(int row) const {
        std::string letters;
        for (const CellState& cell : state.Cells[row - 1]) {
            letters += cell.Caption.empty() ? "." : cell.Caption;
        }
        return letters;
    }

    // For each cell of a row: W, P or A by its mark, G for a letter of the
    // revealed word, "." for a cell not marked.
    std::string Marks(int row) const {
        std::string marks;
        for (const CellState& cell : state.Cells[row - 1]) {
            marks += MarkLetter(cell);
        }
        return marks;
    }

    TempFolder folder;
    FakePlatform platform;
    FakeHost host;
    GameTableState state;
    GameValues values;
    SettingsState settings;
    GameTable window{state, values, settings, platform, host};
};
