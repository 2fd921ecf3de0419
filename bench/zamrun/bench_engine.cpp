// zam-run's engine, its steps timed apart from the building of its tape:
//  - on the window's tape against a minimal hand-written loop with the same
//    tape rules (a window of 10001 cells sliding one cell a move, the end
//    cell repeated inward), and the building of a fresh tape on its own;
//  - on the tape without ends against a minimal loop over a plain wide
//    array, and against the window's tape on the same run (a binary counter,
//    and the five-state busy beaver up to before it first loses a cell);
//  - a whole run, set-up included, against the window's run loop
//    (runMachine) with a host that does nothing;
//  - the five-state busy beaver to its end on the tape without ends;
//  - the heap the tape without ends holds against the cells visited.

#include "common/ratio_report.h"
#include "machine/engine.h"
#include "machine/program_source.h"
#include "machine/run.h"
#include "support/idle_host.h"
#include "support/programs.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zam;
using testing_support::IdleHost;

constexpr std::string_view kCounter = testing_support::kBinaryCounter;
constexpr std::string_view kBeaver5 = "001 0 002 1 R\n001 1 003 1 L\n002 0 003 1 R\n"
                                      "002 1 002 1 R\n003 0 004 1 R\n003 1 005 0 L\n"
                                      "004 0 001 1 L\n004 1 004 1 L\n005 0 000 1 R\n"
                                      "005 1 001 0 L\n";
// The counter's steps a timed run makes; the busy beaver's before its first
// lost cell on the window's tape (step 6,526,981), and to its end.
constexpr std::uint64_t kCounterSteps = 1 << 20;
constexpr std::uint64_t kBeaverSteps = 6'000'000;
constexpr std::uint64_t kBeaverEnd = 47'176'870;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Times run() alone: the tape is built before the clock starts.
void timeSteps(benchmark::State &state, std::string_view source, std::string_view blank,
               std::string_view input, TapeCells cells, std::uint64_t steps)
{
    auto m = machineWithProgram(source);
    const CompiledProgram program(m->Transitions, "001", "000");
    for (auto _ : state) {
        EngineRun run(program, blank, input, 0, cells);
        const Clock::time_point start = Clock::now();
        const std::uint64_t made = run.run(steps);
        state.SetIterationTime(secondsSince(start));
        if (made != steps && !run.atFinal()) {
            state.SkipWithError("the run stopped early");
            return;
        }
        benchmark::DoNotOptimize(run.cells().data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * steps));
}

void EngineSteps_Window_Counter(benchmark::State &state)
{
    timeSteps(state, kCounter, "-", "0", TapeCells::Window, kCounterSteps);
}
void EngineSteps_Unbounded_Counter(benchmark::State &state)
{
    timeSteps(state, kCounter, "-", "0", TapeCells::Unbounded, kCounterSteps);
}
void EngineSteps_Window_Beaver5(benchmark::State &state)
{
    timeSteps(state, kBeaver5, "0", "", TapeCells::Window, kBeaverSteps);
}
void EngineSteps_Unbounded_Beaver5(benchmark::State &state)
{
    timeSteps(state, kBeaver5, "0", "", TapeCells::Unbounded, kBeaverSteps);
}
void EngineSteps_Unbounded_Beaver5ToTheEnd(benchmark::State &state)
{
    timeSteps(state, kBeaver5, "0", "", TapeCells::Unbounded, kBeaverEnd);
}

// Building a fresh window's tape, as every run does before its first step.
void EngineSetUp_Window(benchmark::State &state)
{
    auto m = machineWithProgram(kCounter);
    const CompiledProgram program(m->Transitions, "001", "000");
    for (auto _ : state) {
        EngineRun run(program, "-", "0");
        benchmark::DoNotOptimize(run.cells().data());
    }
}

// The counter's table for the hand-written loops: index, write, move, next.
struct HandAction {
    std::uint8_t next, write;
    std::int8_t move;
};
using HandTable = std::array<std::array<HandAction, 256>, 4>;

HandTable counterTable()
{
    HandTable table{};
    auto set = [&](int s, char c, int next, char write, int move) {
        table[s][static_cast<unsigned char>(c)] = {static_cast<std::uint8_t>(next),
                                                   static_cast<std::uint8_t>(write),
                                                   static_cast<std::int8_t>(move)};
    };
    set(1, '0', 1, '0', 1), set(1, '1', 1, '1', 1), set(1, '-', 2, '-', -1);
    set(2, '1', 2, '0', -1), set(2, '0', 3, '1', 1), set(2, '-', 3, '1', 1);
    set(3, '0', 3, '0', 1), set(3, '1', 3, '1', 1), set(3, '-', 2, '-', -1);
    return table;
}

// The window's tape rules by hand: the 10001 cells slide one place a move in
// a buffer wide enough for every step, and the end cell a roll repeats is
// copied inward.
void HandLoop_Window_Counter(benchmark::State &state)
{
    const HandTable table = counterTable();
    constexpr std::ptrdiff_t kCells = 10001, kHead = 5000;
    std::vector<unsigned char> tape(2 * kCounterSteps + kCells + 1);
    for (auto _ : state) {
        std::fill(tape.begin(), tape.end(), '-');
        std::ptrdiff_t head = static_cast<std::ptrdiff_t>(kCounterSteps) + kHead - 1;
        tape[static_cast<std::size_t>(head)] = '0';
        unsigned char *b = tape.data();
        unsigned s = 1;
        const Clock::time_point start = Clock::now();
        for (std::uint64_t i = 0; i < kCounterSteps; ++i) {
            const HandAction a = table[s][b[head]];
            b[head] = a.write;
            head += a.move;
            const std::ptrdiff_t end = head + (a.move < 0 ? 1 - kHead : kCells - kHead);
            b[end] = b[end - a.move];
            s = a.next;
        }
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(s);
        state.SetIterationTime(secondsSince(start));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCounterSteps));
}

// The least a table machine does without ends: index, write, move, next
// state, on an array wide enough that no end is ever reached.
void HandLoop_Unbounded_Counter(benchmark::State &state)
{
    const HandTable table = counterTable();
    std::vector<unsigned char> tape(2 * kCounterSteps + 1);
    for (auto _ : state) {
        std::fill(tape.begin(), tape.end(), '-');
        std::size_t head = kCounterSteps;
        tape[head] = '0';
        unsigned char *b = tape.data();
        unsigned s = 1;
        const Clock::time_point start = Clock::now();
        for (std::uint64_t i = 0; i < kCounterSteps; ++i) {
            const HandAction a = table[s][b[head]];
            b[head] = a.write;
            head += static_cast<std::size_t>(static_cast<std::ptrdiff_t>(a.move));
            s = a.next;
        }
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(s);
        state.SetIterationTime(secondsSince(start));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCounterSteps));
}

// Whole runs of the window's 32767 steps, each building its tape first.
void WholeRun_Engine_Counter(benchmark::State &state)
{
    auto m = machineWithProgram(kCounter);
    const CompiledProgram program(m->Transitions, "001", "000");
    for (auto _ : state) {
        EngineRun run(program, "-", "0");
        benchmark::DoNotOptimize(run.run(kMaxSteps));
    }
    state.SetItemsProcessed(state.iterations() * kMaxSteps);
}

void WholeRun_StartIdleHost_Counter(benchmark::State &state)
{
    auto m = machineWithProgram(kCounter);
    IdleHost host;
    for (auto _ : state) {
        m->TapeInput = "0";
        loadTape(*m, "-", "000");
        m->Running = true;
        benchmark::DoNotOptimize(runMachine(*m, "001", "000", host));
    }
    state.SetItemsProcessed(state.iterations() * kMaxSteps);
}

// Repetitions interleaved at random with those of the other benchmarks, so
// that a change of the machine's load meets both sides of a ratio alike.
void manualTime(benchmark::internal::Benchmark *b)
{
    b->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(6)->ReportAggregatesOnly(true);
}

BENCHMARK(EngineSteps_Window_Counter)->Apply(manualTime);
BENCHMARK(HandLoop_Window_Counter)->Apply(manualTime);
BENCHMARK(EngineSteps_Unbounded_Counter)->Apply(manualTime);
BENCHMARK(HandLoop_Unbounded_Counter)->Apply(manualTime);
BENCHMARK(EngineSteps_Window_Beaver5)->Apply(manualTime);
BENCHMARK(EngineSteps_Unbounded_Beaver5)->Apply(manualTime);
BENCHMARK(EngineSteps_Unbounded_Beaver5ToTheEnd)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(EngineSetUp_Window)->Unit(benchmark::kMicrosecond);
BENCHMARK(WholeRun_Engine_Counter)->Unit(benchmark::kMicrosecond);
BENCHMARK(WholeRun_StartIdleHost_Counter)->Unit(benchmark::kMicrosecond);

// The heap a run on the tape without ends holds once it has walked `steps`
// cells to the right, against the cells it visited.
struct TapeMemory {
    double bytes;
    std::int64_t cells;
};

std::size_t heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

TapeMemory memoryOfAWalk(std::uint64_t steps)
{
    auto m = machineWithProgram("001 - 001 x R\n");
    const CompiledProgram program(m->Transitions, "001", "000");
    const std::size_t before = heapInUse();
    EngineRun run(program, "-", "", 0, TapeCells::Unbounded);
    run.run(steps);
    const EngineRun::Visited v = run.visited();
    return {static_cast<double>(heapInUse() - before), v.right - v.left + 1};
}

// The tape without ends grows by doubling: at most four bytes a cell
// visited, and the same few bytes a cell for a short walk as for a long one.
bool printTapeMemory()
{
    constexpr double kMostBytesACell = 4;
    bool within = true;
    std::printf("\n%-58s %10s %8s\n", "tape without ends, heap per cell visited", "bytes", "limit");
    for (std::uint64_t steps :
         {std::uint64_t{1} << 16, std::uint64_t{1} << 20, std::uint64_t{1} << 24}) {
        const TapeMemory t = memoryOfAWalk(steps);
        const double perCell = t.bytes / static_cast<double>(t.cells);
        const bool ok = perCell <= kMostBytesACell;
        within = within && ok;
        std::printf("%-58s %10s %8s %s\n",
                    ("walk of " + std::to_string(t.cells) + " cells, " +
                     zam::bench::fixed(t.bytes / 1024, 0) + " KiB")
                        .c_str(),
                    zam::bench::fixed(perCell, 2).c_str(),
                    zam::bench::fixed(kMostBytesACell, 1).c_str(), ok ? "ok" : "OVER");
    }
    return within;
}

} // namespace

int main(int argc, char **argv)
{
    // The steps within 1.5 times their hand-written loops; the tape without
    // ends at least 0.9 times the window's speed on the same run (its time
    // at most 1/0.9); a whole run at most a fifth of runMachine's.
    std::vector<char *> arguments(argv, argv + argc);
    char interleaved[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleaved);
    const int ratios = zam::bench::runWithRatios(
        static_cast<int>(arguments.size()), arguments.data(),
        {{"EngineSteps_Window_Counter", "HandLoop_Window_Counter", 1.5},
         {"EngineSteps_Unbounded_Counter", "HandLoop_Unbounded_Counter", 1.5},
         {"EngineSteps_Unbounded_Counter", "EngineSteps_Window_Counter", 1 / 0.9},
         {"EngineSteps_Unbounded_Beaver5", "EngineSteps_Window_Beaver5", 1 / 0.9},
         {"WholeRun_Engine_Counter", "WholeRun_StartIdleHost_Counter", 0.2}});
    return printTapeMemory() && ratios == 0 ? 0 : 1;
}
