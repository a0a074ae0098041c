// The settings-and-records file: read at start-up, written after a record.

#include <benchmark/benchmark.h>

#include "settings/SettingsFile.h"
#include "support/BenchFiles.h"
#include "support/QuietPlatform.h"
#include "support/TempFolder.h"

namespace {

void LoadSettings(benchmark::State& state) {
    TempFolder folder("quintelle-bench-");
    if (!WriteSettingsFile(Sounds::Off)) {
        state.SkipWithError("the settings file could not be written");
        return;
    }
    QuietPlatform platform;
    for (auto _ : state) {
        // A new object for each pass, so that no load starts from values that an earlier one left.
        SettingsState settings;
        benchmark::DoNotOptimize(::LoadSettings(settings, platform));
    }
    if (platform.Messages != 0) {
        state.SkipWithError("the settings file could not be read");
    }
}
BENCHMARK(LoadSettings)->Unit(benchmark::kMicrosecond);

// Includes flushing the new file to the disk before it replaces the old one.
void SaveSettings(benchmark::State& state) {
    TempFolder folder("quintelle-bench-");
    if (!WriteSettingsFile(Sounds::Off)) {
        state.SkipWithError("the settings file could not be written");
        return;
    }
    QuietPlatform platform;
    // Loaded once before the loop, so that the passes time the saving alone.
    SettingsState settings;
    ::LoadSettings(settings, platform);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            ::SaveSettings(settings, RGB(0, 128, 128), RGB(255, 255, 255), RGB(0, 0, 0), platform));
    }
    // The count takes in the load before the loop as well, so a message from either call fails the
    // run.
    if (platform.Messages != 0) {
        state.SkipWithError("the settings file could not be written");
    }
}
// Wall-clock time is used because a thread waiting for the disk spends hardly any processor time.
BENCHMARK(SaveSettings)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
