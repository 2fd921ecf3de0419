#include "zamrun/cases/cases_command.h"

#include "zamrun/cases/case_runner.h"
#include "zamrun/cases/cases_file.h"
#include "zamrun/cases/cases_output.h"
#include "zamrun/cases/class_results.h"
#include "zamrun/cases/junit_report.h"
#include "zamrun/cases/root_causes.h"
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
#include <iostream>
#include <limits>
#include <sys/ioctl.h>
#include <unistd.h>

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

    // The old form, one program and its cases file after it.
    bool oneProgramForm() const { return cases.empty(); }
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

// Said once a file, on standard error: the run goes on.
void warnOfLongInput(const CasesFile &file)
{
    if (!file.longInputLine)
        return;
    const TestCase &c = *std::find_if(file.cases.begin(), file.cases.end(), [&](const TestCase &t) {
        return t.line == file.longInputLine;
    });
    const std::size_t lastCell = static_cast<std::size_t>(kHeadPosition) + c.input.size() - 1;
    std::cerr << "zam-run: warning: cases file line " << decimal(c.line) << ": the input has "
              << decimal(c.input.size()) << " characters, more than the "
              << decimal(kTapeInputLength) << " of the window's tape-input line"
              << (lastCell > kLoadedTapeCopies * c.fields->blank.size()
                      ? "; those past the tape's end are lost"
                      : "")
              << " (said for the first such line only)\n";
}

// Said once a file: a cases file saved in Windows-1252 reads its accented
// letters as "?".
void warnOfTextNotUtf8(const CasesFile &file)
{
    if (!file.notUtf8Line)
        return;
    std::cerr << "zam-run: warning: cases file line " << decimal(file.notUtf8Line) << ", column "
              << decimal(file.notUtf8Column)
              << ": the text is not UTF-8 (a file saved as Windows-1252?): each byte that is not "
                 "part of a UTF-8 character is read as \"?\"; save the cases file as UTF-8 "
                 "(said for the first such line only)\n";
}

// check is asked only about a program with a failed case.
void pointAtRootCauses(std::string_view bytes, const TestOptions &o, ProgramResult &p)
{
    if (std::all_of(p.results.begin(), p.results.end(),
                    [](const CaseResult &r) { return r.passed() || r.skipped(); }))
        return;
    const RootCauses causes(
        bytes, Fields{o.machine.qinitBytes(), o.machine.qendBytes(), o.machine.blankBytes()});
    for (CaseResult &r : p.results)
        r.rootCauses = causes.of(r);
}

ProgramResult testProgram(const std::string &path, const std::string &name,
                          const std::vector<TestCase> &cases, const TestOptions &o, unsigned jobs,
                          TapeShelf &shelf)
{
    ProgramResult p{path, name, std::nullopt, {}};
    std::unique_ptr<Machine> m;
    Text bytes;
    try {
        bytes = readProgramFileBytes(path);
        m = machineWithProgram(bytes);
    } catch (const CommandError &e) {
        if (o.oneProgramForm())
            throw;
        std::cerr << "zam-run: " << e.what() << "\n";
        p.error = e.what();
        return p;
    }
    p.results = runCases(m->Transitions, cases,
                         {.maxSteps = o.maxSteps,
                          .jobs = jobs,
                          .withViews = o.machine.format == Format::Json,
                          .timed = !o.junit.empty(),
                          .tapeCells = o.tapeCells,
                          .mostTapeCells = o.mostTapeCells},
                         shelf);
    pointAtRootCauses(bytes, o, p);
    return p;
}

void makeFolder(const std::filesystem::path &folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        throw CommandError("cannot make the report folder '" + shownPath(folder.string()) +
                           "': " + ec.message());
}

// One text file a program, named after it (its folders below the report
// folder as they are below the programs' shared one).
void writeReports(const std::string &folder, const std::vector<TestCase> &cases,
                  const std::vector<ProgramResult> &programs,
                  const std::vector<std::string> &inputs, bool full)
{
    makeFolder(folder);
    for (const ProgramResult &p : programs) {
        const std::filesystem::path file = std::filesystem::path(folder) / reportFileOf(p.name);
        makeFolder(file.parent_path());
        writeFileReplacing(file.string(), programReport(cases, p, full), inputs);
    }
}

void printResults(const TestOptions &o, const std::vector<TestCase> &cases,
                  const std::vector<ProgramResult> &programs)
{
    switch (o.machine.format) {
    case Format::Json:
        std::cout << resultsJson(cases, programs);
        break;
    case Format::Csv:
        std::cout << summaryCsv(cases, programs);
        break;
    case Format::Text:
        if (programs.size() == 1 && !programs.front().error)
            std::cout << caseTable(cases, programs.front(), Style{coloursWanted(1)},
                                   cutForWidth(terminalColumns(), o.full));
        else
            std::cout << summaryTable(cases, programs);
        break;
    }
}

int testPrograms(const TestOptions &o)
{
    const Inputs in = inputsOf(o);
    const Fields defaults{o.machine.qinitBytes(), o.machine.qendBytes(), o.machine.blankBytes()};
    const CasesFile file = parseCases(
        readFileBytes(in.cases, std::numeric_limits<std::size_t>::max(), "cases file"), defaults);
    warnOfLongInput(file);
    warnOfTextNotUtf8(file);
    watchInterrupt();
    const unsigned jobs = o.jobs ? o.jobs : usableProcessors();
    std::vector<ProgramResult> programs;
    TapeShelf shelf; // the tapes of one program's cases for the next's
    const std::vector<std::string> names = programNames(in.programs);
    for (std::size_t i = 0; i < in.programs.size(); ++i)
        programs.push_back(testProgram(in.programs[i], names[i], file.cases, o, jobs, shelf));
    printResults(o, file.cases, programs);
    std::cout.flush();
    std::vector<std::string> inputs = in.programs;
    inputs.push_back(in.cases);
    if (!o.junit.empty())
        writeFileReplacing(o.junit, junitReport(file.cases, programs), inputs);
    if (!o.reportDir.empty())
        writeReports(o.reportDir, file.cases, programs, inputs, o.full);
    if (interrupted()) {
        std::cerr << "zam-run: interrupted\n";
        return kInterruptedStatus;
    }
    const bool allPassed = std::all_of(programs.begin(), programs.end(), [&](const auto &p) {
        return p.counts(file.cases.size()).passed == file.cases.size();
    });
    return allPassed ? kSuccessStatus : kFailedStatus;
}

} // namespace

void addTestCommand(CLI::App &app, Command &chosen)
{
    auto o = std::make_shared<TestOptions>();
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
