// zam-run test's cost a case: the cases file read and every case run on one
// thread, for short cases (the adder's), long ones (the doubling's) and short
// ones of which no step repeats (the marking's), each beside its floor, a
// minimal loop doing the same reading of the lines, the same steps through
// the compiled table one by one and the same comparison of the written
// part, on a tape it keeps from case to case. The engine takes a run of the
// same step at once, which the floor does not: the marking's cases have
// none, so there the ratio is that of everything around the steps.

#include "cases_floor.h"
#include "common/ratio_report.h"
#include "machine/engine.h"
#include "machine/program_source.h"
#include "support/programs.h"
#include "zamrun/cases/case_runner.h"
#include "zamrun/cases/cases_file.h"
#include "zamrun/common/decimal.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <vector>

namespace {

using namespace zam;
using namespace zam::cli;

// A program, its cases and how many of them pass.
struct Workload {
    std::string program;
    std::string cases;
    std::size_t count;
    std::size_t passing;
};

// n ones.
std::string ones(int n)
{
    return std::string(static_cast<std::size_t>(n), '1');
}

// 400 cases of the unary adder, from 1+1 to twenty ones plus twenty: 5 to 44
// transitions each, as short as a class's cases are.
std::string adderCases()
{
    std::string text = "# unary adder\n";
    for (int a = 1; a <= 20; ++a)
        for (int b = 1; b <= 20; ++b)
            text +=
                ones(a) + "+" + ones(b) + " | " + ones(a + b) + " | " + decimal(a + b + 3) + "\n";
    return text;
}

// 400 cases over 1 to 40 ones, ten times each: what each becomes, and in
// how many transitions.
template <typename Tape, typename Count>
std::string casesOverOnes(const char *title, Tape expected, Count transitions)
{
    std::string text = std::string("# ") + title + "\n";
    for (int round = 0; round < 10; ++round)
        for (int n = 1; n <= 40; ++n)
            text += ones(n) + " | " + expected(n) + " | " + decimal(transitions(n)) + "\n";
    return text;
}

// The unary doubling: 8 to 3362 transitions, where the steps outweigh the
// rest.
std::string doublingCases()
{
    return casesOverOnes(
        "unary doubling", [](int n) { return ones(2 * n); },
        [](int n) { return 2 * n * n + 4 * n + 2; });
}

// Marking every one with an X: 2 to 41 transitions, each writing, so that
// none repeats.
std::string markingCases()
{
    return casesOverOnes(
        "marking", [](int n) { return std::string(static_cast<std::size_t>(n), 'X'); },
        [](int n) { return n + 1; });
}

const std::string kMarking = "001 1 001 X R\n001 - 000 - L\n";

const std::string kDoubling = "001 1 002 X R\n001 Y 004 1 R\n002 1 002 1 R\n002 Y 002 Y R\n"
                              "002 - 003 Y L\n003 1 003 1 L\n003 Y 003 Y L\n003 X 001 X R\n"
                              "004 Y 004 1 R\n004 - 005 - L\n005 1 005 1 L\n005 X 005 1 L\n"
                              "005 - 000 - R\n";

// The marking's cases failing at their step limit of 32767: once the ones
// are marked, one program goes back and forth for ever over the last X and
// the blank after it, where the other finds no line and stays in the empty
// state, whose row 0 has none either. Every case is looked at again for the
// step that found no line.
const std::string kBackAndForth = "001 1 001 X R\n001 - 002 - L\n002 X 001 X R\n";
const std::string kFallingOff = "001 1 001 X R\n";

const Workload kAdder{testing_support::unaryAdderProgram("\n"), adderCases(), 400, 400};
const Workload kDoublingWork{kDoubling, doublingCases(), 400, 400};
const Workload kMarkingWork{kMarking, markingCases(), 400, 400};
const Workload kLoopingWork{kBackAndForth, markingCases(), 400, 0};
const Workload kFallingWork{kFallingOff, markingCases(), 400, 0};
const Fields kFields{"001", "000", "-"};

void ZamRunTest(benchmark::State &state, const Workload &w)
{
    auto m = machineWithProgram(w.program);
    TapeShelf shelf; // as the test command keeps one for a class
    std::size_t passed = 0;
    for (auto _ : state) {
        const CasesFile file = parseCases(w.cases, kFields);
        const std::vector<CaseResult> results =
            runCases(m->Transitions, file.cases, {.maxSteps = 32767, .jobs = 1}, shelf);
        passed = static_cast<std::size_t>(std::count_if(results.begin(), results.end(),
                                                        [](const auto &r) { return r.passed(); }));
        benchmark::DoNotOptimize(passed);
    }
    if (passed != w.passing)
        state.SkipWithError("not the cases expected passed");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(w.count));
}
BENCHMARK_CAPTURE(ZamRunTest, AdderCases, kAdder);
BENCHMARK_CAPTURE(ZamRunTest, DoublingCases, kDoublingWork);
BENCHMARK_CAPTURE(ZamRunTest, MarkingCases, kMarkingWork);
BENCHMARK_CAPTURE(ZamRunTest, LoopingCases, kLoopingWork);
BENCHMARK_CAPTURE(ZamRunTest, FallingCases, kFallingWork);

// The floor: split each line at "|", read the count, run the steps on a
// plain array and compare the cells between the first and last written one.
void Floor(benchmark::State &state, const Workload &w)
{
    auto m = machineWithProgram(w.program);
    const CompiledProgram program(m->Transitions, "001", "000");
    const CompiledProgram::Action *actions = program.actions();
    std::vector<unsigned char> tape = zam::bench::floorTape();
    std::size_t passed = 0;
    for (auto _ : state) {
        passed = 0;
        std::string_view rest = w.cases;
        while (!rest.empty()) {
            const std::size_t end = std::min(rest.find('\n'), rest.size());
            const std::string_view line = rest.substr(0, end);
            rest.remove_prefix(std::min(end + 1, rest.size()));
            if (line.empty() || line.front() == '#')
                continue;
            passed += zam::bench::floorCase(line, actions, tape);
        }
        benchmark::DoNotOptimize(passed);
    }
    if (passed != w.passing)
        state.SkipWithError("not the cases expected passed");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(w.count));
}
BENCHMARK_CAPTURE(Floor, AdderCases, kAdder);
BENCHMARK_CAPTURE(Floor, DoublingCases, kDoublingWork);
BENCHMARK_CAPTURE(Floor, MarkingCases, kMarkingWork);
BENCHMARK_CAPTURE(Floor, LoopingCases, kLoopingWork);
BENCHMARK_CAPTURE(Floor, FallingCases, kFallingWork);

// The two halves of ZamRunTest_AdderCases, to tell where its time goes.
void ParseCases(benchmark::State &state, const Workload &w)
{
    for (auto _ : state) {
        const CasesFile file = parseCases(w.cases, kFields);
        benchmark::DoNotOptimize(file.cases.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(w.count));
}
BENCHMARK_CAPTURE(ParseCases, AdderCases, kAdder);

void RunCases(benchmark::State &state, const Workload &w)
{
    auto m = machineWithProgram(w.program);
    const CasesFile file = parseCases(w.cases, kFields);
    TapeShelf shelf;
    for (auto _ : state) {
        const std::vector<CaseResult> results =
            runCases(m->Transitions, file.cases, {.maxSteps = 32767, .jobs = 1}, shelf);
        benchmark::DoNotOptimize(results.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(w.count));
}
BENCHMARK_CAPTURE(RunCases, AdderCases, kAdder);

// Failed cases cost a look back (the first missing line, and for a case at
// its step limit whether it never halts): the doubling's cases with a tape
// one cell too long expected, and a marking that walks off for ever, each
// beside the same runs passing.
std::string doublingCasesFailing()
{
    return casesOverOnes(
        "unary doubling, a cell too many", [](int n) { return ones(2 * n + 1); },
        [](int n) { return 2 * n * n + 4 * n + 2; });
}

const Workload kDoublingFailing{kDoubling, doublingCasesFailing(), 400, 0};

// Marking for ever: 32767 transitions each, stopped at the limit.
const std::string kEndlessMarking = "001 1 001 X R\n001 - 001 - R\n";

std::string endlessCases(const char *transitions)
{
    std::string text = "# marking for ever\n";
    for (int n = 1; n <= 40; ++n)
        text += ones(n) + " | * | " + transitions + "\n";
    return text;
}

const Workload kEndlessFailing{kEndlessMarking, endlessCases(""), 40, 0};
const Workload kEndlessPassing{kEndlessMarking, endlessCases(">32767"), 40, 40};

void FailedCases(benchmark::State &state, const Workload &w)
{
    auto m = machineWithProgram(w.program);
    const CasesFile file = parseCases(w.cases, kFields);
    TapeShelf shelf;
    std::size_t passed = 0;
    for (auto _ : state) {
        const std::vector<CaseResult> results =
            runCases(m->Transitions, file.cases, {.maxSteps = 32767, .jobs = 1}, shelf);
        passed = static_cast<std::size_t>(std::count_if(results.begin(), results.end(),
                                                        [](const auto &r) { return r.passed(); }));
        benchmark::DoNotOptimize(results.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(w.count));
    state.counters["passed"] = static_cast<double>(passed);
}
BENCHMARK_CAPTURE(FailedCases, DoublingFailing, kDoublingFailing);
BENCHMARK_CAPTURE(FailedCases, DoublingPassing, kDoublingWork);
BENCHMARK_CAPTURE(FailedCases, EndlessFailing, kEndlessFailing);
BENCHMARK_CAPTURE(FailedCases, EndlessPassing, kEndlessPassing);

} // namespace

int main(int argc, char **argv)
{
    // A case of zam-run test within twice the least a loop doing the same
    // reading, steps and comparison takes, for short cases and for long ones,
    // for short ones where no run of steps is taken at once, and for failing
    // ones, looked at again for the step that found no line; a case stopped
    // at its limit, looked at for why it never halts, against the same run
    // passing as a >N case.
    return zam::bench::runWithRatios(
        argc, argv,
        {{"ZamRunTest/AdderCases", "Floor/AdderCases", 2.0},
         {"ZamRunTest/DoublingCases", "Floor/DoublingCases", 2.0},
         {"ZamRunTest/MarkingCases", "Floor/MarkingCases", 2.0},
         {"ZamRunTest/LoopingCases", "Floor/LoopingCases", 2.0},
         {"ZamRunTest/FallingCases", "Floor/FallingCases", 2.0},
         {"FailedCases/EndlessFailing", "FailedCases/EndlessPassing", 2.0}});
}
