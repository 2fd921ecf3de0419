// zam-run test's cost a case: the cases file read and every case run on one
// thread, beside its floor, a minimal loop doing the same reading of the
// lines, the same steps through the compiled table and the same comparison
// of the written part, on a tape it keeps from case to case.

#include "common/ratio_report.h"
#include "machine/engine.h"
#include "machine/program_source.h"
#include "support/programs.h"
#include "zamrun/case_runner.h"
#include "zamrun/cases_file.h"
#include "zamrun/decimal.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <vector>

namespace {

using namespace zam;
using namespace zam::cli;

// 400 cases of the unary adder, from 1+1 to twenty ones plus twenty: 5 to 44
// transitions each, as short as a class's cases are.
std::string adderCases()
{
    std::string text = "# unary adder\n";
    for (int a = 1; a <= 20; ++a)
        for (int b = 1; b <= 20; ++b)
            text += std::string(static_cast<std::size_t>(a), '1') + "+" +
                    std::string(static_cast<std::size_t>(b), '1') + " | " +
                    std::string(static_cast<std::size_t>(a + b), '1') + " | " + decimal(a + b + 3) +
                    "\n";
    return text;
}

const std::string kCases = adderCases();
constexpr std::size_t kCaseCount = 400;
const Fields kFields{"001", "000", "-"};

void ZamRunTest_AdderCases(benchmark::State &state)
{
    auto m = machineWithProgram(testing_support::unaryAdderProgram("\n"));
    std::size_t passed = 0;
    for (auto _ : state) {
        const CasesFile file = parseCases(kCases, kFields);
        const std::vector<CaseResult> results = runCases(m->Transitions, file.cases, 32767, 1);
        passed = static_cast<std::size_t>(std::count_if(results.begin(), results.end(),
                                                        [](const auto &r) { return r.passed(); }));
        benchmark::DoNotOptimize(passed);
    }
    if (passed != kCaseCount)
        state.SkipWithError("not every case passed");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kCaseCount));
}
BENCHMARK(ZamRunTest_AdderCases);

std::string_view trimmed(std::string_view t)
{
    const std::size_t from = t.find_first_not_of(" \t");
    if (from == std::string_view::npos)
        return {};
    return t.substr(from, t.find_last_not_of(" \t") - from + 1);
}

// The floor: split each line at "|", read the count, run the steps on a
// plain array and compare the cells between the first and last written one.
void Floor_AdderCases(benchmark::State &state)
{
    auto m = machineWithProgram(testing_support::unaryAdderProgram("\n"));
    const CompiledProgram program(m->Transitions, "001", "000");
    const CompiledProgram::Action *actions = program.actions();
    std::vector<unsigned char> tape(2 * 32768 + 10002, '-');
    std::size_t passed = 0;
    for (auto _ : state) {
        passed = 0;
        std::string_view rest = kCases;
        while (!rest.empty()) {
            const std::size_t end = std::min(rest.find('\n'), rest.size());
            const std::string_view line = rest.substr(0, end);
            rest.remove_prefix(std::min(end + 1, rest.size()));
            if (line.empty() || line.front() == '#')
                continue;
            const std::size_t bar1 = line.find('|');
            const std::size_t bar2 = line.find('|', bar1 + 1);
            const std::string_view input = trimmed(line.substr(0, bar1));
            const std::string_view expected = trimmed(line.substr(bar1 + 1, bar2 - bar1 - 1));
            const std::string_view count = trimmed(line.substr(bar2 + 1));
            std::uint64_t transitions = 0;
            std::from_chars(count.data(), count.data() + count.size(), transitions);

            const std::size_t start = 32768;
            std::copy(input.begin(), input.end(), tape.begin() + start);
            std::size_t head = start, low = start, high = start + input.size() - 1;
            std::int32_t s = 0;
            std::uint64_t n = 0;
            for (; n < 32767; ++n) {
                const CompiledProgram::Action &a =
                    actions[static_cast<std::size_t>(s) * 256 + tape[head]];
                if (a.write >= 0)
                    tape[head] = static_cast<unsigned char>(a.write);
                head = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(head) + a.move);
                low = std::min(low, head), high = std::max(high, head);
                s = a.next;
                if (a.toFinal) {
                    ++n;
                    break;
                }
            }
            std::size_t first = low, last = high + 1;
            while (first < last && tape[first] == '-')
                ++first;
            while (last > first && tape[last - 1] == '-')
                --last;
            const bool same = n == transitions && last - first == expected.size() &&
                              std::equal(expected.begin(), expected.end(), tape.begin() + first);
            passed += same;
            std::fill(tape.begin() + low, tape.begin() + high + 1, '-');
        }
        benchmark::DoNotOptimize(passed);
    }
    if (passed != kCaseCount)
        state.SkipWithError("not every case passed");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kCaseCount));
}
BENCHMARK(Floor_AdderCases);

// The two halves of ZamRunTest_AdderCases, to tell where its time goes.
void ParseCases_AdderCases(benchmark::State &state)
{
    for (auto _ : state) {
        const CasesFile file = parseCases(kCases, kFields);
        benchmark::DoNotOptimize(file.cases.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kCaseCount));
}
BENCHMARK(ParseCases_AdderCases);

void RunCases_AdderCases(benchmark::State &state)
{
    auto m = machineWithProgram(testing_support::unaryAdderProgram("\n"));
    const CasesFile file = parseCases(kCases, kFields);
    for (auto _ : state) {
        const std::vector<CaseResult> results = runCases(m->Transitions, file.cases, 32767, 1);
        benchmark::DoNotOptimize(results.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kCaseCount));
}
BENCHMARK(RunCases_AdderCases);

} // namespace

int main(int argc, char **argv)
{
    // A case of zam-run test within twice the least a loop doing the same
    // reading, steps and comparison takes.
    return zam::bench::runWithRatios(argc, argv,
                                     {{"ZamRunTest_AdderCases", "Floor_AdderCases", 2.0}});
}
