#include "engine_cases.h"
#include "machine/engine.h"
#include "support/programs.h"
#include "support/start_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace zam {
namespace {

using testing_support::FetchedStep;
using testing_support::RunOutcome;
using testing_support::runWithEngine;
using testing_support::runWithStart;
using namespace engine_cases;

class EngineAgainstStart : public testing::TestWithParam<EngineCase> {};

TEST_P(EngineAgainstStart, SameCountStateAndTape)
{
    const EngineCase &c = GetParam();
    auto m = machineWithProgram(c.program);
    auto expected = runWithStart(*m, c.qinit, c.qend, c.blank, c.input, c.runs);
    auto reference = machineWithProgram(c.program);
    EXPECT_EQ(runWithEngine(*reference, c.qinit, c.qend, c.blank, c.input,
                            static_cast<std::uint64_t>(c.runs) * kMaxSteps),
              expected);
}

// What a trace of the case shows, step by step, and where it leaves the run.
TEST_P(EngineAgainstStart, StepsOneByOneFetchAndEndAsTheRun)
{
    const EngineCase &c = GetParam();
    auto m = machineWithProgram(c.program);
    std::vector<FetchedStep> fetched;
    const RunOutcome expected =
        runWithStart(*m, c.qinit, c.qend, c.blank, c.input, c.runs, &fetched);

    auto reference = machineWithProgram(c.program);
    const CompiledProgram program(reference->Transitions, c.qinit, c.qend);
    EngineRun stepped(program, c.blank, c.input, reference->SymbolCode);
    const std::uint64_t limit = static_cast<std::uint64_t>(c.runs) * kMaxSteps;
    std::vector<FetchedStep> seen;
    bool numbered = true;
    while (!stepped.atFinal() && stepped.transitions() < limit) {
        EngineRun::Step s = stepped.step();
        numbered = numbered && s.number == seen.size() + 1;
        seen.push_back({s.state, s.read, s.entry});
    }
    EXPECT_TRUE(numbered);
    ASSERT_EQ(seen.size(), fetched.size());
    const auto [got, want] = std::mismatch(seen.begin(), seen.end(), fetched.begin());
    if (got != seen.end())
        ADD_FAILURE() << "step " << got - seen.begin() + 1 << ": " << testing::PrintToString(*got)
                      << ", the window's run fetched " << testing::PrintToString(*want);
    EXPECT_EQ((RunOutcome{static_cast<std::int64_t>(stepped.transitions()), stepped.stateText(),
                          stepped.tape(), stepped.symbolCode()}),
              expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, EngineAgainstStart, testing::ValuesIn(kCases),
                         [](const auto &info) {
                             std::string n;
                             for (char ch : std::string(info.param.name))
                                 n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

TEST(Engine, LimitPastSixteenBitsGoesOnWithTheSameLoop)
{
    auto m = machineWithProgram(kCounter);
    const CompiledProgram program(m->Transitions, "001", "000");
    EngineRun shortRun(program, "-", "0");
    shortRun.run(kMaxSteps);
    EngineRun longRun(program, "-", "0");
    longRun.run(1'000'000);
    EXPECT_EQ(shortRun.transitions(), 32767u);
    EXPECT_EQ(longRun.transitions(), 1'000'000u);
    EXPECT_NE(longRun.tape(), shortRun.tape());
    // Going on from where a shorter run stopped gives the longer run.
    shortRun.run(1'000'000);
    EXPECT_EQ(shortRun.tape(), longRun.tape());
    EXPECT_EQ(shortRun.stateText(), longRun.stateText());
}

TEST(Engine, StepsOneByOneEqualOneRun)
{
    auto m = machineWithProgram(kAdder);
    const CompiledProgram program(m->Transitions, "001", "000");
    EngineRun stepped(program, "-", "11+1");
    std::vector<std::string> seen;
    while (!stepped.atFinal()) {
        EngineRun::Step s = stepped.step();
        seen.push_back(s.state + " " + std::string(1, static_cast<char>(*s.read)) + " " + s.entry);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"001 1 001 1 R", "001 1 001 1 R", "001 + 002 1 R",
                                              "002 1 002 1 R", "002 - 003 - L", "003 1 000 - N"}));
    EngineRun whole(program, "-", "11+1");
    whole.run(kMaxSteps);
    EXPECT_EQ(stepped.tape(), whole.tape());
    EXPECT_EQ(stepped.transitions(), 6u);
}

// One EngineRun restarted case after case leaves each run as a fresh one
// would: the cells the last run wrote, however far it went, do not stay.
TEST(Engine, RestartGivesWhatAFreshRunGives)
{
    struct Run {
        std::string program, blank, input;
        std::uint64_t limit;
    };
    const std::string drifter = "001 - 001 x L\n001 x 001 x L\n";
    const std::string ends = "001 - 001 x R\n001 y 002 y L\n002 x 002 x L\n002 y 002 y L\n";
    const std::string rightward = "001 - 001 x R\n";
    const std::string overInput = "001 1 001 1 R\n001 - 000 - N\n";
    const std::vector<Run> runs = {
        {kAdder, "-", "11+1", kMaxSteps},
        {kAdder, "-", "1+1", kMaxSteps},
        {kCounter, "-", "0", 300},
        {kAdder, "-", "111+11", kMaxSteps},
        {kCounter, "-", "0", kMaxSteps}, // written cells reach an end
        {kAdder, "-", "1+1", kMaxSteps},
        {drifter, "-", "", 7000}, // the head drifts more than half the tape one way
        {kAdder, "-", "", kMaxSteps},
        // The y at the right end repeats inward, the x's lost at the left end
        // come back in as copies: written cells outside the head's path.
        {ends, "-", std::string(5001, '-') + "y", 8001},
        {kAdder, "-", "1+1", kMaxSteps},
        {kCounter, "-", "0", 300'000}, // recentred with its cells near the head
        {kAdder, "-", "1+1", kMaxSteps},
        // Two runs leave the window 6000 cells right of where it began; the
        // next is moved back with its input, and walks to where the input
        // stood before the move.
        {rightward, "-", "", 3000},
        {rightward, "-", "", 3000},
        {overInput, "-", std::string(1200, '1'), 70'000},
        {kAdder, "ab", "11+1", kMaxSteps},
        {kAdder, "-", "11+1", kMaxSteps},
        {kAdder, "", "11+1", kMaxSteps},
        {kAdder, "-", std::string(5003, '1') + "+1", kMaxSteps}, // past the rolled cells
        {kAdder, "-", "11+1", kMaxSteps},
        {kAdder, "_", "11+1", kMaxSteps},
    };
    std::vector<std::unique_ptr<Machine>> machines;
    std::vector<std::unique_ptr<CompiledProgram>> programs;
    for (const Run &r : runs) {
        machines.push_back(machineWithProgram(r.program));
        programs.push_back(
            std::make_unique<CompiledProgram>(machines.back()->Transitions, "001", "000"));
    }
    EngineRun reused(*programs[0], "-", "");
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        EngineRun fresh(*programs[i], runs[i].blank, runs[i].input);
        fresh.run(runs[i].limit);
        reused.restart(*programs[i], runs[i].blank, runs[i].input);
        reused.run(runs[i].limit);
        EXPECT_EQ(reused.transitions(), fresh.transitions());
        EXPECT_EQ(reused.stateText(), fresh.stateText());
        EXPECT_EQ(reused.tape(), fresh.tape());
        EXPECT_EQ(reused.cells(), fresh.cells());
        EXPECT_EQ(reused.cell(10002), fresh.cell(10002));
    }
}

TEST(Engine, StopFlagEndsARun)
{
    auto m = machineWithProgram(kCounter);
    const CompiledProgram program(m->Transitions, "001", "000");
    std::atomic<bool> stop{true};
    EngineRun run(program, "-", "0");
    EXPECT_EQ(run.run(std::numeric_limits<std::int64_t>::max(), &stop), 0u);
}

struct BeaverCase {
    const std::string *program;
    std::uint64_t transitions;
    std::size_t ones;
    std::int64_t cellsVisited;
};

void PrintTo(const BeaverCase &c, std::ostream *os)
{
    *os << c.transitions << " transitions";
}

class TapeWithoutEnds : public testing::TestWithParam<BeaverCase> {};

TEST_P(TapeWithoutEnds, BusyBeaverReachesItsPublishedValues)
{
    const BeaverCase &c = GetParam();
    auto m = machineWithProgram(*c.program);
    const CompiledProgram program(m->Transitions, "001", "000");
    EngineRun run(program, "0", "", 0, TapeCells::Unbounded);
    run.run(std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(run.atFinal());
    EXPECT_EQ(run.transitions(), c.transitions);
    const std::string_view cells = run.cells();
    EXPECT_EQ(static_cast<std::size_t>(std::count(cells.begin(), cells.end(), '1')), c.ones);
    const EngineRun::Visited v = run.visited();
    EXPECT_EQ(v.right - v.left + 1, c.cellsVisited);
    EXPECT_EQ(static_cast<std::int64_t>(run.headIndex()), v.head - v.left);
    EXPECT_FALSE(run.lost());
}

INSTANTIATE_TEST_SUITE_P(Champions, TapeWithoutEnds,
                         testing::Values(BeaverCase{&kBeaver4, 107, 13, 14},
                                         BeaverCase{&kBeaver5, 47'176'870, 4098, 12'289}));

// The window's tape, where the five-state champion first loses a cell.
TEST(TapeWithoutEnds, AgreesWithTheWindowsTapeUntilACellIsLost)
{
    auto m = machineWithProgram(kBeaver5);
    const CompiledProgram program(m->Transitions, "001", "000");
    EngineRun window(program, "0", "");
    window.run(47'176'870);
    ASSERT_TRUE(window.lost());
    const std::uint64_t lostAt = window.lost()->step;
    EngineRun before(program, "0", "");
    before.run(lostAt - 1);
    EngineRun open(program, "0", "", 0, TapeCells::Unbounded);
    open.run(lostAt - 1);
    EXPECT_FALSE(before.lost());
    EXPECT_EQ(open.stateText(), before.stateText());
    // The same cells about the head: the window's positions 1..10001.
    for (std::size_t p = 1; p <= 10001; p += 1)
        ASSERT_EQ(open.cell(p), before.cell(p)) << p;
    EXPECT_EQ(open.cells().find_first_not_of('0') - open.headIndex(),
              before.cells().find_first_not_of('0') - before.headIndex());
}

// Runs of the same step, taken at once, end where one step at a time ends,
// on both tapes, whatever the limit.
TEST(Engine, RunsOfOneStepEndAsStepByStep)
{
    auto m = machineWithProgram(kBounce);
    const CompiledProgram program(m->Transitions, "001", "000");
    for (const TapeCells cells : {TapeCells::Window, TapeCells::Unbounded})
        for (const std::uint64_t limit : {1u, 37u, 50u, 51u, 52u, 1000u, 6000u}) {
            SCOPED_TRACE(limit);
            EngineRun whole(program, "-", std::string(50, '1'), 0, cells);
            whole.run(limit);
            EngineRun stepped(program, "-", std::string(50, '1'), 0, cells);
            while (stepped.transitions() < limit)
                stepped.step();
            EXPECT_EQ(whole.transitions(), limit);
            EXPECT_EQ(whole.cells(), stepped.cells());
            EXPECT_EQ(whole.headIndex(), stepped.headIndex());
            EXPECT_EQ(whole.stateText(), stepped.stateText());
        }
}

// A step at a time gives what a whole run gives on the tape without ends,
// through the buffer's growth at both ends.
TEST(TapeWithoutEnds, StepsOneByOneEqualOneRun)
{
    auto m = machineWithProgram(kBeaver5);
    const CompiledProgram program(m->Transitions, "001", "000");
    EngineRun stepped(program, "0", "", 0, TapeCells::Unbounded);
    for (int i = 0; i < 200'000; ++i)
        stepped.step();
    EngineRun whole(program, "0", "", 0, TapeCells::Unbounded);
    whole.run(200'000);
    EXPECT_EQ(stepped.cells(), whole.cells());
    EXPECT_EQ(stepped.headIndex(), whole.headIndex());
    EXPECT_EQ(stepped.stateText(), whole.stateText());
}

// Cells far from where the head began repeat the blank as "Load Type" lays
// it out, and the input stands from the head onward.
TEST(TapeWithoutEnds, NewCellsRepeatTheBlankAndTheInputStandsAtTheHead)
{
    auto m = machineWithProgram("001 a 001 a L\n001 b 001 b L\n001 x 001 x L\n");
    const CompiledProgram program(m->Transitions, "001", "000");
    EngineRun run(program, "ab", "xx", 0, TapeCells::Unbounded);
    run.run(100'000);
    EngineRun window(program, "ab", "xx");
    // Both heads are at the start; the window's tape repeats "ab" from
    // position 1.
    for (std::size_t p = 4990; p <= 5010; ++p) {
        EngineRun fresh(program, "ab", "xx", 0, TapeCells::Unbounded);
        EXPECT_EQ(fresh.cell(p), window.cell(p)) << p;
    }
    EXPECT_EQ(run.visited().left, -100'000);
    EXPECT_EQ(run.visited().right, 0);
    EXPECT_EQ(run.cells().size(), 100'002u);
    // Position 5000 - 100000 holds the blank's second character.
    EXPECT_EQ(run.cells().substr(run.cells().size() - 4), "baxx");
    EXPECT_EQ(run.cell(5000 - 1), 'a');
    EXPECT_EQ(run.cell(5000), 'b');
    EXPECT_EQ(run.cell(5000 + 1), 'a');
}

struct LossCase {
    const char *name;
    std::string program;
    std::string blank;
    std::string input;
    std::optional<EngineRun::LostCell::End> end; // nothing: no cell lost
    std::uint64_t step = 0;
};

const std::vector<LossCase> kLossCases = {
    // The first x written rolls out of position 1 at the 5000th roll left.
    {"written cells past the left end", "001 - 001 x R\n", "-", "", EngineRun::LostCell::End::Left,
     5000},
    // The first y goes from position 5000 past 10001 at the 5002nd roll.
    {"written cells past the right end", "001 - 001 y L\n", "-", "",
     EngineRun::LostCell::End::Right, 5002},
    // The input's last cell stands at 5003: 4999 rolls right take it out.
    {"the input past the right end", "001 1 001 1 L\n001 - 001 - L\n", "-", "1111",
     EngineRun::LostCell::End::Right, 4999},
    // Runs of the same step: the input's first x goes out at the 5000th
    // roll left, its last one at the 4999th roll right.
    {"a run over written cells past the left end", "001 x 001 x R\n001 - 001 - R\n", "-", "xxxx",
     EngineRun::LostCell::End::Left, 5000},
    {"a run over written cells past the right end", "001 x 001 x L\n001 - 001 - L\n", "-", "xxxx",
     EngineRun::LostCell::End::Right, 4999},
    {"blanks only", "001 - 001 - R\n", "-", "", std::nullopt},
    {"no move", "001 - 001 x N\n001 x 001 y N\n001 y 001 x N\n", "-", "", std::nullopt},
    {"the adder", kAdder, "-", "11+1", std::nullopt},
    {"empty blank", "001 - 001 x R\n", "", "", std::nullopt},
};

void PrintTo(const LossCase &c, std::ostream *os)
{
    *os << c.name;
}

class LostCells : public testing::TestWithParam<LossCase> {};

TEST_P(LostCells, FirstWrittenCellRolledPastAnEnd)
{
    const LossCase &c = GetParam();
    auto m = machineWithProgram(c.program);
    const CompiledProgram program(m->Transitions, "001", "000");
    EngineRun run(program, c.blank, c.input);
    run.run(20'000);
    ASSERT_EQ(run.lost().has_value(), c.end.has_value());
    if (c.end) {
        EXPECT_EQ(run.lost()->end, *c.end);
        EXPECT_EQ(run.lost()->step, c.step);
    }
    // Stepping one at a time finds the same first loss; and the tape without
    // ends loses nothing.
    EngineRun stepped(program, c.blank, c.input);
    for (int i = 0; i < 20'000 && !stepped.atFinal(); ++i)
        stepped.step();
    ASSERT_EQ(stepped.lost().has_value(), c.end.has_value());
    if (c.end) {
        EXPECT_EQ(stepped.lost()->step, c.step);
    }
    EngineRun open(program, c.blank, c.input, 0, TapeCells::Unbounded);
    open.run(20'000);
    EXPECT_FALSE(open.lost());
    EXPECT_EQ(open.transitions(), run.transitions());
}

INSTANTIATE_TEST_SUITE_P(Cases, LostCells, testing::ValuesIn(kLossCases), [](const auto &info) {
    std::string n;
    for (char ch : std::string(info.param.name))
        n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});

} // namespace
} // namespace zam
