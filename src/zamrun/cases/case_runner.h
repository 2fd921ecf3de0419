#pragma once

#include "machine/accelerated_run.h"
#include "machine/transition_table.h"
#include "zamrun/cases/cases_file.h"
#include "zamrun/run/run_report.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace zam::cli {

// Why a case failed; a case may fail for several of these at once.
enum class Fault {
    Interrupted, // Ctrl-C came while it ran
    StepLimit,   // it stopped at its step limit, the final state not reached
    TapeLimit,   // it stopped at the tape cell limit, the final state not reached
    Halted,      // it reached the final state where it should not have
    Tape,        // the final tape is not the expected one
    Transitions, // the count is not the expected one
    Head,        // the head stopped elsewhere
    LostCells,   // written cells were lost at an end of the tape (report.lost says where, when)
};

// The first step of a run that found no line for its state and symbol, and
// so sent the run to the empty state, which reads row 0.
struct MissingLine {
    std::uint64_t step = 0;
    Text state;
    std::optional<unsigned char> read; // nothing on an empty tape
};

// Why a run stopped at its step limit would never halt, where a bounded
// look at it finds out: it came back to a configuration it had been in
// (state, head and tape of step `first` again at step `second`), or it
// walks off over blanks for ever (from step `first` to `second` it read
// only blanks moving one way and came back to `state` with only blanks
// ahead).
struct EndlessRun {
    enum class Kind { Repeats, WalksOff };
    Kind kind = Kind::Repeats;
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    Text state;
    bool right = true; // the way it walks off
};

struct CaseResult {
    // Not defaulted, for the reason TestCase's is not; every member has an
    // initializer, which case_runner_test checks as it checks TestCase's.
    constexpr CaseResult() {}

    bool started = false; // false: an interrupt came before it began
    // The run's report; its tape is left empty where the final tape is the
    // expected one, which the case keeps already.
    RunReport report;
    bool tapeIsExpected = false;
    std::uint64_t limit = 0; // the transitions it was given
    std::vector<Fault> faults;
    std::optional<MissingLine> missingLine; // looked for in failed cases only
    // Looked for in cases that failed at their step limit only, within the
    // first endlessSearched steps.
    std::optional<EndlessRun> endless;
    // What check says about the lines the run needed, set by the command
    // that read the program; UTF-8.
    std::vector<std::string> rootCauses;
    std::uint64_t endlessSearched = 0;
    double seconds = 0; // when the run was timed

    // The written part of the final tape, c being the case this result is of.
    std::string_view tape(const TestCase &c) const
    {
        return tapeIsExpected ? *c.expected : std::string_view(report.tape);
    }
    bool passed() const { return started && faults.empty(); }
    bool skipped() const { return !started; }
};

// What is wrong with a run of c that left the written part tape; empty when
// it passes.
std::vector<Fault> faultsOf(const TestCase &c, const RunReport &report, std::string_view tape);
inline std::vector<Fault> faultsOf(const TestCase &c, const RunReport &report)
{
    return faultsOf(c, report, report.tape);
}

// Tapes left by the workers of one runCases for those of the next: a class
// runs program after program over the same cases, and a tape restarted for a
// short case costs far less than a tape built. Whoever runs the cases keeps
// one for as long as its runs follow each other (the test command one for its
// class). A tape on the shelf still points to the program of its last case,
// which is gone: only restarting it, which gives it the next, reads it again.
class TapeShelf {
public:
    static constexpr std::size_t kKept = 64; // the most it keeps, about one a processor

    TapeShelf();

    // A tape left on the shelf, or nothing when there is none.
    std::optional<AcceleratedRun> take();
    // Keeps tape for a later take, unless the shelf is full; leaves tape empty.
    void put(std::optional<AcceleratedRun> &tape);

private:
    std::mutex lock_;
    std::vector<AcceleratedRun> tapes_;
};

// Runs every case on its own fresh tape, on jobs threads sharing the loaded
// table read-only, each thread reusing its tape from case to case (one taken
// from shelf, and put back there when the cases are done); results in the
// order of the cases. Once Ctrl-C is seen no further case starts; those
// are left not started. A report holds no input (the case has it) and a view
// only when asked.
struct CaseRunSettings {
    std::uint64_t maxSteps = 0; // the limit of a case that gives none
    unsigned jobs = 1;
    bool withViews = false; // a report keeps the 41-cell view
    bool timed = false;     // a result keeps the seconds its case took
    TapeCells tapeCells = TapeCells::Window;
    std::uint64_t mostTapeCells = std::numeric_limits<std::uint64_t>::max();
};

std::vector<CaseResult> runCases(const TransitionTable &table, const std::vector<TestCase> &cases,
                                 const CaseRunSettings &settings, TapeShelf &shelf);

// runCases for a cases file read a block at a time: the program compiled
// for each pair of initial and final states once, kept for the blocks that
// follow.
class CaseRunner {
public:
    CaseRunner(const TransitionTable &table, const CaseRunSettings &settings, TapeShelf &shelf);
    ~CaseRunner();
    CaseRunner(const CaseRunner &) = delete;
    CaseRunner &operator=(const CaseRunner &) = delete;

    std::vector<CaseResult> run(const std::vector<TestCase> &cases);
    // The same in two halves: the cases start on the threads, and their
    // results come once they are all done. The cases stay where they are
    // until then, and so does the runner.
    void start(const std::vector<TestCase> &cases);
    std::vector<CaseResult> wait();

private:
    void work(unsigned thread);

    struct Kept; // the compiled programs
    const TransitionTable &table_;
    CaseRunSettings settings_;
    TapeShelf &shelf_;
    std::unique_ptr<Kept> kept_;
};

} // namespace zam::cli
