#include "zamrun/cases/case_runner.h"

#include "machine/accelerated_run.h"
#include "machine/engine.h"
#include "zamrun/common/interrupt.h"
#include "zamrun/common/worker_threads.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>

namespace zam::cli {
namespace {

struct Programs {
    std::map<std::pair<Text, Text>, std::unique_ptr<CompiledProgram>> compiled;
    std::vector<const CompiledProgram *> ofCase; // the program of each case
};

// One compiled program for each pair of initial and final states the cases
// use, built before the threads start.
Programs compileAll(const TransitionTable &table, const std::vector<TestCase> &cases)
{
    Programs programs;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TestCase &c = cases[i];
        // Cases mostly share their states with the case before.
        const Fields &f = *c.fields;
        if (i > 0 && f.qinit == cases[i - 1].fields->qinit && f.qend == cases[i - 1].fields->qend) {
            programs.ofCase.push_back(programs.ofCase.back());
            continue;
        }
        auto &p = programs.compiled[{f.qinit, f.qend}];
        if (!p)
            p = std::make_unique<CompiledProgram>(table, f.qinit, f.qend);
        programs.ofCase.push_back(p.get());
    }
    return programs;
}

// Failed cases are few; a search longer than this says nothing.
constexpr std::uint64_t kMissingLineSearch = std::uint64_t{1} << 24;

// The run again, step by step, up to its first step that found no line.
std::optional<MissingLine> firstMissingLine(const CompiledProgram &program, const TestCase &c,
                                            std::uint64_t transitions, TapeCells tapeCells)
{
    EngineRun run(program, c.fields->blank, c.input, 0, tapeCells);
    const std::uint64_t steps = std::min(transitions, kMissingLineSearch);
    for (std::uint64_t i = 0; i < steps && !run.atFinal(); ++i) {
        EngineRun::Step s = run.step();
        if (s.entry.empty())
            return MissingLine{s.number, std::move(s.state), s.read};
    }
    return std::nullopt;
}

using Clock = std::chrono::steady_clock;

// `since` is when the thread's previous case ended, or it began: one
// reading of the clock a case, when the times are wanted.
void runOne(const CompiledProgram &program, const TestCase &c, const CaseRunSettings &settings,
            std::optional<AcceleratedRun> &tape, CaseResult &r, Clock::time_point &since)
{
    if (tape)
        tape->restart(program, c.fields->blank, c.input, 0, settings.tapeCells);
    else
        tape.emplace(program, c.fields->blank, c.input, 0, settings.tapeCells);
    r.started = true;
    r.limit = c.limitGiven(settings.maxSteps);
    tape->run(r.limit, &interruptFlag());
    describeRunBesideTape(r.report, *tape, r.limit, settings.withViews);
    const WrittenPart written = writtenPartOf(*tape, c.fields->blank);
    r.report.head = written.head;
    r.tapeIsExpected = c.expected && *c.expected == written.cells;
    if (!r.tapeIsExpected)
        r.report.tape = written.cells;
    r.faults = faultsOf(c, r.report, written.cells);
    if (!r.faults.empty())
        r.missingLine = firstMissingLine(program, c, r.report.transitions, settings.tapeCells);
    if (settings.timed) {
        const Clock::time_point now = Clock::now();
        r.seconds = std::chrono::duration<double>(now - since).count();
        since = now;
    }
}

// Cases are taken a few at a time, fewer when there are few a thread.
std::size_t casesTakenAtOnce(std::size_t cases, unsigned jobs)
{
    return std::clamp<std::size_t>(cases / (std::size_t{8} * jobs), 1, 16);
}

} // namespace

std::vector<Fault> faultsOf(const TestCase &c, const RunReport &report, std::string_view tape)
{
    if (report.end == RunEnd::Interrupted)
        return {Fault::Interrupted};
    std::vector<Fault> faults;
    if (c.noHaltWithin) {
        if (report.end == RunEnd::Final)
            faults.push_back(Fault::Halted);
    } else if (report.end == RunEnd::Limit) {
        faults.push_back(Fault::StepLimit);
    }
    if (faults.size() != 1 || faults.front() != Fault::StepLimit) {
        if (c.expected && *c.expected != tape)
            faults.push_back(Fault::Tape);
        if ((c.transitions && *c.transitions != report.transitions) ||
            (c.atMost && report.transitions > *c.atMost))
            faults.push_back(Fault::Transitions);
        if (c.head && *c.head != report.head)
            faults.push_back(Fault::Head);
    }
    // Cells rolled off the window's tape explain many a wrong tape or
    // endless run.
    if (!faults.empty() && report.lost)
        faults.push_back(Fault::LostCells);
    return faults;
}

TapeShelf::TapeShelf()
{
    tapes_.reserve(kKept); // so that putting one back never fails
}

std::optional<AcceleratedRun> TapeShelf::take()
{
    const std::lock_guard<std::mutex> hold(lock_);
    if (tapes_.empty())
        return std::nullopt;
    std::optional<AcceleratedRun> tape(std::move(tapes_.back()));
    tapes_.pop_back();
    return tape;
}

void TapeShelf::put(std::optional<AcceleratedRun> &tape)
{
    const std::lock_guard<std::mutex> hold(lock_);
    if (tape && tapes_.size() < kKept)
        tapes_.push_back(std::move(*tape));
    tape.reset();
}

std::vector<CaseResult> runCases(const TransitionTable &table, const std::vector<TestCase> &cases,
                                 const CaseRunSettings &settings, TapeShelf &shelf)
{
    const Programs programs = compileAll(table, cases);
    std::vector<CaseResult> results(cases.size());
    const unsigned jobs =
        std::max(1u, std::min<unsigned>(settings.jobs, static_cast<unsigned>(cases.size())));
    const std::size_t atOnce = casesTakenAtOnce(cases.size(), jobs);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        try {
            // On the tape without ends a long case goes over to blocks.
            std::optional<AcceleratedRun> tape = shelf.take();
            Clock::time_point since = settings.timed ? Clock::now() : Clock::time_point{};
            for (std::size_t from;
                 !interrupted() && (from = next.fetch_add(atOnce)) < cases.size();) {
                const std::size_t to = std::min(from + atOnce, cases.size());
                for (std::size_t i = from; i < to && !interrupted(); ++i)
                    runOne(*programs.ofCase[i], cases[i], settings, tape, results[i], since);
            }
            shelf.put(tape);
        } catch (...) {
            // Out of memory in a thread: no further case starts on any, and
            // runOnThreads throws the first failure again for the command to
            // report as the main thread's.
            next = cases.size();
            throw;
        }
    };
    runOnThreads(jobs, work);
    return results;
}

} // namespace zam::cli
