// The marks with the sounds on, through the sound server named by the
// environment (a private one with a recording null sink when measuring).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "support/BenchWindows.h"

namespace {

const char* const SoundFiles[] = {"rouge.son", "jaune.son", "rien.son"};

double SecondsToPlay(BenchWindows& bench, const std::string& fileName) {
    const auto start = std::chrono::steady_clock::now();
    bench.Windows->PlatformServices().PlaySoundSync(fileName);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One mark's sound played synchronously: the time past the sound's length.
void PlayMarkSound(benchmark::State& state) {
    BenchWindows bench(Sounds::On);
    if (!bench.Ready) {
        state.SkipWithError("the main window did not come on screen");
        return;
    }
    const std::string fileName = SoundFiles[state.range(0)];
    const double length = SoundSeconds(fileName);
    state.SetLabel(fileName);
    // The first sound of the run, counted apart: a sink that was idle may
    // take longer to start.
    const double first = SecondsToPlay(bench, fileName);
    double worstOver = 0;
    double totalOver = 0;
    for (auto _ : state) {
        const double seconds = SecondsToPlay(bench, fileName);
        state.SetIterationTime(seconds);
        if (seconds < length / 2) {
            state.SkipWithError("no sound server played the sound");
            break;
        }
        totalOver += seconds - length;
        worstOver = std::max(worstOver, seconds - length);
    }
    state.counters["sound_ms"] = length * 1000;
    state.counters["first_over_ms"] = (first - length) * 1000;
    state.counters["over_ms"] =
        benchmark::Counter(totalOver * 1000, benchmark::Counter::kAvgIterations);
    state.counters["worst_over_ms"] = worstOver * 1000;
}
BENCHMARK(PlayMarkSound)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(1);

// A whole row marked in the game window with the sounds on: the time past the
// five sounds' lengths, per mark.
void MarkRowSoundsOn(benchmark::State& state) {
    BenchWindows bench(Sounds::On);
    if (!bench.Ready || !bench.StartGame()) {
        state.SkipWithError("the game window did not come on screen");
        return;
    }
    double worstOver = 0;
    double totalOver = 0;
    for (auto _ : state) {
        const GameTableState& game = bench.Windows->State().Game();
        if (game.CurrentRow >= 5) {
            bench.LeaveGame();
            if (!bench.StartGame()) {
                state.SkipWithError("no game started");
                break;
            }
        }
        const std::string secret = bench.Windows->State().Values().SecretWord;
        const std::string guess = WrongGuess(secret);
        std::vector<std::string> sounds = MarkSounds(secret, guess);
        double length = 0;
        for (const std::string& sound : sounds) {
            length += SoundSeconds(sound);
        }
        for (int i = 0; i < 4; ++i) {
            bench.TypeLetter(guess[static_cast<std::size_t>(i)]);
        }
        const auto start = std::chrono::steady_clock::now();
        bench.TypeLetter(guess[4]);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        if (seconds < length / 2) {
            state.SkipWithError("no sound server played the sounds");
            break;
        }
        const double overPerMark = (seconds - length) / static_cast<double>(sounds.size());
        totalOver += overPerMark;
        worstOver = std::max(worstOver, overPerMark);
    }
    state.counters["over_ms_per_mark"] =
        benchmark::Counter(totalOver * 1000, benchmark::Counter::kAvgIterations);
    state.counters["worst_over_ms_per_mark"] = worstOver * 1000;
}
BENCHMARK(MarkRowSoundsOn)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(12)
    ->Repetitions(1);

}  // namespace
