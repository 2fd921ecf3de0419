// zam-run's run on blocks (AcceleratedRun) against the engine on the same
// runs, all on the tape without ends, the tape built before the clock
// starts:
//  - the five-state busy beaver to its end;
//  - a machine whose runs grow, a cell at each end every pass, for 10^10
//    steps (and 10^12 on blocks alone: the engine would take minutes);
//  - the shipped unary universal machine doubling 768 ones;
//  - the binary counter, whose runs are short.

#include "common/ratio_report.h"
#include "machine/accelerated_run.h"
#include "machine/engine.h"
#include "machine/program_source.h"
#include "support/programs.h"
#include "zamrun/universal/universal_run.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>

namespace {

using namespace zam;

constexpr std::string_view kBeaver5 = "001 0 002 1 R\n001 1 003 1 L\n002 0 003 1 R\n"
                                      "002 1 002 1 R\n003 0 004 1 R\n003 1 005 0 L\n"
                                      "004 0 001 1 L\n004 1 004 1 L\n005 0 000 1 R\n"
                                      "005 1 001 0 L\n";
// Right over its ones, a one more at the blank, left over them, a one more.
constexpr std::string_view kGrower = "001 1 001 1 R\n001 - 002 1 L\n002 1 002 1 L\n"
                                     "002 - 001 1 R\n";
constexpr std::uint64_t kEndless = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t kCounterSteps = 100'000'000;

using Clock = std::chrono::steady_clock;

Text fileBytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return Text(std::istreambuf_iterator<char>(in), {});
}

struct Workload {
    std::unique_ptr<Machine> machine;
    std::unique_ptr<CompiledProgram> program;
    Text blank;
    Text input;
};

Workload workload(std::string_view source, std::string_view qinit, std::string_view qend,
                  std::string_view blank, std::string_view input)
{
    Workload w{machineWithProgram(source), nullptr, Text(blank), Text(input)};
    w.program = std::make_unique<CompiledProgram>(w.machine->Transitions, qinit, qend);
    return w;
}

const Workload &beaver()
{
    static const Workload w = workload(kBeaver5, "001", "000", "0", "");
    return w;
}
const Workload &grower()
{
    static const Workload w = workload(kGrower, "001", "000", "-", "");
    return w;
}
const Workload &counter()
{
    static const Workload w = workload(testing_support::kBinaryCounter, "001", "000", "-", "0");
    return w;
}
const Workload &universalDoubling()
{
    static const std::filesystem::path examples = ZAM_EXAMPLES;
    static const Workload w =
        workload(fileBytes(examples / "universale_unaria.zam"), "000", "028", "-",
                 cli::encodingOf(fileBytes(examples / "raddoppio_unario.zam"),
                                 cli::UniversalEncoding::Unary) +
                     Text(768, '1'));
    return w;
}

// Times run() alone; both kinds of run must end alike.
template <typename Run>
void timeRun(benchmark::State &state, const Workload &w, std::uint64_t limit)
{
    std::uint64_t made = 0;
    for (auto _ : state) {
        Run run(*w.program, w.blank, w.input, 0, TapeCells::Unbounded);
        const Clock::time_point start = Clock::now();
        made = run.run(limit);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        benchmark::DoNotOptimize(run.cells().data());
    }
    state.counters["steps"] = static_cast<double>(made);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * made));
}

void Engine_Beaver5ToItsEnd(benchmark::State &state)
{
    timeRun<EngineRun>(state, beaver(), kEndless);
}
void Blocks_Beaver5ToItsEnd(benchmark::State &state)
{
    timeRun<AcceleratedRun>(state, beaver(), kEndless);
}
void Engine_Grower1e10(benchmark::State &state)
{
    timeRun<EngineRun>(state, grower(), 10'000'000'000);
}
void Blocks_Grower1e10(benchmark::State &state)
{
    timeRun<AcceleratedRun>(state, grower(), 10'000'000'000);
}
void Blocks_Grower1e12(benchmark::State &state)
{
    timeRun<AcceleratedRun>(state, grower(), 1'000'000'000'000);
}
void Engine_UniversalDoubling768(benchmark::State &state)
{
    timeRun<EngineRun>(state, universalDoubling(), kEndless);
}
void Blocks_UniversalDoubling768(benchmark::State &state)
{
    timeRun<AcceleratedRun>(state, universalDoubling(), kEndless);
}
void Engine_Counter(benchmark::State &state)
{
    timeRun<EngineRun>(state, counter(), kCounterSteps);
}
void Blocks_Counter(benchmark::State &state)
{
    timeRun<AcceleratedRun>(state, counter(), kCounterSteps);
}

void timed(benchmark::internal::Benchmark *b)
{
    b->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(Engine_Beaver5ToItsEnd)->Apply(timed)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Blocks_Beaver5ToItsEnd)->Apply(timed)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Engine_Grower1e10)->Apply(timed)->Iterations(1);
BENCHMARK(Blocks_Grower1e10)->Apply(timed)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Blocks_Grower1e12)->Apply(timed)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Engine_UniversalDoubling768)->Apply(timed)->Iterations(2);
BENCHMARK(Blocks_UniversalDoubling768)->Apply(timed)->Iterations(2);
BENCHMARK(Engine_Counter)->Apply(timed)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(Blocks_Counter)->Apply(timed)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    // Blocks at least as fast as the engine on every run, and far faster
    // where the runs are long.
    return zam::bench::runWithRatios(
        argc, argv,
        {{"Blocks_Beaver5ToItsEnd", "Engine_Beaver5ToItsEnd", 1 / 10.0},
         {"Blocks_Grower1e10", "Engine_Grower1e10", 1 / 100.0},
         {"Blocks_UniversalDoubling768", "Engine_UniversalDoubling768", 1 / 2.0},
         {"Blocks_Counter", "Engine_Counter", 1.0}});
}
