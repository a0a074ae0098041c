// The game window: a row marked with the sounds off, and the two-second pause.

#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cmath>

#include "support/BenchWindows.h"

namespace {

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Types the first four letters of a wrong proposal, starting a new game when
// the next row would be the last; false when no game could start.
bool PrepareRow(BenchWindows& bench, std::string& guess) {
    const GameTableState& game = bench.Windows->State().Game();
    if (!game.Visible || game.CurrentRow >= 5) {
        if (game.Visible) {
            bench.LeaveGame();
        }
        if (!bench.StartGame()) {
            return false;
        }
    }
    guess = WrongGuess(bench.Windows->State().Values().SecretWord);
    for (int i = 0; i < 4; ++i) {
        bench.TypeLetter(guess[static_cast<std::size_t>(i)]);
    }
    return true;
}

// The fifth letter typed until the marked row is repainted, sounds off.
void MarkRowSoundsOff(benchmark::State& state) {
    BenchWindows bench(Sounds::Off);
    if (!bench.Ready) {
        state.SkipWithError("the main window did not come on screen");
        return;
    }
    std::string guess;
    for (auto _ : state) {
        state.PauseTiming();
        if (!PrepareRow(bench, guess)) {
            state.SkipWithError("no game started");
            break;
        }
        const int row = bench.Windows->State().Game().CurrentRow;
        state.ResumeTiming();
        bench.TypeLetter(guess[4]);
        state.PauseTiming();
        if (bench.Windows->State().Game().CurrentRow != row + 1) {
            state.SkipWithError("the row was not marked");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(MarkRowSoundsOff)->Unit(benchmark::kMillisecond)->UseRealTime();

// The pause after a word, the game window open: its length and the processor
// time that the whole program uses meanwhile.
void Pause(benchmark::State& state) {
    BenchWindows bench(Sounds::Off);
    if (!bench.Ready || !bench.StartGame()) {
        state.SkipWithError("the game window did not come on screen");
        return;
    }
    double cpu = 0;
    double worstError = 0;
    double wall = 0;
    for (auto _ : state) {
        const double cpuBefore = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        bench.Windows->PlatformServices().Pause(2.0);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += ProcessCpuSeconds() - cpuBefore;
        wall += seconds;
        worstError = std::max(worstError, std::abs(seconds - 2.0));
        state.SetIterationTime(seconds);
    }
    state.counters["worst_error_ms"] = worstError * 1000;
    state.counters["cpu_percent"] = wall > 0 ? 100 * cpu / wall : 0;
}
BENCHMARK(Pause)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10)->Repetitions(1);

}  // namespace
