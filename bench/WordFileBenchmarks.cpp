// The word-list file at its full size: 32,767 records.

#include <benchmark/benchmark.h>

#include "support/BenchFiles.h"
#include "support/QuietPlatform.h"
#include "support/TempFolder.h"
#include "wordlist/WordFile.h"

namespace {

void CountWords(benchmark::State& state) {
    TempFolder folder("quintelle-bench-");
    if (!WriteFullWordFile()) {
        state.SkipWithError("the word file could not be written");
        return;
    }
    QuietPlatform platform;
    for (auto _ : state) {
        // The leading :: names the global function being measured, not this benchmark of the same
        // name.
        benchmark::DoNotOptimize(::CountWords(platform));
    }
}
BENCHMARK(CountWords)->Unit(benchmark::kMicrosecond);

void ReadWordList(benchmark::State& state) {
    TempFolder folder("quintelle-bench-");
    if (!WriteFullWordFile()) {
        state.SkipWithError("the word file could not be written");
        return;
    }
    QuietPlatform platform;
    std::size_t words = 0;
    for (auto _ : state) {
        words = ::ReadWordList(platform).size();
        benchmark::DoNotOptimize(words);
    }
    state.counters["words"] = static_cast<double>(words);
    // The platform outlives the loop, so its count is a total, which kAvgIterations divides by the
    // number of iterations: 30 passes over 10 iterations are reported as 3.
    state.counters["repaint_passes"] =
        benchmark::Counter(platform.RepaintPasses, benchmark::Counter::kAvgIterations);
}
BENCHMARK(ReadWordList)->Unit(benchmark::kMillisecond);

// Includes flushing the new file to the disk before it replaces the old one.
void WriteWordList(benchmark::State& state) {
    TempFolder folder("quintelle-bench-");
    // Built before the loop, so that making the words is not timed with writing them.
    const std::vector<std::string> words = BenchWords(MaxRecords);
    QuietPlatform platform;
    for (auto _ : state) {
        benchmark::DoNotOptimize(::WriteWordList(words, platform));
    }
    if (platform.Messages != 0) {
        state.SkipWithError("the word file could not be written");
    }
}
BENCHMARK(WriteWordList)->Unit(benchmark::kMillisecond)->UseRealTime();

void DrawSecretWord(benchmark::State& state) {
    TempFolder folder("quintelle-bench-");
    if (!WriteFullWordFile()) {
        state.SkipWithError("the word file could not be written");
        return;
    }
    QuietPlatform platform;
    // Declared outside the loop so that the last draw can be checked once the timing is over.
    std::optional<DrawnWord> drawn;
    for (auto _ : state) {
        drawn = ::DrawSecretWord(platform);
        benchmark::DoNotOptimize(drawn);
    }
    // Looks at the last draw alone; an empty result and a word that is not five characters long
    // both fail the run.
    if (!drawn || drawn->Word.size() != 5) {
        state.SkipWithError("no word was drawn");
    }
}
BENCHMARK(DrawSecretWord)->Unit(benchmark::kMicrosecond);

// A draw that picks a blank record falls back on reading the whole file.
void DrawSecretWordOnBlankRecord(benchmark::State& state) {
    TempFolder folder("quintelle-bench-");
    // Every record blank but the last, which is scrambled with its own number.
    const std::string word = BenchWords(1).front();
    // The record number goes into the encoding, so it has to match the place the record gets in
    // the file, here the last.
    std::optional<WordRecord> last = EncodeWord(word, MaxRecords);
    if (!last) {
        state.SkipWithError("the last word could not be encoded");
        return;
    }
    // Records take five bytes each: with 32,767 of them, the 32,766 blank ones fill 163,830 bytes
    // and the encoded word comes straight after.
    std::string file(static_cast<std::size_t>(MaxRecords - 1) * 5, ' ');
    file.append(last->begin(), last->end());
    TempFolder::Write(WordFileName, file);
    QuietPlatform platform;
    std::optional<DrawnWord> drawn;
    for (auto _ : state) {
        drawn = ::DrawSecretWord(platform);
        benchmark::DoNotOptimize(drawn);
    }
    // With a single word in the file a successful draw can give no other, so the word itself is
    // compared.
    if (!drawn || drawn->Word != word) {
        state.SkipWithError("the only word was not drawn");
    }
}
BENCHMARK(DrawSecretWordOnBlankRecord)->Unit(benchmark::kMillisecond);

}  // namespace
