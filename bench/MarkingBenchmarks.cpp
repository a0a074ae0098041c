// The marking of one proposal by the game's rules alone, sounds off.

#include <benchmark/benchmark.h>

#include "game/GameTableState.h"
#include "game/ProposalMarking.h"
#include "settings/SettingsState.h"
#include "support/QuietPlatform.h"

namespace {

void MarkProposal(benchmark::State& state) {
    SettingsState settings;
    settings.SoundOff = -1;
    QuietPlatform platform;
    GameTableState window;
    // One mark of each kind: R and B present, X absent, R and E well placed.
    const std::array<std::string, 5> guess = {"R", "B", "X", "R", "E"};
    for (auto _ : state) {
        window.CurrentRow = 1;
        window.KnownLetters = "*****";
        window.Text1 = guess;
        ProposalMarking(window, settings, platform).MarkProposal("ARBRE");
        benchmark::DoNotOptimize(window.Cells);
    }
}
BENCHMARK(MarkProposal)->Unit(benchmark::kNanosecond);

}  // namespace
