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

// Each repetition's work is a call of its own, reached through a pointer
// the optimisers cannot see through, as the page calls into the module for
// each slice of a run: left to them, they inline it all into main, which
// runs once, and a WebAssembly engine that compiles a function again at its
// top tier only for its next call (node's V8) would time its first, quick
// compilation throughout, at a fraction of the speed the page's runs get.
std::int16_t runCounter(Machine &m, RunHost &host)
{
    return runMachine(m, "001", "000", host);
}
std::int16_t (*volatile wholeRun)(Machine &, RunHost &) = runCounter;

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
        const std::int16_t steps = wholeRun(*m, host);
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        if (steps != kMaxSteps)
            return -1;
    }
    return medianOf(times);
}

// The engine's steps, a call of their own as above.
std::uint64_t runEngine(EngineRun &run, std::uint64_t steps)
{
    return run.run(steps);
}
std::uint64_t (*volatile engineSteps)(EngineRun &, std::uint64_t) = runEngine;

// 2^20 steps of the engine on the window's tape.
double engineSeconds()
{
    std::vector<double> times;
    auto m = machineWithProgram(testing_support::kBinaryCounter);
    const CompiledProgram program(m->Transitions, "001", "000");
    for (int i = 0; i < kRepetitions; ++i) {
        EngineRun run(program, "-", "0", 0, TapeCells::Window);
        const Clock::time_point start = Clock::now();
        const std::uint64_t made = engineSteps(run, kEngineSteps);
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
