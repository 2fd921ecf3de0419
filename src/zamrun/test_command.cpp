/*
 * Registers the test subcommand and carries it out. The program is loaded once, the cases file is
 * parsed with the machine options as defaults, and runCases gives back one result per case, which
 * the rest matches to the cases by index. The results go to standard output as a table or as JSON
 * lines, and to a JUnit file if one was named. The exit status comes last, so an interrupted or
 * failed test still reports what it has.
 */
#include "zamrun/test_command.h"

#include "charset/cp1252.h"
#include "zamrun/case_runner.h"
#include "zamrun/cases_file.h"
#include "zamrun/decimal.h"
#include "zamrun/interrupt.h"
#include "zamrun/junit_report.h"
#include "zamrun/machine_options.h"
#include "zamrun/program_file.h"
#include "zamrun/program_reader.h"
#include "zamrun/run_output.h"
#include "zamrun/step_limit.h"
#include "zamrun/tape_cells_option.h"
#include "zamrun/text_file.h"
#include "zamrun/text_table.h"
#include "zamrun/usage_error.h"

#include <iostream>
#include <limits>
#include <thread>

namespace zam::cli {
namespace {

struct TestOptions {
    std::string program;
    std::string cases;
    std::string junit;
    // 0 means that --jobs was not given; testPrograms then picks the number.
    unsigned jobs = 0;
    std::uint64_t maxSteps = kWindowStepLimit;
    TapeCells tapeCells = TapeCells::Window;
    MachineOptions machine;
};

// results must hold an entry for each case, in the same order, since both are read with one index.
std::string table(const std::vector<TestCase> &cases, const std::vector<CaseResult> &results,
                  const Style &style)
{
    TextTable t;
    t.add({TextTable::plain("case"), TextTable::plain("input"), TextTable::plain("expected"),
           TextTable::plain("got"), TextTable::plain("transitions"), TextTable::plain("result")});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TestCase &c = cases[i];
        const CaseResult &r = results[i];
        std::string count = decimal(r.report.transitions);
        // The expected count is shown only when the case states one and it differs: 12 steps where
        // 10 were expected read "12 (expected 10)".
        if (c.transitions && *c.transitions != r.report.transitions)
            count += " (expected " + decimal(*c.transitions) + ")";
        std::string got = printable(r.report.tape);
        if (r.report.end == RunEnd::Limit)
            got += " (step limit)";
        else if (r.report.end == RunEnd::Interrupted)
            got += " (interrupted)";
        // Both words are 4 characters long. That width is given beside the styled text below,
        // because colour codes would make the string longer than what is seen.
        const char *verdict = r.passed ? "PASS" : "FAIL";
        t.add({TextTable::plain("line " + decimal(c.line)),
               TextTable::plain(printable(c.input)),
               TextTable::plain(printable(c.expected)),
               TextTable::plain(got),
               TextTable::plain(count),
               {r.passed ? style.pass(verdict) : style.fail(verdict), 4}});
    }
    return t.str();
}

std::string caseAsJson(const TestCase &c, const CaseResult &r)
{
    // The case is identified by its line in the cases file. runJsonMembers brings no braces, so
    // its members sit in the same object as the expected tape and the verdict.
    return "{\"case\":" + decimal(c.line) + "," + runJsonMembers(r.report) +
           ",\"expected\":" + jsonString(c.expected) +
           ",\"pass\":" + (r.passed ? "true" : "false") + "}";
}

int testPrograms(const TestOptions &o)
{
    std::unique_ptr<Machine> m = readProgram(o.program);
    const Fields defaults{o.machine.qinitBytes(), o.machine.qendBytes(), o.machine.blankBytes()};
    const std::vector<TestCase> cases = parseCases(
        readFileBytes(o.cases, std::numeric_limits<std::size_t>::max(), "cases file"), defaults);
    watchInterrupt();
    // hardware_concurrency may return 0 when the number is unknown, so at least one thread is
    // asked for.
    const unsigned jobs = o.jobs ? o.jobs : std::max(1u, std::thread::hardware_concurrency());
    const std::vector<CaseResult> results =
        runCases(m->Transitions, cases, o.maxSteps, jobs, o.tapeCells);
    std::size_t passed = 0;
    // passed is a bool and adds 1 or 0; each case that did not pass then counts as failed.
    for (const CaseResult &r : results)
        passed += r.passed;
    const std::size_t failed = cases.size() - passed;
    if (o.machine.format == Format::Json) {
        std::string out;
        for (std::size_t i = 0; i < cases.size(); ++i)
            out += caseAsJson(cases[i], results[i]) + "\n";
        // The summary is a JSON object on a last line of its own, after one line per case.
        std::cout << out << "{\"passed\":" << decimal(passed) << ",\"failed\":" << decimal(failed)
                  << "}\n";
    } else {
        std::cout << table(cases, results, Style{coloursWanted(1)}) << decimal(passed)
                  << " passed, " << decimal(failed) << " failed\n";
    }
    if (!o.junit.empty())
        writeFileReplacing(o.junit, junitReport(o.program, cases, results), {o.program, o.cases});
    // Checked after the reports are written and before the failures are, so an interrupt decides
    // the status even when cases failed.
    if (interrupted()) {
        std::cerr << "zam-run: interrupted\n";
        return kInterruptedStatus;
    }
    return failed == 0 ? 0 : 1;
}

} // namespace

void addTestCommand(CLI::App &app, Command &chosen)
{
    // The options must outlive this function, because parsing fills them later and the chosen
    // command reads them later still.
    auto o = std::make_shared<TestOptions>();
    CLI::App *test =
        app.add_subcommand("test", "Run the cases of a cases file and check the tapes");
    test->footer(kCasesFormatHelp);
    test->add_option("PROGRAM", o->program, "Program file (\"-\" for standard input)")->required();
    test->add_option("CASES", o->cases, "Cases file (see below)")->required();
    test->add_option("--junit", o->junit, "Also write the results as JUnit XML to FILE")
        ->type_name("FILE");
    // The range applies to typed values only, so the 0 that stands for all cores cannot be
    // entered.
    test->add_option("--jobs", o->jobs, "Threads to run the cases on (default: all cores)")
        ->check(CLI::Range(1u, 1024u))
        ->type_name("N");
    addStepLimitOption(*test, o->maxSteps);
    addTapeCellsOption(*test, o->tapeCells);
    addMachineOptions(*test, o->machine);
    // Parsing only records the command here; the cases run when the caller invokes chosen.
    test->final_callback([o, &chosen] { chosen = [o] { return testPrograms(*o); }; });
}

} // namespace zam::cli
