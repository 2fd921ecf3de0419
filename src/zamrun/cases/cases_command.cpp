#include "zamrun/cases/cases_command.h"

#include "zamrun/cases/case_runner.h"
#include "zamrun/cases/cases_file.h"
#include "zamrun/cases/cases_output.h"
#include "zamrun/cases/cases_stream.h"
#include "zamrun/cases/class_results.h"
#include "zamrun/cases/junit_report.h"
#include "zamrun/cases/root_causes.h"
#include "zamrun/cases/streamed_outputs.h"
#include "zamrun/common/command_error.h"
#include "zamrun/common/decimal.h"
#include "zamrun/common/input_file.h"
#include "zamrun/common/interrupt.h"
#include "zamrun/common/machine_options.h"
#include "zamrun/common/output_file.h"
#include "zamrun/common/shown_path.h"
#include "zamrun/common/step_limit.h"
#include "zamrun/common/tape_cells_option.h"
#include "zamrun/common/worker_threads.h"

#include "machine/program_source.h"
#include "machine/tape.h"

#include <algorithm>
#include <filesystem>
#include <future>
#include <iostream>
#include <limits>
#include <sstream>
#include <sys/ioctl.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace zam::cli {
namespace {

struct TestOptions {
    std::vector<std::string> files; // PROGRAM CASES, or with --cases the programs
    std::string cases;
    std::string junit;
    std::string reportDir;
    bool full = false;
    unsigned jobs = 0;
    std::uint64_t maxSteps = kWindowStepLimit;
    TapeCells tapeCells = TapeCells::Window;
    std::uint64_t mostTapeCells = kDefaultTapeCellLimit;
    MachineOptions machine;
    std::size_t casesABlock = kCasesABlock;

    // The old form, one program and its cases file after it.
    bool oneProgramForm() const { return cases.empty(); }
    Fields defaults() const
    {
        return {machine.qinitBytes(), machine.qendBytes(), machine.blankBytes()};
    }
};

struct Inputs {
    std::vector<std::string> programs;
    std::string cases;
};

Inputs inputsOf(const TestOptions &o)
{
    Inputs in;
    if (o.oneProgramForm()) {
        if (o.files.size() != 2)
            throw CommandError("test takes PROGRAM CASES, or --cases CASES and one or more "
                               "PROGRAMs (see zam-run test --help)");
        in = {{o.files[0]}, o.files[1]};
    } else {
        in = {o.files, o.cases};
    }
    const auto fromStdin =
        std::count(in.programs.begin(), in.programs.end(), "-") + (in.cases == "-" ? 1 : 0);
    if (fromStdin > 1)
        throw CommandError("only one file can be standard input (\"-\")");
    return in;
}

std::size_t terminalColumns()
{
    winsize size{};
    if (isatty(1) == 1 && ::ioctl(1, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

// check is asked only about a program with a failed case; what it says is
// made once a program, when its first case fails.
void pointAtRootCauses(std::string_view bytes, const TestOptions &o,
                       std::vector<CaseResult> &results, std::optional<RootCauses> &causes)
{
    if (std::all_of(results.begin(), results.end(),
                    [](const CaseResult &r) { return r.passed() || r.skipped(); }))
        return;
    if (!causes)
        causes.emplace(
            bytes, Fields{o.machine.qinitBytes(), o.machine.qendBytes(), o.machine.blankBytes()});
    for (CaseResult &r : results)
        r.rootCauses = causes->of(r);
}

// A program as read, or why it could not be.
struct LoadedProgram {
    Text bytes;
    std::unique_ptr<Machine> machine;
    std::optional<std::string> error;
};

LoadedProgram loadProgram(const std::string &path)
{
    LoadedProgram p;
    try {
        p.bytes = readProgramFileBytes(path);
        p.machine = machineWithProgram(p.bytes);
    } catch (const CommandError &e) {
        p.error = e.what();
    }
    return p;
}

// One program's cases, given a block at a time: a block runs on the threads
// while the next is read; its outputs are written while that one runs.
class ProgramRun {
public:
    ProgramRun(const LoadedProgram &program, const TestOptions &o, unsigned jobs, TapeShelf &shelf,
               StreamedOutputs &outputs)
        : program_(program), o_(o), outputs_(outputs)
    {
        if (program.machine)
            runner_.emplace(program.machine->Transitions,
                            CaseRunSettings{.maxSteps = o.maxSteps,
                                            .jobs = jobs,
                                            .withViews = o.machine.format == Format::Json,
                                            .timed = !o.junit.empty(),
                                            .tapeCells = o.tapeCells,
                                            .mostTapeCells = o.mostTapeCells},
                            shelf);
    }

    void add(CasesFile &block, std::ostream &out)
    {
        if (block.cases.empty())
            return;
        std::unique_ptr<const CasesFile> done = std::move(running_);
        std::vector<CaseResult> doneResults = done ? results() : std::vector<CaseResult>();
        running_ = std::make_unique<const CasesFile>(std::move(block));
        if (runner_)
            runner_->start(running_->cases);
        if (done)
            write(*done, std::move(doneResults), out);
    }
    // The outputs of the last block.
    void finish(std::ostream &out)
    {
        if (running_)
            write(*running_, results(), out);
        running_.reset();
    }

private:
    std::vector<CaseResult> results()
    {
        return runner_ ? runner_->wait() : std::vector<CaseResult>();
    }
    void write(const CasesFile &block, std::vector<CaseResult> results, std::ostream &out)
    {
        pointAtRootCauses(program_.bytes, o_, results, causes_);
        outputs_.addBlock(block.cases, results, out);
    }

    const LoadedProgram &program_;
    const TestOptions &o_;
    StreamedOutputs &outputs_;
    std::optional<RootCauses> causes_;
    std::unique_ptr<const CasesFile> running_;
    // Last made, so the first gone: it waits for its threads before the
    // block they read goes.
    std::optional<CaseRunner> runner_;
};

// One program over the whole cases file, a block at a time.
void testProgram(const LoadedProgram &program, const std::string &path, const std::string &name,
                 CasesSource &cases, const TestOptions &o, unsigned jobs, TapeShelf &shelf,
                 StreamedOutputs &outputs)
{
    if (program.error) {
        if (o.oneProgramForm())
            throw CommandError(*program.error);
        std::cerr << "zam-run: " << *program.error << "\n";
    }
    outputs.beginProgram(path, name, program.error, std::cout);
    ProgramRun run(program, o, jobs, shelf, outputs);
    cases.rewind();
    forEachBlock(cases, o.defaults(), o.casesABlock,
                 [&](CasesFile &block) { run.add(block, std::cout); });
    run.finish(std::cout);
    outputs.endProgram(std::cout);
}

// Each block allocates the same few megabytes (its text, its cases, their
// results) that the one before it gave back. The C library would hand such
// large blocks back to the system and map them afresh, a page fault for each
// page each time: kept in the heap they are used again, and memory stays that
// of two blocks.
void keepBlocksInTheHeap()
{
#ifdef __GLIBC__
    constexpr int kLargest = 64 << 20;
    mallopt(M_MMAP_THRESHOLD, kLargest);
    mallopt(M_TRIM_THRESHOLD, 2 * kLargest);
#endif
}

int testPrograms(const TestOptions &o)
{
    keepBlocksInTheHeap();
    const Inputs in = inputsOf(o);
    // The file is read through once before any output, so that a malformed
    // line late in it is said as in a short one, with nothing written. The
    // first program runs on the blocks of that reading.
    CasesSource cases(in.cases);
    const unsigned jobs = o.jobs ? o.jobs : usableProcessors();
    TapeShelf shelf; // the tapes of one program's cases for the next's
    const std::vector<std::string> names = programNames(in.programs);
    const StreamedOutputs::Settings settings{.format = o.machine.format,
                                             .programs = in.programs.size(),
                                             .style = Style{coloursWanted(1)},
                                             .cut = cutForWidth(terminalColumns(), o.full),
                                             .junit = !o.junit.empty(),
                                             .reports = !o.reportDir.empty(),
                                             .full = o.full,
                                             .jobs = jobs};
    StreamedOutputs outputs(settings);
    const LoadedProgram first = loadProgram(in.programs[0]);
    std::size_t next = 0; // the first program not yet run
    CasesCheck check;
    // Only JSON Lines are written case by case: the table and CSV wait for
    // a program's end, so that what the first program writes while the
    // file is checked, held until then, is no more than its heading. JSON
    // would be held whole: that format runs its first program after the
    // check, as it runs the others.
    if (!first.error && o.machine.format != Format::Json) {
        watchInterrupt();
        std::ostringstream held;
        outputs.beginProgram(in.programs[0], names[0], first.error, held);
        ProgramRun run(first, o, jobs, shelf, outputs);
        check = checkCases(cases, o.defaults(), o.casesABlock,
                           [&](CasesFile &block) { run.add(block, held); });
        std::cerr << check.longInputWarning << check.notUtf8Warning;
        std::cout << std::move(held).str();
        run.finish(std::cout);
        outputs.endProgram(std::cout);
        next = 1;
    } else {
        check = checkCases(cases, o.defaults(), o.casesABlock);
        std::cerr << check.longInputWarning << check.notUtf8Warning;
        watchInterrupt();
    }
    for (std::size_t i = next; i < in.programs.size(); ++i) {
        const LoadedProgram later = i == 0 ? LoadedProgram() : loadProgram(in.programs[i]);
        testProgram(i == 0 ? first : later, in.programs[i], names[i], cases, o, jobs, shelf,
                    outputs);
    }
    outputs.finish(std::cout);
    std::cout.flush();
    std::vector<std::string> inputs = in.programs;
    inputs.push_back(in.cases);
    if (!o.junit.empty())
        outputs.writeJunit(o.junit, inputs);
    if (!o.reportDir.empty())
        outputs.writeReports(o.reportDir, inputs);
    if (interrupted()) {
        std::cerr << "zam-run: interrupted\n";
        return kInterruptedStatus;
    }
    const bool allPassed =
        std::all_of(outputs.programs().begin(), outputs.programs().end(),
                    [&](const ProgramSummary &p) { return p.counts.passed == check.cases; });
    return allPassed ? kSuccessStatus : kFailedStatus;
}

} // namespace

void addTestCommand(CLI::App &app, Command &chosen)
{
    addTestCommand(app, chosen, kCasesABlock);
}

void addTestCommand(CLI::App &app, Command &chosen, std::size_t casesABlock)
{
    auto o = std::make_shared<TestOptions>();
    o->casesABlock = casesABlock;
    CLI::App *test = app.add_subcommand(
        "test", "Run the cases of a cases file on one program, or on a whole class of them");
    const std::string statuses =
        "Exit status " + decimal(kSuccessStatus) + " when every case of every program passes, " +
        decimal(kFailedStatus) + " when any fails, " + decimal(kCommandErrorStatus) +
        " on errors of the command line and of the cases file, " + decimal(kOutOfMemoryStatus) +
        " out of memory, " + decimal(kInterruptedStatus) + " interrupted.";
    test->footer("Forms: test PROGRAM CASES, or test --cases CASES PROGRAM...: with one program "
                 "a table of its cases, with several one row a program. " +
                 statuses +
                 "\n\n"
                 "With --format json, one object a case: the keys of run's JSON and "
                 "\"program\", \"case\" (its line), \"expected\" (null for any "
                 "tape), \"pass\", \"verdict\" (pass, fail or skipped) and "
                 "\"reasons\", \"name\" and \"hint\" (null when not given) and "
                 "\"weight\"; after a program's cases one object with "
                 "\"program\", \"passed\", \"failed\", \"limit\", \"skipped\", "
                 "\"score\" (the weights of the cases passed), \"max_score\" and, "
                 "for a program not read, \"error\". With --format csv the table of "
                 "programs: program,passed,failed,step_limit,skipped,error,score,"
                 "max_score. Programs are named by their path below the folder they "
                 "share; a path's bytes that are not UTF-8 are shown as \\xHH."
                 "\n\n" +
                 std::string(kCasesFormatHelp));
    test->add_option("FILES", o->files,
                     "PROGRAM CASES; with --cases, one or more PROGRAM files (\"-\" for "
                     "standard input)")
        ->required();
    test->add_option("--cases", o->cases, "The cases file for every PROGRAM")->type_name("CASES");
    test->add_option("--junit", o->junit, "Also write the results as JUnit XML to FILE")
        ->type_name("FILE");
    test->add_option("--report-dir", o->reportDir,
                     "Also write a text report for each program into DIR (made if missing)")
        ->type_name("DIR");
    test->add_flag("--full", o->full, "Show long tapes whole in the text table and the reports");
    test->add_option("--jobs", o->jobs,
                     "Threads to run the cases on, 1 to 1024 (default: all cores)")
        ->check(CLI::Range(1u, 1024u).description(""))
        ->type_name("N");
    addStepLimitOption(*test, o->maxSteps);
    addTapeCellsOption(*test, o->tapeCells, o->mostTapeCells);
    addMachineOptions(*test, o->machine, FormatChoice::WithCsv);
    test->final_callback([o, &chosen] { chosen = [o] { return testPrograms(*o); }; });
}

} // namespace zam::cli
