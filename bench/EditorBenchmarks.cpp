// The word-list editor on a full file, through the real main window.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QEvent>
#include <QListView>
#include <QPushButton>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "support/BenchWindows.h"
#include "support/QuietPlatform.h"
#include "windows/Form3.h"
#include "wordlist/WordFile.h"

namespace {

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++Paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

bool ListShown(Form3& main, int words, int paintsBefore, const PaintCounter& paints) {
    return main.List1()->isVisible() && main.List1()->model()->rowCount() == words &&
           paints.Paints > paintsBefore;
}

constexpr double MiB = 1024.0 * 1024.0;

// The bytes the program has taken from the heap and not given back.
double HeapInUseMiB() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / MiB;
}

// The program's resident memory now.
double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    double resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / MiB;
}

// "&Modifier / Ajouter" on a file of `range(0)` words until the list is on
// screen, painted; then what the open editor holds: the heap it takes
// (`heap_MiB`) and the resident memory it adds (`resident_MiB`), the heap's
// free memory handed back to the system before each opening.
void OpenWordEditor(benchmark::State& state) {
    BenchWindows bench(Sounds::Off);
    const int words = static_cast<int>(state.range(0));
    QuietPlatform quiet;
    if (!bench.Ready || !WriteWordList(BenchWords(words), quiet)) {
        state.SkipWithError("the main window did not come on screen with its words");
        return;
    }
    Form3& main = bench.Windows->MainWindow();
    PaintCounter paints;
    main.List1()->viewport()->installEventFilter(&paints);
    double heap = 0;
    double resident = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        const double heapBefore = HeapInUseMiB();
        const double residentBefore = ResidentMiB();
        const int paintsBefore = paints.Paints;
        state.ResumeTiming();
        main.Mnu_ajout()->trigger();
        ProcessPendingEvents();
        state.PauseTiming();
        if (!ListShown(main, words, paintsBefore, paints)) {
            state.SkipWithError("the list was not shown whole");
            break;
        }
        heap = std::max(heap, HeapInUseMiB() - heapBefore);
        resident = std::max(resident, ResidentMiB() - residentBefore);
        main.Command(6)->click();  // "Annuler"
        ProcessPendingEvents();
        state.ResumeTiming();
    }
    state.counters["heap_MiB"] = heap;
    state.counters["resident_MiB"] = resident;
}
BENCHMARK(OpenWordEditor)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(MaxRecords)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// "Sauver..." on the full list, until the main view is back on screen.
void SaveWordEditor(benchmark::State& state) {
    BenchWindows bench(Sounds::Off);
    if (!bench.Ready) {
        state.SkipWithError("the main window did not come on screen");
        return;
    }
    Form3& main = bench.Windows->MainWindow();
    QuietPlatform quiet;
    for (auto _ : state) {
        state.PauseTiming();
        main.Mnu_ajout()->trigger();
        ProcessPendingEvents();
        state.ResumeTiming();
        main.Command(3)->click();  // "Sauver..."
        ProcessPendingEvents();
        state.PauseTiming();
        if (main.List1()->isVisible() || CountWords(quiet) != MaxRecords) {
            state.SkipWithError("the list was not saved whole");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(SaveWordEditor)->Unit(benchmark::kMillisecond)->UseRealTime();

// ReadWordList with the real platform, its repaint passes running the main
// window's events: to compare with ReadWordList on a silent platform.
void ReadWordListInMainWindow(benchmark::State& state) {
    BenchWindows bench(Sounds::Off);
    if (!bench.Ready) {
        state.SkipWithError("the main window did not come on screen");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadWordList(bench.Windows->PlatformServices()));
    }
}
BENCHMARK(ReadWordListInMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
