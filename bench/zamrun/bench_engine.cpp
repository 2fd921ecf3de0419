// zam-run's engine on a binary counter (a move at every step) beside the
// window's run loop (runMachine) with a host that does nothing and a minimal
// hand-written table loop; each iteration builds a fresh tape and makes 32767
// transitions.

#include "common/ratio_report.h"
#include "machine/engine.h"
#include "machine/program_source.h"
#include "machine/run.h"
#include "support/idle_host.h"
#include "support/programs.h"

#include <array>
#include <memory>
#include <vector>

namespace {

using namespace zam;
using testing_support::IdleHost;

constexpr std::string_view kCounter = testing_support::kBinaryCounter;
constexpr std::int64_t kSteps = kMaxSteps;

void Engine_BinaryCounter(benchmark::State &state)
{
    auto m = machineWithProgram(kCounter);
    const CompiledProgram program(m->Transitions, "001", "000");
    for (auto _ : state) {
        EngineRun run(program, "-", "0");
        benchmark::DoNotOptimize(run.run(kSteps));
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(Engine_BinaryCounter);

void Start_IdleHost_BinaryCounter(benchmark::State &state)
{
    auto m = machineWithProgram(kCounter);
    IdleHost host;
    for (auto _ : state) {
        m->TapeInput = "0";
        loadTape(*m, "-", "000");
        m->Running = true;
        benchmark::DoNotOptimize(runMachine(*m, "001", "000", host));
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(Start_IdleHost_BinaryCounter);

// The least a table machine does: index, write, move, next state, on a tape
// wide enough that no end is ever reached.
void HandLoop_BinaryCounter(benchmark::State &state)
{
    struct Action {
        std::uint8_t next, write;
        std::int8_t move;
    };
    std::array<std::array<Action, 256>, 4> table{};
    auto set = [&](int s, char c, int next, char write, int move) {
        table[s][static_cast<unsigned char>(c)] = {static_cast<std::uint8_t>(next),
                                                   static_cast<std::uint8_t>(write),
                                                   static_cast<std::int8_t>(move)};
    };
    set(1, '0', 1, '0', 1), set(1, '1', 1, '1', 1), set(1, '-', 2, '-', -1);
    set(2, '1', 2, '0', -1), set(2, '0', 3, '1', 1), set(2, '-', 3, '1', 1);
    set(3, '0', 3, '0', 1), set(3, '1', 3, '1', 1), set(3, '-', 2, '-', -1);
    std::vector<unsigned char> tape(2 * kSteps + 10002);
    for (auto _ : state) {
        std::fill(tape.begin(), tape.end(), '-');
        std::size_t head = kSteps + 5000;
        tape[head] = '0';
        unsigned s = 1;
        for (std::int64_t i = 0; i < kSteps; ++i) {
            const Action a = table[s][tape[head]];
            tape[head] = a.write;
            head += a.move;
            s = a.next;
        }
        benchmark::DoNotOptimize(tape.data());
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(HandLoop_BinaryCounter);

} // namespace

int main(int argc, char **argv)
{
    // 100 million transitions a second against runMachine's 19 million and the
    // hand loop's 300 million: the engine's time per run must stay below a
    // fifth of runMachine's and within four times the hand loop's.
    return zam::bench::runWithRatios(argc, argv,
                                     {{"Engine_BinaryCounter", "Start_IdleHost_BinaryCounter", 0.2},
                                      {"Engine_BinaryCounter", "HandLoop_BinaryCounter", 4.0}});
}
