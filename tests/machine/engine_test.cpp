#include "engine_cases.h"
#include "machine/engine.h"
#include "support/programs.h"
#include "support/start_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <tuple>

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
    auto core = machineWithProgram(c.program);
    EXPECT_EQ(runWithEngine(*core, c.qinit, c.qend, c.blank, c.input,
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

    auto core = machineWithProgram(c.program);
    const CompiledProgram program(core->Transitions, c.qinit, c.qend);
    EngineRun stepped(program, c.blank, c.input, core->SymbolCode);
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
// Everything a run gives that a restart could leave behind.
void expectSameRun(const EngineRun &reused, const EngineRun &fresh)
{
    EXPECT_EQ(reused.transitions(), fresh.transitions());
    EXPECT_EQ(reused.stateText(), fresh.stateText());
    EXPECT_EQ(reused.atFinal(), fresh.atFinal());
    EXPECT_EQ(reused.symbolCode(), fresh.symbolCode());
    EXPECT_EQ(reused.tape(), fresh.tape());
    EXPECT_EQ(reused.cells(), fresh.cells());
    EXPECT_EQ(reused.headIndex(), fresh.headIndex());
    EXPECT_EQ(reused.headOffset(), fresh.headOffset());
    EXPECT_EQ(reused.cell(10002), fresh.cell(10002));
    EXPECT_EQ(reused.touchedPositions(), fresh.touchedPositions());
    const EngineRun::Visited v = reused.visited(), w = fresh.visited();
    EXPECT_EQ(std::tie(v.left, v.right, v.head), std::tie(w.left, w.right, w.head));
    ASSERT_EQ(reused.lost().has_value(), fresh.lost().has_value());
    if (fresh.lost()) {
        EXPECT_EQ(reused.lost()->end, fresh.lost()->end);
        EXPECT_EQ(reused.lost()->step, fresh.lost()->step);
    }
}

// One EngineRun restarted case after case leaves each run as a fresh one
// would: the cells the last run wrote, however far it went, do not stay,
// nor does what it found of lost cells.
TEST(Engine, RestartGivesWhatAFreshRunGives)
{
    struct Run {
        std::string program, blank, input;
        std::uint64_t limit;
        TapeCells cells = TapeCells::Window;
    };
    const std::string drifter = "001 - 001 x L\n001 x 001 x L\n";
    const std::string ends = "001 - 001 x R\n001 y 002 y L\n002 x 002 x L\n002 y 002 y L\n";
    const std::string rightward = "001 - 001 x R\n";
    const std::string overInput = "001 1 001 1 R\n001 - 000 - N\n";
    // The first marks the cell after its input, the last it touches, and
    // halts beside it; the second writes its own mark there, unless it reads
    // the first's.
    const std::string marksY = "001 1 001 1 R\n001 - 000 y L\n";
    const std::string marksZ = "001 1 001 1 R\n001 - 000 z N\n";
    const std::string leftward = "001 - 001 - L\n001 a 001 a L\n001 b 001 b L\n001 1 001 1 L\n";
    const std::vector<Run> runs = {
        {kAdder, "-", "11+1", kMaxSteps},
        {kAdder, "-", "1+1", kMaxSteps},
        {marksY, "-", "1", kMaxSteps},
        {marksZ, "-", "1", kMaxSteps},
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
        // Cells lost, then none, then lost again.
        {rightward, "-", "", 6000},
        {kAdder, "-", "11+1", kMaxSteps},
        {rightward, "-", "", 6000},
        {kAdder, "ab", "11+1", kMaxSteps},
        {kAdder, "-", "11+1", kMaxSteps},
        {kAdder, "", "11+1", kMaxSteps},
        {kAdder, "-", std::string(5003, '1') + "+1", kMaxSteps}, // past the rolled cells
        {kAdder, "-", "11+1", kMaxSteps},
        {kAdder, "_", "11+1", kMaxSteps},
        // The tape without ends among the others, grown far to either side,
        // a blank of two characters under an input of odd length.
        {kAdder, "-", "11+1", kMaxSteps, TapeCells::Unbounded},
        {drifter, "-", "", 9000, TapeCells::Unbounded},
        {leftward, "ab", "111", 9000, TapeCells::Unbounded},
        {rightward, "ab", "1", 9000, TapeCells::Unbounded},
        {kAdder, "ab", "1+1", kMaxSteps, TapeCells::Unbounded},
        {kAdder, "ab", "1+1", kMaxSteps},
        {leftward, "ab", "111", 4000},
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
        const Run &r = runs[i];
        EngineRun fresh(*programs[i], r.blank, r.input, 0, r.cells);
        fresh.run(r.limit);
        reused.restart(*programs[i], r.blank, r.input, 0, r.cells);
        reused.run(r.limit);
        expectSameRun(reused, fresh);
    }
}

// On the tape without ends, the cells it grows on either side repeat the
// blank in step with those "Load Type" lays down: position p holds the
// blank's character (p - 1) mod its length, as on the window's tape before
// any roll, whatever the blank's and the input's lengths.
TEST(TapeWithoutEnds, GrownCellsRepeatTheBlankInStep)
{
    const std::string leftward = "001 - 001 - L\n001 a 001 a L\n001 b 001 b L\n001 c 001 c L\n"
                                 "001 1 001 1 L\n";
    const std::string rightward = "001 - 001 - R\n001 a 001 a R\n001 b 001 b R\n001 c 001 c R\n"
                                  "001 1 001 1 R\n";
    for (const std::string *program : {&leftward, &rightward})
        for (const std::string blank : {"ab", "abc"})
            for (const std::string input : {"1", "11", "111"}) {
                SCOPED_TRACE(testing::Message() << (program == &leftward ? "left " : "right ")
                                                << blank << " " << input);
                auto m = machineWithProgram(*program);
                const CompiledProgram compiled(m->Transitions, "001", "000");
                EngineRun run(compiled, blank, input, 0, TapeCells::Unbounded);
                run.run(9000); // past the window's 5000 cells each side, so grown
                const std::string_view cells = run.cells();
                const std::int64_t first = kHeadPosition + run.visited().left;
                ASSERT_GE(cells.size(), 9000u);
                for (std::size_t i = 0; i < cells.size(); ++i) {
                    const std::int64_t p = first + static_cast<std::int64_t>(i);
                    const std::int64_t n = static_cast<std::int64_t>(blank.size());
                    const std::int64_t inInput = p - kHeadPosition;
                    const char expected =
                        inInput >= 0 && inInput < static_cast<std::int64_t>(input.size())
                            ? input[static_cast<std::size_t>(inInput)]
                            : blank[static_cast<std::size_t>(((p - 1) % n + n) % n)];
                    if (cells[i] != expected) {
                        ADD_FAILURE()
                            << "position " << p << " holds " << cells[i] << ", not " << expected;
                        break;
                    }
                }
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

// A stop state ends a run at the step that enters it, as a step at a time
// finds it, on every tape; run() takes no step in it, step() goes on.
TEST(Engine, StopStateEndsARunAtTheStepThatEntersIt)
{
    auto m = machineWithProgram(kBounce);
    const CompiledProgram program(m->Transitions, "001", "000", "002");
    for (const TapeCells cells : {TapeCells::Window, TapeCells::Unbounded}) {
        // Fifty steps over the ones, the fifty-first onto the blank into 002.
        EngineRun run(program, "-", std::string(50, '1'), 0, cells);
        EXPECT_EQ(run.run(1'000'000), 51u);
        EXPECT_EQ(run.stateText(), "002");
        EXPECT_FALSE(run.atFinal());
        EXPECT_EQ(run.run(1'000'000), 51u);
        // A step in 002 leads to 002 again: run() still takes none.
        run.step();
        EXPECT_EQ(run.run(1'000'000), 52u);
    }
    // On an empty tape the first step goes to the empty state.
    const CompiledProgram stuck(m->Transitions, "001", "000", "");
    EngineRun empty(stuck, "", "11");
    EXPECT_EQ(empty.run(1'000'000), 1u);
    EXPECT_EQ(empty.stateText(), "");
    // Without a stop state the same run goes on to the limit.
    const CompiledProgram plain(m->Transitions, "001", "000");
    EngineRun whole(plain, "-", std::string(50, '1'));
    EXPECT_EQ(whole.run(1'000'000), 1'000'000u);
}

// The busy-beaver champions of four and five states, blank 0, final state 000.
const std::string kBeaver4 = "001 0 002 1 R\n001 1 002 1 L\n002 0 001 1 L\n002 1 003 0 L\n"
                             "003 0 000 1 R\n003 1 004 1 L\n004 0 004 1 R\n004 1 001 0 R\n";
const std::string kBeaver5 = "001 0 002 1 R\n001 1 003 1 L\n002 0 003 1 R\n002 1 002 1 R\n"
                             "003 0 004 1 R\n003 1 005 0 L\n004 0 001 1 L\n004 1 004 1 L\n"
                             "005 0 000 1 R\n005 1 001 0 L\n";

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
    EXPECT_EQ(before.headOffset(), open.headOffset());
}

// The head's cells from the one it began on, whatever the window's tape
// rolled past its ends: on a walk either way far past them, and on an empty
// tape, where nothing moves.
TEST(Engine, HeadOffsetCountsFromTheInputsFirstCell)
{
    auto m = machineWithProgram("001 - 002 x R\n002 - 002 - R\n003 - 003 - L\n003 1 003 1 L\n");
    const CompiledProgram right(m->Transitions, "001", "000");
    const CompiledProgram left(m->Transitions, "003", "000");
    for (const TapeCells cells : {TapeCells::Window, TapeCells::Unbounded}) {
        SCOPED_TRACE(cells == TapeCells::Window ? "window" : "unbounded");
        EngineRun run(right, "-", "", 0, cells);
        EXPECT_EQ(run.headOffset(), 0);
        run.run(200'000);
        EXPECT_EQ(run.headOffset(), 200'000);
        run.restart(left, "-", "11", 0, cells);
        run.run(150'001);
        EXPECT_EQ(run.headOffset(), -150'001);
    }
    EngineRun empty(right, "", "", 0, TapeCells::Window);
    empty.run(10);
    EXPECT_EQ(empty.headOffset(), 0);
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
    // A blank of three characters lies as on the window's tape too, where a
    // pattern shifted by its length less one would not.
    for (std::size_t p = 4990; p <= 5010; ++p)
        EXPECT_EQ(EngineRun(program, "abc", "xx", 0, TapeCells::Unbounded).cell(p),
                  EngineRun(program, "abc", "xx").cell(p))
            << p;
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
    // The same step again and again without a move, the input reaching
    // position 10001: nothing rolls, so nothing goes out.
    {"no move with written ends", "001 1 001 1 N\n", "-", std::string(5002, '1'), std::nullopt},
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

// Runs on the tape without ends whose head may stand on a few cells only.
struct CellLimitCase {
    const char *name;
    const char *program;
    const char *input;
    std::uint64_t cells; // the tape cell limit
    std::uint64_t transitions;
    const char *state;
    bool atLimit;
    std::int64_t left, right, head;
};

void PrintTo(const CellLimitCase &c, std::ostream *os)
{
    *os << c.name;
}

const CellLimitCase kCellLimitCases[] = {
    {"walk right to five cells", "001 - 001 1 R\n", "", 5, 4, "001", true, 0, 4, 4},
    {"walk left over blanks at once", "001 - 001 - L\n", "", 5, 4, "001", true, -4, 0, -4},
    {"one cell, a step that stays on it", "001 - 002 1 N\n002 1 000 1 R\n", "", 1, 1, "002", true,
     0, 0, 0},
    {"the step into the final state past it", "001 - 002 1 R\n002 - 000 1 R\n", "", 2, 1, "002",
     true, 0, 1, 1},
    {"the final state on the last cell", "001 - 002 1 R\n002 - 000 1 N\n", "", 2, 2, "000", false,
     0, 1, 1},
    {"back and forth within the limit",
     "001 - 002 1 R\n002 - 001 1 L\n001 1 002 1 R\n002 1 001 1 L\n", "", 2, 1'000'000, "001", false,
     0, 1, 0},
    {"the input's cells beyond the head's not counted", "001 1 001 1 R\n", "11111111", 3, 2, "001",
     true, 0, 2, 2},
    {"far past the chunks and the buffer's growth", "001 - 001 1 R\n", "", 100'001, 100'000, "001",
     true, 0, 100'000, 100'000},
};

class TapeCellLimit : public testing::TestWithParam<CellLimitCase> {};

// The run stops before the step that would take the head onto one cell
// more, run at once or step by step, and no later run goes past; the limit
// is kept over a restart, and the window's tape has none.
TEST_P(TapeCellLimit, StopsBeforeTheStepPastIt)
{
    const CellLimitCase &c = GetParam();
    auto m = machineWithProgram(c.program);
    const CompiledProgram program(m->Transitions, "001", "000");
    EngineRun run(program, "-", c.input, 0, TapeCells::Unbounded);
    run.setTapeCellLimit(c.cells);
    EXPECT_EQ(run.run(1000), std::min<std::uint64_t>(c.transitions, 1000));
    run.restart(program, "-", c.input, 0, TapeCells::Unbounded);
    EXPECT_EQ(run.run(1'000'000), c.transitions);
    EXPECT_EQ(run.run(1'000'000), c.transitions);
    EXPECT_EQ(run.stateText(), c.state);
    EXPECT_EQ(run.atTapeCellLimit(), c.atLimit);
    EXPECT_EQ(run.visited().left, c.left);
    EXPECT_EQ(run.visited().right, c.right);
    EXPECT_EQ(run.visited().head, c.head);
    EngineRun stepped(program, "-", c.input, 0, TapeCells::Unbounded);
    stepped.setTapeCellLimit(c.cells);
    while (!stepped.atFinal() && !stepped.atTapeCellLimit() &&
           stepped.transitions() < c.transitions)
        stepped.step();
    EXPECT_EQ(stepped.transitions(), c.transitions);
    EXPECT_EQ(stepped.cells(), run.cells());
    EngineRun window(program, "-", c.input);
    window.setTapeCellLimit(c.cells);
    window.run(c.transitions + 1);
    EXPECT_FALSE(window.atTapeCellLimit());
    if (c.atLimit) {
        EXPECT_GT(window.transitions(), c.transitions);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TapeCellLimit, testing::ValuesIn(kCellLimitCases),
                         [](const auto &info) {
                             std::string n;
                             for (char ch : std::string(info.param.name))
                                 n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

} // namespace
} // namespace zam
