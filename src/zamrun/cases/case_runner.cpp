#include "zamrun/cases/case_runner.h"

#include "machine/accelerated_run.h"
#include "machine/engine.h"
#include "machine/line_layout.h"
#include "machine/machine.h"
#include "zamrun/common/interrupt.h"
#include "zamrun/common/worker_threads.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>

namespace zam::cli {
namespace {

// A compiled program, and the same program stopping on entering the empty
// state, built the first time a failed case needs it.
struct Compiled {
    std::unique_ptr<CompiledProgram> program;
    // No line of the row the empty state reads leads to a state reading
    // another: a run that ends in one reading another row never entered the
    // empty state, and so never missed a line.
    bool emptyStatesRowHoldsTheRun = false;
    std::once_flag searchingBuilt;
    std::unique_ptr<CompiledProgram> searching;

    const CompiledProgram &stoppingInTheEmptyState(const TransitionTable &table,
                                                   const Fields &fields)
    {
        std::call_once(searchingBuilt, [&] {
            searching = std::make_unique<CompiledProgram>(table, fields.qinit, fields.qend, Text());
        });
        return *searching;
    }
};

bool noLineLeavesTheEmptyStatesRow(const TransitionTable &table)
{
    const std::optional<int> row = rowOfStateText({});
    for (int code = 0; row && code < TransitionTable::kSymbols; ++code) {
        const std::string_view e = table.entry(*row, code);
        if (!e.empty() && rowOfStateText(EntryFields(e).nextState()) != row)
            return false;
    }
    return true;
}

struct Programs {
    std::map<std::pair<Text, Text>, Compiled> compiled;
    std::vector<Compiled *> ofCase; // the program of each case
};

// One compiled program for each pair of initial and final states the cases
// use, built before the threads start (those of earlier blocks kept).
void compileAll(const TransitionTable &table, const std::vector<TestCase> &cases,
                Programs &programs)
{
    programs.ofCase.clear();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TestCase &c = cases[i];
        // Cases mostly share their states with the case before.
        const Fields &f = *c.fields;
        const Fields *before = i > 0 ? cases[i - 1].fields : nullptr;
        if (before && (before == &f || (f.qinit == before->qinit && f.qend == before->qend))) {
            programs.ofCase.push_back(programs.ofCase.back());
            continue;
        }
        Compiled &p = programs.compiled[{f.qinit, f.qend}];
        if (!p.program) {
            p.program = std::make_unique<CompiledProgram>(table, f.qinit, f.qend);
            p.emptyStatesRowHoldsTheRun = noLineLeavesTheEmptyStatesRow(table);
        }
        programs.ofCase.push_back(&p);
    }
}

// Failed cases are few; a search longer than this says nothing.
constexpr std::uint64_t kMissingLineSearch = std::uint64_t{1} << 24;
// Tapes compared whole in the search for a repeated configuration, at most:
// a state and head seen again with another tape cost a comparison each.
constexpr int kMostTapeComparisons = 256;

// The run again up to its first step that found no line. Such a step sends
// the run to the empty state, and so does an entry naming no next state: a
// run that stops on entering it goes ahead at full speed from one such step
// to the next, and a run behind it, at full speed too up to the step before,
// takes that step alone to see which it was.
std::optional<MissingLine> firstMissingLine(Compiled &compiled, const TransitionTable &table,
                                            const TestCase &c, const AcceleratedRun &run,
                                            TapeCells tapeCells)
{
    if (compiled.emptyStatesRowHoldsTheRun && rowOfStateText(run.stateText()) != rowOfStateText({}))
        return std::nullopt;
    const std::uint64_t transitions = run.transitions();
    const CompiledProgram &stopping = compiled.stoppingInTheEmptyState(table, *c.fields);
    EngineRun ahead(stopping, c.fields->blank, c.input, 0, tapeCells);
    EngineRun behind(*compiled.program, c.fields->blank, c.input, 0, tapeCells);
    const std::uint64_t steps = std::min(transitions, kMissingLineSearch);
    while (!ahead.atFinal() && ahead.transitions() < steps) {
        // In the empty state a run that stops there takes no step: one
        // step leaves it, or enters it again.
        if (ahead.stateText().empty())
            ahead.step();
        else
            ahead.run(steps);
        if (!ahead.stateText().empty())
            continue;
        behind.run(ahead.transitions() - 1);
        EngineRun::Step s = behind.step();
        if (s.entry.empty())
            return MissingLine{s.number, std::move(s.state), s.read};
    }
    return std::nullopt;
}

// A configuration kept to be met again: at steps 1, 2, 4, 8, ... a new one,
// as cycle-finding does, so that a cycle of any length starting anywhere is
// met within about twice its start and length.
struct Snapshot {
    std::uint64_t step = 0;
    Text state;
    std::size_t head = 0;
    Text cells;
};

// A walk over blanks one way: since `from`, every step read the blank and
// moved the head one cell the same way; the steps where each state was
// last met on it.
struct BlankWalk {
    std::uint64_t from = 0;
    int way = 0; // +1 right, -1 left, 0 none
    std::map<Text, std::uint64_t> stateSeen;
};

// The head's cell and those beyond it the way it goes.
bool onlyBlanksAhead(std::string_view cells, std::size_t head, int way, char blank)
{
    const std::string_view ahead = way > 0 ? cells.substr(std::min(head, cells.size()))
                                           : cells.substr(0, std::min(head + 1, cells.size()));
    return ahead.find_first_not_of(blank) == std::string_view::npos;
}

// How far a run stopped at its limit was looked at again, step by step, for
// why it never halts, and what was found.
struct LookBack {
    std::optional<EndlessRun> endless;
    std::uint64_t searched = 0;
};

// An empty blank leaves the tape empty, with nothing to look for: such a run
// counts as looked at up to its first step that found no line, missingLine.
LookBack lookBack(const CompiledProgram &program, const TestCase &c, std::uint64_t transitions,
                  TapeCells tapeCells, const std::optional<MissingLine> &missingLine)
{
    const std::uint64_t steps = std::min(transitions, kMissingLineSearch);
    if (c.fields->blank.empty())
        return {std::nullopt, missingLine ? missingLine->step : steps};
    LookBack found;
    EngineRun run(program, c.fields->blank, c.input, 0, tapeCells);
    const char blank = c.fields->blank.front();
    Snapshot snapshot;
    std::uint64_t nextSnapshot = 1;
    int comparisons = 0;
    BlankWalk walk;
    for (std::uint64_t i = 0; i < steps && !run.atFinal(); ++i) {
        EngineRun::Step s = run.step();
        found.searched = s.number;
        const std::size_t head = run.headIndex();
        const Text &state = run.stateText();
        // A configuration met again: the run goes round for ever.
        if (state == snapshot.state && head == snapshot.head &&
            comparisons < kMostTapeComparisons && snapshot.step > 0) {
            ++comparisons;
            if (run.cells() == snapshot.cells) {
                found.endless =
                    EndlessRun{EndlessRun::Kind::Repeats, snapshot.step, s.number, state, true};
                return found;
            }
        }
        if (s.number == nextSnapshot) {
            snapshot = Snapshot{s.number, state, head, Text(run.cells())};
            nextSnapshot *= 2;
        }
        // A state met again on a walk over blanks with only blanks ahead:
        // the walk repeats, one cell further each time, for ever.
        const std::string_view move = EntryFields(s.entry).move();
        const int way = move == "R" ? 1 : move == "L" ? -1 : 0;
        if (way == 0 || !s.read || *s.read != static_cast<unsigned char>(blank) ||
            way != walk.way) {
            walk = BlankWalk{s.number, way, {}};
            if (way == 0 || !s.read || *s.read != static_cast<unsigned char>(blank))
                walk.way = 0;
            else
                walk.stateSeen.emplace(state, s.number);
            continue;
        }
        const auto [seen, isNew] = walk.stateSeen.emplace(state, s.number);
        if (!isNew && onlyBlanksAhead(run.cells(), head, way, blank)) {
            found.endless =
                EndlessRun{EndlessRun::Kind::WalksOff, seen->second, s.number, state, way > 0};
            return found;
        }
        seen->second = s.number;
    }
    return found;
}

using Clock = std::chrono::steady_clock;

// `since` is when the thread's previous case ended, or it began: one
// reading of the clock a case, when the times are wanted.
void runOne(Compiled &compiled, const TransitionTable &table, const TestCase &c,
            const CaseRunSettings &settings, std::optional<AcceleratedRun> &tape, CaseResult &r,
            Clock::time_point &since)
{
    const CompiledProgram &program = *compiled.program;
    if (tape)
        tape->restart(program, c.fields->blank, c.input, 0, settings.tapeCells);
    else
        tape.emplace(program, c.fields->blank, c.input, 0, settings.tapeCells);
    tape->setTapeCellLimit(settings.mostTapeCells);
    r.started = true;
    r.limit = c.limitGiven(settings.maxSteps);
    tape->run(r.limit, &interruptFlag());
    describeRunBesideTape(r.report, *tape, r.limit, settings.withViews);
    const WrittenPart written = writtenPartOf(*tape, c.fields->blank);
    r.report.head = written.head;
    r.report.tapeStart = written.start;
    r.tapeIsExpected = c.expected && *c.expected == written.cells;
    if (!r.tapeIsExpected)
        r.report.tape = written.cells;
    r.faults = faultsOf(c, r.report, written.cells);
    if (!r.faults.empty()) {
        r.missingLine = firstMissingLine(compiled, table, c, *tape, settings.tapeCells);
        // Only a case stopped at its limit is looked at again for why it
        // does not halt, step by step.
        const bool atLimit =
            std::find(r.faults.begin(), r.faults.end(), Fault::StepLimit) != r.faults.end();
        if (atLimit) {
            LookBack found =
                lookBack(program, c, r.report.transitions, settings.tapeCells, r.missingLine);
            r.endless = std::move(found.endless);
            r.endlessSearched = found.searched;
        }
    }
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

// The cases a thread takes from next, a few at a time, until none is left
// or Ctrl-C comes.
void runTaken(Programs &programs, const TransitionTable &table, const std::vector<TestCase> &cases,
              const CaseRunSettings &settings, std::optional<AcceleratedRun> &tape,
              std::vector<CaseResult> &results, std::atomic<std::size_t> &next, std::size_t atOnce)
{
    try {
        Clock::time_point since = settings.timed ? Clock::now() : Clock::time_point{};
        for (std::size_t from; !interrupted() && (from = next.fetch_add(atOnce)) < cases.size();) {
            const std::size_t to = std::min(from + atOnce, cases.size());
            for (std::size_t i = from; i < to && !interrupted(); ++i)
                runOne(*programs.ofCase[i], table, cases[i], settings, tape, results[i], since);
        }
    } catch (...) {
        // Out of memory in a thread: no further case starts on any, and
        // the threads' runner throws the first failure again for the
        // command to report as the main thread's.
        next = cases.size();
        throw;
    }
}

} // namespace

std::vector<Fault> faultsOf(const TestCase &c, const RunReport &report, std::string_view tape)
{
    if (report.end == RunEnd::Interrupted)
        return {Fault::Interrupted};
    std::vector<Fault> faults;
    // A run stopped at the tape cell limit did not show whether it halts.
    if (report.end == RunEnd::TapeLimit) {
        faults.push_back(Fault::TapeLimit);
    } else if (c.noHaltWithin) {
        if (report.end == RunEnd::Final)
            faults.push_back(Fault::Halted);
    } else if (report.end == RunEnd::Limit) {
        faults.push_back(Fault::StepLimit);
    }
    // What a run cut off by a limit left is no result, but where >N reads it.
    if (report.end != RunEnd::TapeLimit && (report.end != RunEnd::Limit || c.noHaltWithin)) {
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
    Programs programs;
    compileAll(table, cases, programs);
    std::vector<CaseResult> results(cases.size());
    const unsigned jobs =
        std::max(1u, std::min<unsigned>(settings.jobs, static_cast<unsigned>(cases.size())));
    const std::size_t atOnce = casesTakenAtOnce(cases.size(), jobs);
    std::atomic<std::size_t> next{0};
    runOnThreads(jobs, [&] {
        // On the tape without ends a long case goes over to blocks.
        std::optional<AcceleratedRun> tape = shelf.take();
        runTaken(programs, table, cases, settings, tape, results, next, atOnce);
        shelf.put(tape);
    });
    return results;
}

struct CaseRunner::Kept {
    Programs programs;
    const std::vector<TestCase> *cases = nullptr; // those running
    std::vector<CaseResult> results;
    std::atomic<std::size_t> next{0};
    std::size_t atOnce = 1;
    // Each thread's tape, taken from the shelf by its first case.
    std::vector<std::optional<AcceleratedRun>> tapes;
    std::vector<char> tapeTaken;
    // Last, so that its threads are gone before what they use.
    std::unique_ptr<WorkerThreads> threads;
};

CaseRunner::CaseRunner(const TransitionTable &table, const CaseRunSettings &settings,
                       TapeShelf &shelf)
    : table_(table), settings_(settings), shelf_(shelf), kept_(std::make_unique<Kept>())
{}

CaseRunner::~CaseRunner()
{
    Kept &k = *kept_;
    if (!k.threads)
        return;
    try {
        k.threads->wait();
    } catch (...) {
        // Said already by the wait that the owner gave up.
    }
    for (std::optional<AcceleratedRun> &tape : k.tapes)
        shelf_.put(tape);
}

void CaseRunner::start(const std::vector<TestCase> &cases)
{
    Kept &k = *kept_;
    compileAll(table_, cases, k.programs);
    k.cases = &cases;
    k.results = std::vector<CaseResult>(cases.size());
    if (!k.threads) {
        // As many threads as the first block has cases, at most.
        const unsigned jobs =
            std::max(1u, std::min<unsigned>(settings_.jobs, static_cast<unsigned>(cases.size())));
        k.threads = std::make_unique<WorkerThreads>(jobs);
        k.tapes.resize(k.threads->count());
        k.tapeTaken.assign(k.threads->count(), 0);
    }
    k.atOnce = casesTakenAtOnce(cases.size(), k.threads->count());
    k.next = 0;
    k.threads->start([this](unsigned thread) { work(thread); });
}

void CaseRunner::work(unsigned thread)
{
    Kept &k = *kept_;
    std::optional<AcceleratedRun> &tape = k.tapes[thread];
    if (!k.tapeTaken[thread]) {
        tape = shelf_.take();
        k.tapeTaken[thread] = 1;
    }
    runTaken(k.programs, table_, *k.cases, settings_, tape, k.results, k.next, k.atOnce);
}

std::vector<CaseResult> CaseRunner::wait()
{
    kept_->threads->wait();
    return std::move(kept_->results);
}

std::vector<CaseResult> CaseRunner::run(const std::vector<TestCase> &cases)
{
    start(cases);
    return wait();
}

} // namespace zam::cli
