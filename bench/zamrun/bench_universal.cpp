// The unary universal machine beside the program it simulates, both on zam-run's
// engine: the adder on 11+1 and the doubler on 111, each run directly and from its
// encoding, each on a fresh tape as zam-run universal runs them. The universal
// machine makes about 100 times the adder's transitions and 310 times the
// doubler's; most of them scan the encoding, which the engine takes a run at
// a time, and a fresh tape costs a few microseconds either way, so the time
// ratios stay far below the transition ratios.

#include "common/ratio_report.h"
#include "machine/engine.h"
#include "machine/program_source.h"
#include "zamrun/universal/universal_run.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

using namespace zam;

Text fileBytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return Text(std::istreambuf_iterator<char>(in), {});
}

const std::filesystem::path kExamples = ZAM_EXAMPLES;

void direct(benchmark::State &state, const char *file, const char *input)
{
    auto m = machineWithProgram(fileBytes(kExamples / file));
    const CompiledProgram program(m->Transitions, "001", "000");
    for (auto _ : state) {
        EngineRun run(program, "-", input);
        benchmark::DoNotOptimize(run.run(1'000'000));
    }
}

void universal(benchmark::State &state, const char *file, const char *input)
{
    auto m = machineWithProgram(fileBytes(kExamples / "universale_unaria.zam"));
    const CompiledProgram program(m->Transitions, "000", "028");
    const Text tape =
        cli::encodingOf(fileBytes(kExamples / file), cli::UniversalEncoding::Unary) + input;
    for (auto _ : state) {
        EngineRun run(program, "-", tape);
        benchmark::DoNotOptimize(run.run(100'000'000));
    }
}

void Direct_Adder(benchmark::State &state)
{
    direct(state, "somma_unaria.zam", "11+1");
}
BENCHMARK(Direct_Adder);

void Universal_Adder(benchmark::State &state)
{
    universal(state, "somma_unaria.zam", "11+1");
}
BENCHMARK(Universal_Adder);

void Direct_Doubler(benchmark::State &state)
{
    direct(state, "raddoppio_unario.zam", "111");
}
BENCHMARK(Direct_Doubler);

void Universal_Doubler(benchmark::State &state)
{
    universal(state, "raddoppio_unario.zam", "111");
}
BENCHMARK(Universal_Doubler);

} // namespace

int main(int argc, char **argv)
{
    // A run from the encoding costs no more than its transitions say: a
    // universal transition no more than one of the program's own.
    return zam::bench::runWithRatios(argc, argv,
                                     {{"Universal_Adder", "Direct_Adder", 100.0},
                                      {"Universal_Doubler", "Direct_Doubler", 310.0}});
}
