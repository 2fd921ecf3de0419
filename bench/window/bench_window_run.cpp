// A full run in the shown window at no delay: 32767 transitions that move the
// tape at every step, the cells following every step and the screen brought
// up to date once a display frame. Also the start-up to a shown window.

#include "window/program_editor.h"
#include "window/tape_view.h"
#include "window/zam.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

constexpr double kRunLimitSeconds = 1.0;
// Writes a 1 and moves right on every blank and every 1: the run ends at the
// step limit.
const char *const kProgram = "001 - 001 1 R\r\n001 1 001 1 R";

template <class T> T *control(zam::Zam &window, const char *name)
{
    return window.findChild<T *>(QLatin1String(name));
}

std::unique_ptr<zam::Zam> shownWindow()
{
    auto window = std::make_unique<zam::Zam>();
    window->show();
    QCoreApplication::processEvents();
    return window;
}

// True when the cells show the 41 positions around the head.
bool cellsShowTheTape(zam::Zam &window)
{
    const zam::Machine &m = window.record();
    auto *cells = window.findChild<zam::TapeView *>();
    for (int i = 0; i < zam::TapeView::kCells; ++i) {
        const auto shown = cells->shownText(i).toStdString();
        if (shown != m.Tape.charAt(static_cast<std::size_t>(m.HeadPos - 20 + i)))
            return false;
    }
    return true;
}

double slowestRun = 0;

void BM_FullRunInTheWindow(benchmark::State &state)
{
    auto window = shownWindow();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        state.SkipWithError("the window was not shown");
        return;
    }
    control<zam::ProgramEditor>(*window, "Text1")->setText(kProgram);
    control<QPushButton>(*window, "Command1")->click();
    auto *loadType = control<QPushButton>(*window, "Command5");
    auto *startStop = control<QPushButton>(*window, "Command2");
    for (auto _ : state) {
        state.PauseTiming();
        loadType->click();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        QElapsedTimer wall;
        wall.start();
        startStop->click();
        slowestRun = std::max(slowestRun, wall.nsecsElapsed() / 1e9);
        state.PauseTiming();
        if (window->record().StepCount != zam::kMaxSteps || !cellsShowTheTape(*window)) {
            state.SkipWithError("the run did not make every step or show its tape");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["transitions/s"] = benchmark::Counter(
        static_cast<double>(zam::kMaxSteps) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullRunInTheWindow)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_StartUpToAShownWindow(benchmark::State &state)
{
    for (auto _ : state) {
        auto window = shownWindow();
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToAShownWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);

    // The first window pays for what a program start pays for: fonts, style,
    // the platform's first show.
    QElapsedTimer cold;
    cold.start();
    shownWindow().reset();
    const double coldMs = cold.nsecsElapsed() / 1e6;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nstart-up to a shown window, first in the process: %.1f ms\n", coldMs);
    if (slowestRun == 0)
        return 0;
    const bool within = slowestRun <= kRunLimitSeconds;
    std::printf("slowest full run of %d transitions: %.3f s (limit %.1f s) %s\n", zam::kMaxSteps,
                slowestRun, kRunLimitSeconds, within ? "ok" : "OVER");
    return within ? 0 : 1;
}
