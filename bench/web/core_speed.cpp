// The core's speed on its own, built both natively and by emscripten (run
// with node), so that bench_web.js can set WebAssembly against native: the
// window's run loop (runMachine, as START and the web page run it, on a host
// with nothing to do) and the engine behind zam-run, each on a binary
// counter. Prints one JSON object. No Google Benchmark: emscripten has none.

#include "machine/engine.h"
#include "machine/program_source.h"
#include "machine/run.h"
#include "support/idle_host.h"
#include "support/programs.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

using namespace zam;
using Clock = std::chrono::steady_clock;

constexpr int kRepetitions = 30;
constexpr std::uint64_t kEngineSteps = 1 << 20;

double medianOf(std::vector<double> seconds)
{
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

// A whole run of 32767 transitions through runMachine, the tape built first.
double runLoopSeconds()
{
    std::vector<double> times;
    auto m = machineWithProgram(testing_support::kBinaryCounter);
    testing_support::IdleHost host;
    for (int i = 0; i < kRepetitions; ++i) {
        m->TapeInput = "0";
        loadTape(*m, "-", "000");
        m->Running = true;
        const Clock::time_point start = Clock::now();
        const std::int16_t steps = runMachine(*m, "001", "000", host);
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        if (steps != kMaxSteps)
            return -1;
    }
    return medianOf(times);
}

// 2^20 steps of the engine on the window's tape.
double engineSeconds()
{
    std::vector<double> times;
    auto m = machineWithProgram(testing_support::kBinaryCounter);
    const CompiledProgram program(m->Transitions, "001", "000");
    for (int i = 0; i < kRepetitions; ++i) {
        EngineRun run(program, "-", "0", 0, TapeCells::Window);
        const Clock::time_point start = Clock::now();
        const std::uint64_t made = run.run(kEngineSteps);
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        if (made != kEngineSteps)
            return -1;
    }
    return medianOf(times);
}

} // namespace

int main()
{
    const double loop = runLoopSeconds();
    const double engine = engineSeconds();
    if (loop <= 0 || engine <= 0) {
        std::fputs("{\"error\": \"a run stopped early\"}\n", stdout);
        return 1;
    }
    std::printf("{\"runLoopTransitionsPerSecond\": %.0f, \"engineTransitionsPerSecond\": %.0f}\n",
                static_cast<double>(kMaxSteps) / loop, static_cast<double>(kEngineSteps) / engine);
    return 0;
}
