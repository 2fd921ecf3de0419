/*
 * Runs the test cases in parallel and collects a result for each. runCases compiles the programs
 * first; the threads then take case indices from one atomic counter, and runOne runs each case on
 * its own EngineRun. Once the threads run, the compiled programs are only read, and a result slot
 * is written only by the thread that took its index, so neither needs a lock.
 */
#include "zamrun/case_runner.h"

#include "machine/engine.h"
#include "zamrun/interrupt.h"
#include "zamrun/worker_threads.h"

#include <atomic>
#include <chrono>
#include <map>
#include <memory>

namespace zam::cli {
namespace {

using Programs = std::map<std::pair<Text, Text>, std::unique_ptr<CompiledProgram>>;

// One compiled program for each pair of initial and final states the cases
// use, built before the threads start.
Programs compileAll(const TransitionTable &table, const std::vector<TestCase> &cases)
{
    Programs programs;
    for (const TestCase &c : cases) {
        auto &p = programs[{c.qinit, c.qend}];
        if (!p)
            p = std::make_unique<CompiledProgram>(table, c.qinit, c.qend);
    }
    return programs;
}

CaseResult runOne(const CompiledProgram &program, const TestCase &c, std::uint64_t maxSteps,
                  TapeCells tapeCells)
{
    const auto start = std::chrono::steady_clock::now();
    EngineRun run(program, c.blank, c.input, 0, tapeCells);
    run.run(maxSteps, &interruptFlag());
    CaseResult r;
    r.report = reportOf(run, maxSteps, c.input, c.blank);
    // A case that gives no transition count is judged by how the run ended and its tape alone.
    r.passed = r.report.end == RunEnd::Final && r.report.tape == c.expected &&
               (!c.transitions || *c.transitions == r.report.transitions);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return r;
}

} // namespace

std::vector<CaseResult> runCases(const TransitionTable &table, const std::vector<TestCase> &cases,
                                 std::uint64_t maxSteps, unsigned jobs, TapeCells tapeCells)
{
    const Programs programs = compileAll(table, cases);
    std::vector<CaseResult> results(cases.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // With 3 cases, a thread that draws index 3 stops. An index drawn after an interrupt is
        // dropped, its result left as constructed.
        for (std::size_t i; (i = next.fetch_add(1)) < cases.size() && !interrupted();) {
            const TestCase &c = cases[i];
            results[i] = runOne(*programs.at({c.qinit, c.qend}), c, maxSteps, tapeCells);
        }
    };
    // One thread even for no cases: its first index, 0, already ends the loop.
    jobs = std::max(1u, std::min<unsigned>(jobs, static_cast<unsigned>(cases.size())));
    runOnThreads(jobs, work);
    return results;
}

} // namespace zam::cli
