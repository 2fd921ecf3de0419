#include "machine/engine.h"
#include "support/programs.h"
#include "support/start_reference.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace zam {
namespace {

using testing_support::runWithEngine;
using testing_support::runWithStart;

struct EngineCase {
    const char *name;
    std::string program; // file bytes, CR LF or lone LF
    std::string qinit = "001";
    std::string qend = "000";
    std::string blank = "-";
    std::string input;
};

const std::string kAdder = testing_support::unaryAdderProgram("\n");
// Counts in binary to the left of the head for ever, moving at every step.
const std::string kCounter = "001 0 001 0 R\n001 1 001 1 R\n001 - 002 - L\n"
                             "002 1 002 0 L\n002 0 003 1 R\n002 - 003 1 R\n"
                             "003 0 003 0 R\n003 1 003 1 R\n003 - 002 - L\n";

const std::vector<EngineCase> kCases = {
    {"unary adder", kAdder, "001", "000", "-", "11+1"},
    {"adder with the input not ending", kAdder, "001", "000", "-", "111+"},
    {"row outside the table", "001 1 -01 1 R\n", "001", "000", "-", "1"},
    {"state too large for 32 bits", "001 1 9e9 1 R\n", "001", "000", "-", "1"},
    {"code 255 keeps the previous symbol code", "001 a 002 b R\n002 a 000 c N\n002 \xff 003 d R\n",
     "001", "000", "-", "a\xff"},
    {"code 255 first, column of LEGGIPROG", "001 \xff 000 x N\n", "001", "000", "-", "\xff"},
    {"empty entries repeat row 0", "001 1 002 1 R\n", "001", "000", "-", "11"},
    {"row 0 entry for the blank", "001 1 002 1 R\n000 - 003 x R\n", "001", "999", "-", "1"},
    {"two-character blank", kAdder, "001", "000", "ab", "11+1"},
    {"empty blank: empty tape", kAdder, "001", "000", "", "11+1"},
    {"empty blank with empty final state", "001 1 002 1 R\n", "001", "", "", ""},
    {"empty final state ends on the empty entry", "001 1 002 1 R\n", "001", "", "-", "1"},
    {"Qinit equal to Qend", kAdder, "000", "000", "-", "11+1"},
    {"lower-case moves do not move", "001 1 002 x r\n002 - 003 y l\n002 1 000 z N\n", "001", "000",
     "-", "1"},
    {"runs off the right end", "001 - 001 x R\n", "001", "000", "-", ""},
    {"runs off the left end", "001 - 001 y L\n", "001", "000", "-", ""},
    {"right end then back", "001 - 001 x R\n001 x 002 x L\n002 x 002 z L\n", "001", "000", "-", ""},
    {"left end with two-character blank", "001 a 001 y L\n001 b 001 z L\n", "001", "000", "ab", ""},
    {"binary counter to the limit", kCounter, "001", "000", "-", "0"},
    {"long Qinit text", kAdder, "001 extra", "000", "-", "11+1"},
    {"half-even state texts", "2.5 1 3.5 1 R\n004 - 000 y N\n", "2.5", "000", "-", "1"},
    {"tape input past the head's side", kAdder, "001", "000", "-", std::string(80, '1')},
};

void PrintTo(const EngineCase &c, std::ostream *os)
{
    *os << c.name;
}

class EngineAgainstStart : public testing::TestWithParam<EngineCase> {};

TEST_P(EngineAgainstStart, SameCountStateAndTape)
{
    const EngineCase &c = GetParam();
    auto m = machineWithProgram(c.program);
    auto expected = runWithStart(*m, c.qinit, c.qend, c.blank, c.input);
    auto reference = machineWithProgram(c.program);
    EXPECT_EQ(runWithEngine(*reference, c.qinit, c.qend, c.blank, c.input), expected);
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
        EXPECT_EQ(reused.rolledCells(), fresh.rolledCells());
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

} // namespace
} // namespace zam
