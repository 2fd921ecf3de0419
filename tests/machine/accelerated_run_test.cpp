#include "engine_cases.h"
#include "machine/accelerated_run.h"
#include "machine/engine.h"
#include "machine/program_source.h"
#include "machine/run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <random>
#include <string>

namespace zam {
namespace {

using namespace engine_cases;

// Every output of a run that zam-run shows or tests look at.
struct Outcome {
    std::uint64_t transitions;
    Text state;
    bool atFinal;
    Text cells;
    std::size_t headIndex;
    std::int64_t left, right, head;
    std::int64_t headOffset;
    std::int16_t symbolCode;
    bool lost;
    Text view; // positions 4980..5020, '?' where there is no cell
    Text tape;
    bool atTapeCellLimit;
    bool operator==(const Outcome &) const = default;
};

void PrintTo(const Outcome &o, std::ostream *os)
{
    *os << o.transitions << " transitions, state \"" << o.state << "\""
        << (o.atFinal ? " final" : "") << (o.atTapeCellLimit ? " at the tape cell limit" : "")
        << ", head " << o.headIndex << " of " << o.cells.size() << " cells, visited " << o.left
        << ".." << o.right << " at " << o.head << ", offset " << o.headOffset << ", code "
        << o.symbolCode << ", view \"" << o.view << "\"";
}

template <typename Run> Outcome outcomeOf(const Run &run)
{
    const EngineRun::Visited v = run.visited();
    Text view;
    for (std::size_t p = 4980; p <= 5020; ++p) {
        const std::optional<unsigned char> c = run.cell(p);
        view += c ? static_cast<char>(*c) : '?';
    }
    return {run.transitions(),
            run.stateText(),
            run.atFinal(),
            Text(run.cells()),
            run.headIndex(),
            v.left,
            v.right,
            v.head,
            run.headOffset(),
            run.symbolCode(),
            run.lost().has_value(),
            view,
            run.tape(),
            run.atTapeCellLimit()};
}

struct RunSetup {
    std::string program;
    std::string qinit = "001";
    std::string qend = "000";
    std::string blank = "-";
    std::string input;
    std::uint64_t limit = kMaxSteps;
    std::uint64_t tapeCellLimit = std::numeric_limits<std::uint64_t>::max();
};

Outcome engineOutcome(const CompiledProgram &program, const RunSetup &s, TapeCells cells)
{
    EngineRun run(program, s.blank, s.input, 0, cells);
    run.setTapeCellLimit(s.tapeCellLimit);
    run.run(s.limit);
    return outcomeOf(run);
}

Outcome acceleratedOutcome(const CompiledProgram &program, const RunSetup &s, TapeCells cells,
                           const AcceleratedRun::Settings &settings, std::uint64_t firstLimit)
{
    AcceleratedRun run(program, s.blank, s.input, 0, cells);
    run.setSettings(settings);
    run.setTapeCellLimit(s.tapeCellLimit);
    run.restart(program, s.blank, s.input, 0, cells);
    // A run stopped and taken on again ends where one run ends.
    run.run(std::min(firstLimit, s.limit));
    run.run(s.limit);
    return outcomeOf(run);
}

// Blocks of every width from the first step, the widths tried after the
// engine's first steps, and the engine alone.
std::vector<AcceleratedRun::Settings> allSettings()
{
    std::vector<AcceleratedRun::Settings> all;
    for (int width = 1; width <= BlockTape::kMostCells; ++width)
        all.push_back({.width = width, .engineSteps = 0});
    all.push_back({.width = 0, .engineSteps = 0});
    all.push_back({.width = 3, .engineSteps = 777});
    all.push_back({});
    all.push_back({.engineOnly = true});
    return all;
}

std::string settingsName(const AcceleratedRun::Settings &s)
{
    return "width " + std::to_string(s.width) + " after " + std::to_string(s.engineSteps) +
           (s.engineOnly ? " engine only" : "");
}

void expectSameAsEngine(const RunSetup &s, std::uint64_t firstLimit, bool windowToo,
                        const std::vector<AcceleratedRun::Settings> &settingsTried = allSettings())
{
    auto m = machineWithProgram(s.program);
    const CompiledProgram program(m->Transitions, s.qinit, s.qend);
    std::vector<TapeCells> tapes{TapeCells::Unbounded};
    if (windowToo)
        tapes.push_back(TapeCells::Window);
    for (const TapeCells cells : tapes) {
        const Outcome expected = engineOutcome(program, s, cells);
        for (const AcceleratedRun::Settings &settings : settingsTried) {
            SCOPED_TRACE(settingsName(settings));
            EXPECT_EQ(acceleratedOutcome(program, s, cells, settings, firstLimit), expected);
        }
    }
}

class AcceleratedAgainstEngine : public testing::TestWithParam<EngineCase> {};

TEST_P(AcceleratedAgainstEngine, SameOutputsOnBothTapes)
{
    const EngineCase &c = GetParam();
    const RunSetup s{c.program, c.qinit, c.qend,
                     c.blank,   c.input, static_cast<std::uint64_t>(c.runs) * kMaxSteps};
    expectSameAsEngine(s, s.limit / 3, true);
}

INSTANTIATE_TEST_SUITE_P(EngineCases, AcceleratedAgainstEngine, testing::ValuesIn(kCases),
                         [](const auto &info) {
                             std::string n;
                             for (char ch : std::string(info.param.name))
                                 n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

// Random programs over three symbols, many of whose lines repeat (the same
// state, the symbol left, a move), so that their runs grow long; random
// inputs with long runs of one symbol; limits up to a million steps.
RunSetup randomSetup(std::mt19937 &random)
{
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char symbols[] = {'-', '1', 'x'};
    const int states = 2 + pick(5);
    RunSetup s;
    for (int q = 1; q <= states; ++q)
        for (const char read : symbols) {
            if (pick(12) == 0)
                continue; // a missing line
            char line[32];
            const int roll = pick(10);
            int next = 1 + pick(states);
            char write = symbols[pick(3)];
            char move = pick(8) == 0 ? 'N' : pick(2) ? 'R' : 'L';
            if (roll < 4) {
                next = q;
                write = read;
                move = pick(2) ? 'R' : 'L';
            } else if (roll == 4 && pick(4) == 0) {
                next = 0;
            }
            std::snprintf(line, sizeof line, "%03d %c %03d %c %c\n", q, read, next, write, move);
            s.program += line;
        }
    for (int runs = pick(4); runs > 0; --runs)
        s.input += std::string(static_cast<std::size_t>(pick(40)), symbols[pick(3)]);
    const std::uint64_t limits[] = {0, 1, 2, 7, 100, 4097, 65'536, 65'537, 300'001, 1'000'000};
    s.limit = limits[pick(10)];
    return s;
}

// A width of its own from the first step or from a few steps on, the
// widths tried, and the defaults.
std::vector<AcceleratedRun::Settings> randomSettings(std::mt19937 &random)
{
    const std::uint64_t from[] = {0, 1, 100, 5000};
    return {{.width = static_cast<int>(1 + random() % BlockTape::kMostCells),
             .engineSteps = from[random() % 4]},
            {.width = 0, .engineSteps = from[random() % 4]},
            {}};
}

TEST(AcceleratedRun, RandomProgramsGiveTheEnginesOutputs)
{
    std::mt19937 random(20270102);
    for (int i = 0; i < 300; ++i) {
        const RunSetup s = randomSetup(random);
        SCOPED_TRACE(s.program + "input " + s.input + ", limit " + std::to_string(s.limit));
        const std::vector<AcceleratedRun::Settings> settings = randomSettings(random);
        expectSameAsEngine(s, random() % (s.limit + 1), false, settings);
        if (HasFailure())
            return;
    }
}

// The same programs with a limit on the cells the head may stand on, from
// one cell to more than the engine's first steps and a block's stretch: the
// run stops before the same step, on the engine and on blocks, inside a
// block, in a crossing of equal blocks or at its first step.
TEST(AcceleratedRun, RandomProgramsStopAtTheTapeCellLimitAsTheEngineDoes)
{
    std::mt19937 random(20270103);
    const std::uint64_t cellLimits[] = {1, 2, 3, 5, 16, 17, 33, 100, 1000, 4097, 70'000};
    int stopped = 0;
    for (int i = 0; i < 300; ++i) {
        RunSetup s = randomSetup(random);
        s.tapeCellLimit = cellLimits[random() % std::size(cellLimits)];
        if (i % 5 == 0)
            s.limit = 1'000'000;
        SCOPED_TRACE(s.program + "input " + s.input + ", limit " + std::to_string(s.limit) +
                     ", tape cell limit " + std::to_string(s.tapeCellLimit));
        const std::vector<AcceleratedRun::Settings> settings = randomSettings(random);
        expectSameAsEngine(s, random() % (s.limit + 1), false, settings);
        auto m = machineWithProgram(s.program);
        const CompiledProgram program(m->Transitions, s.qinit, s.qend);
        stopped += engineOutcome(program, s, TapeCells::Unbounded).atTapeCellLimit;
        if (HasFailure())
            return;
    }
    // Many of them come to the limit.
    EXPECT_GT(stopped, 100);
}

// Walks and a grower that go far stop at limits past the engine's chunks,
// each way, on every width; the window's tape has no such limit.
TEST(AcceleratedRun, LongRunsStopAtTheTapeCellLimitAsTheEngineDoes)
{
    const std::string grower = "001 1 001 1 R\n001 - 002 1 L\n002 1 002 1 L\n002 - 001 1 R\n";
    const RunSetup runs[] = {
        {"001 - 001 1 R\n", "001", "000", "-", "", 50'000'000, 1'000'003},
        {"001 - 001 - L\n", "001", "000", "-", "", 50'000'000, 300'017},
        {"001 - 002 x L\n002 - 001 y L\n", "001", "000", "-", "", 50'000'000, 200'001},
        {grower, "001", "000", "-", "", 200'000'000, 10'001},
        {grower, "001", "000", "-", "111", 200'000'000, 4},
        {kCounter, "001", "000", "-", "0", 50'000'000, 20},
    };
    for (const RunSetup &s : runs) {
        SCOPED_TRACE(s.program + "tape cell limit " + std::to_string(s.tapeCellLimit));
        expectSameAsEngine(s, s.limit / 7, false);
        auto m = machineWithProgram(s.program);
        const CompiledProgram program(m->Transitions, s.qinit, s.qend);
        const Outcome engine = engineOutcome(program, s, TapeCells::Unbounded);
        EXPECT_TRUE(engine.atTapeCellLimit);
        EXPECT_EQ(static_cast<std::uint64_t>(engine.right - engine.left + 1), s.tapeCellLimit);
        EXPECT_FALSE(engineOutcome(program, s, TapeCells::Window).atTapeCellLimit);
    }
}

// A state named to stop at ends the run at the first step that enters it,
// as stepping the engine until then does: one that keeps the run in it for
// ever (as the unary universal machine's 026 does), and one the run may
// pass through, on blocks and on the engine alone (a two-character blank
// keeps the run there).
TEST(AcceleratedRun, StopsAtTheFirstStepIntoAStateNamed)
{
    std::mt19937 random(33);
    for (int i = 0; i < 80; ++i) {
        RunSetup s = randomSetup(random);
        const bool keeps = i % 2 == 0;
        if (keeps)
            s.program += "003 - 003 - N\n003 1 003 1 R\n003 x 003 x L\n";
        if (i % 3 == 0)
            s.blank = "-x";
        s.limit = std::min<std::uint64_t>(s.limit, 300'001);
        if (i == 1) {
            // The empty state passed through: its row 0 leads back to 001.
            s = {"001 1 001 1 R\n000 - 002 y N\n002 y 001 y R\n", "001", "999", "-", "11", 100'000};
        }
        SCOPED_TRACE(s.program + "input " + s.input + ", limit " + std::to_string(s.limit));
        auto m = machineWithProgram(s.program);
        const CompiledProgram program(m->Transitions, s.qinit, s.qend);
        // The empty state, where missing lines lead, keeps the run when row
        // 0 has no lines.
        const Text stopState = i % 4 == 1 ? "" : "003";
        EngineRun stepped(program, s.blank, s.input, 0, TapeCells::Unbounded);
        while (!stepped.atFinal() && stepped.stateText() != stopState &&
               stepped.transitions() < s.limit)
            stepped.run(stepped.transitions() + 1);
        const Outcome expected = outcomeOf(stepped);
        for (const AcceleratedRun::Settings &settings : allSettings()) {
            SCOPED_TRACE(settingsName(settings));
            AcceleratedRun run(program, s.blank, s.input, 0, TapeCells::Unbounded);
            run.setSettings(settings);
            run.stopAt(stopState);
            run.restart(program, s.blank, s.input, 0, TapeCells::Unbounded);
            run.run(s.limit / 2);
            run.run(s.limit);
            EXPECT_EQ(outcomeOf(run), expected);
            EXPECT_EQ(run.atStop(), stepped.atFinal() || stepped.stateText() == stopState);
        }
        if (HasFailure())
            return;
    }
}

// Counts past what the engine makes in a test, each against the engine.
TEST(AcceleratedRun, LongRunsGiveTheEnginesOutputs)
{
    const RunSetup grower{"001 1 001 1 R\n001 - 002 1 L\n002 1 002 1 L\n002 - 001 1 R\n",
                          "001",
                          "000",
                          "-",
                          "",
                          200'000'000};
    expectSameAsEngine(grower, 123'456'789, false);
    const RunSetup counter{kCounter, "001", "000", "-", "0", 5'000'000};
    expectSameAsEngine(counter, 3, false);
}

// One run restarted case after case, as test reuses it, gives each time
// what the engine gives on a fresh tape: after a run that went over to
// blocks, after a program of another width, on either tape.
TEST(AcceleratedRun, RestartGivesWhatAFreshEngineGives)
{
    const std::string grower = "001 1 001 1 R\n001 - 002 1 L\n002 1 002 1 L\n002 - 001 1 R\n";
    const RunSetup runs[] = {{kBeaver5, "001", "000", "0", "", 50'000'000},
                             {kAdder, "001", "000", "-", "11+1"},
                             {grower, "001", "000", "-", "", 40'000'000},
                             {kCounter, "001", "000", "-", "0", 3'000'000},
                             {kBeaver4, "001", "000", "0", "", 1000},
                             {grower, "001", "000", "-", "111", 90'000},
                             {kAdder, "001", "000", "ab", "11+1", kMaxSteps},
                             {kBeaver5, "001", "000", "0", "", 200'000}};
    std::vector<std::unique_ptr<Machine>> machines;
    std::vector<std::unique_ptr<CompiledProgram>> programs;
    for (const RunSetup &r : runs) {
        machines.push_back(machineWithProgram(r.program));
        programs.push_back(
            std::make_unique<CompiledProgram>(machines.back()->Transitions, r.qinit, r.qend));
    }
    for (const TapeCells cells : {TapeCells::Unbounded, TapeCells::Window}) {
        AcceleratedRun reused(*programs[0], "-", "", 0, cells);
        for (std::size_t i = 0; i < std::size(runs); ++i) {
            SCOPED_TRACE(i);
            reused.restart(*programs[i], runs[i].blank, runs[i].input, 0, cells);
            reused.run(runs[i].limit);
            EXPECT_EQ(outcomeOf(reused), engineOutcome(*programs[i], runs[i], cells));
        }
    }
}

// A cell holding code 255 leaves the symbol code as the cell before set it,
// which a block's steps do not know: a program that writes it, an input or
// a blank that holds it keep the run on the engine.
TEST(AcceleratedRun, CodeTwoFiftyFiveKeepsToTheEngine)
{
    const std::string writes = "001 - 002 \xff R\n002 - 001 1 L\n001 \xff 001 \xff R\n"
                               "001 1 001 1 R\n002 1 002 1 R\n";
    const std::string reads = "001 - 001 - R\n001 1 001 1 R\n";
    const RunSetup cases[] = {{writes, "001", "000", "-", "", 300'000},
                              {reads, "001", "000", "-",
                               "11\xff"
                               "11",
                               300'000},
                              {reads, "001", "000", "\xff", "11", 300'000}};
    for (const RunSetup &s : cases) {
        SCOPED_TRACE(s.input);
        expectSameAsEngine(s, 1000, false);
        auto m = machineWithProgram(s.program);
        const CompiledProgram program(m->Transitions, s.qinit, s.qend);
        AcceleratedRun run(program, s.blank, s.input, 0, TapeCells::Unbounded);
        run.setSettings({.width = 4, .engineSteps = 0});
        run.restart(program, s.blank, s.input, 0, TapeCells::Unbounded);
        run.run(s.limit);
        EXPECT_FALSE(run.onBlocks());
    }
}

// Blocks reach in no time a count the engine would take years over; a tape
// wider than memory can hold is out of memory, as the engine's would be.
TEST(AcceleratedRun, TapeBeyondMemoryIsOutOfMemory)
{
    auto m = machineWithProgram("001 - 001 - R\n");
    const CompiledProgram program(m->Transitions, "001", "000");
    AcceleratedRun run(program, "-", "", 0, TapeCells::Unbounded);
    const std::uint64_t most = std::numeric_limits<std::int64_t>::max();
    run.run(most);
    EXPECT_EQ(run.transitions(), most);
    EXPECT_EQ(run.visited().right, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(run.visited().head, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(run.cell(5020), '-');
    EXPECT_THROW(run.cells(), std::bad_alloc);
}

// The mirror walk, left over blanks, crosses its blocks from their right
// ends, whatever their width.
TEST(AcceleratedRun, WalkLeftToTheLargestLimitAtOnce)
{
    auto m = machineWithProgram("001 - 001 - L\n");
    const CompiledProgram program(m->Transitions, "001", "000");
    const std::int64_t most = std::numeric_limits<std::int64_t>::max();
    for (int width = 1; width <= BlockTape::kMostCells; ++width) {
        SCOPED_TRACE(width);
        AcceleratedRun run(program, "-", "", 0, TapeCells::Unbounded);
        run.setSettings({.width = width, .engineSteps = 0});
        run.restart(program, "-", "", 0, TapeCells::Unbounded);
        run.run(static_cast<std::uint64_t>(most));
        EXPECT_EQ(run.transitions(), static_cast<std::uint64_t>(most));
        EXPECT_EQ(run.visited().left, -most);
        EXPECT_EQ(run.visited().head, -most);
        EXPECT_EQ(run.visited().right, 0);
    }
}

const std::string kBeaver2 = "001 0 002 1 R\n001 1 002 1 L\n002 0 001 1 L\n002 1 000 1 R\n";
// The three-state champions of ones and of steps.
const std::string kBeaver3Ones = "001 0 002 1 R\n001 1 000 1 R\n002 0 003 0 R\n002 1 002 1 R\n"
                                 "003 0 003 1 L\n003 1 001 1 L\n";
const std::string kBeaver3Steps = "001 0 002 1 R\n001 1 000 1 R\n002 0 002 1 L\n002 1 003 0 R\n"
                                  "003 0 003 1 L\n003 1 001 1 L\n";

struct BeaverCase {
    const char *name;
    const std::string *program;
    std::uint64_t transitions;
    std::size_t ones;
};

void PrintTo(const BeaverCase &c, std::ostream *os)
{
    *os << c.name;
}

class BusyBeaver : public testing::TestWithParam<BeaverCase> {};

TEST_P(BusyBeaver, ReachesItsPublishedValuesOnBlocks)
{
    const BeaverCase &c = GetParam();
    auto m = machineWithProgram(*c.program);
    const CompiledProgram program(m->Transitions, "001", "000");
    for (const AcceleratedRun::Settings &settings : allSettings()) {
        SCOPED_TRACE(settingsName(settings));
        AcceleratedRun run(program, "0", "", 0, TapeCells::Unbounded);
        run.setSettings(settings);
        run.restart(program, "0", "", 0, TapeCells::Unbounded);
        run.run(std::numeric_limits<std::int64_t>::max());
        EXPECT_TRUE(run.atFinal());
        EXPECT_EQ(run.transitions(), c.transitions);
        const std::string_view cells = run.cells();
        EXPECT_EQ(static_cast<std::size_t>(std::count(cells.begin(), cells.end(), '1')), c.ones);
    }
}

INSTANTIATE_TEST_SUITE_P(Champions, BusyBeaver,
                         testing::Values(BeaverCase{"two_states", &kBeaver2, 6, 4},
                                         BeaverCase{"three_states_most_ones", &kBeaver3Ones, 14, 6},
                                         BeaverCase{"three_states_most_steps", &kBeaver3Steps, 21,
                                                    5},
                                         BeaverCase{"four_states", &kBeaver4, 107, 13},
                                         BeaverCase{"five_states", &kBeaver5, 47'176'870, 4098}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AcceleratedRun, FiveStateBeaverGoesOverToBlocksByItself)
{
    auto m = machineWithProgram(kBeaver5);
    const CompiledProgram program(m->Transitions, "001", "000");
    AcceleratedRun run(program, "0", "", 0, TapeCells::Unbounded);
    run.run(std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(run.onBlocks());
    EXPECT_EQ(run.transitions(), 47'176'870u);
}

} // namespace
} // namespace zam
