// The word-list editor on a full file, through the real main window.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QEvent>
#include <QListWidget>
#include <QPushButton>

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

bool ListShown(Form3& main, int paintsBefore, const PaintCounter& paints) {
    return main.List1()->isVisible() && main.List1()->count() == MaxRecords &&
           paints.Paints > paintsBefore;
}

// "&Modifier / Ajouter" until the list is on screen, painted.
void OpenWordEditor(benchmark::State& state) {
    BenchWindows bench(Sounds::Off);
    if (!bench.Ready) {
        state.SkipWithError("the main window did not come on screen");
        return;
    }
    Form3& main = bench.Windows->MainWindow();
    PaintCounter paints;
    main.List1()->viewport()->installEventFilter(&paints);
    for (auto _ : state) {
        const int paintsBefore = paints.Paints;
        main.Mnu_ajout()->trigger();
        ProcessPendingEvents();
        state.PauseTiming();
        if (!ListShown(main, paintsBefore, paints)) {
            state.SkipWithError("the list was not shown whole");
            break;
        }
        main.Command(6)->click();  // "Annuler"
        ProcessPendingEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenWordEditor)->Unit(benchmark::kMillisecond)->UseRealTime();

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
