/*
 * Checks the rules behind the Start/Stop and clear controls on a bare Machine, with no window.
 * Both controls invert Running and RunToggle, and the caption is read from the machine after the
 * press. The transition counter is plain text, each result feeding the next call.
 */
#include "frontend_rules/run_controls.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zam {
namespace {

struct PressCase {
    const char *name;
    bool running;
    std::int16_t toggle;
    bool runningAfter;
    std::int16_t toggleAfter;
    const char *caption;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure instead
// of the raw bytes.
void PrintTo(const PressCase &c, std::ostream *os)
{
    *os << c.name;
}

class StartStopTest : public testing::TestWithParam<PressCase> {};

TEST_P(StartStopTest, InvertsTheFlagsAndNamesTheCaption)
{
    const PressCase &c = GetParam();
    // A run in progress changes only the return value; the flags and caption must come out the
    // same, so each pass starts from a fresh Machine.
    for (bool runInProgress : {false, true}) {
        Machine m;
        m.Running = c.running;
        m.RunToggle = c.toggle;
        EXPECT_EQ(pressStartStop(m, runInProgress), !runInProgress);
        EXPECT_EQ(m.Running, c.runningAfter);
        EXPECT_EQ(m.RunToggle, c.toggleAfter);
        EXPECT_EQ(startStopCaption(m), c.caption);
    }
}

// The caption follows the toggle after the press, whatever Running is: kTrue16 gives Stop,
// kFalse16 gives Start.
INSTANTIATE_TEST_SUITE_P(
    Flags, StartStopTest,
    testing::Values(PressCase{"Idle", false, kFalse16, true, kTrue16, "Stop"},
                    PressCase{"AfterARun", false, kTrue16, true, kFalse16, "Start"},
                    PressCase{"RunningShowingStart", true, kFalse16, false, kTrue16, "Stop"},
                    PressCase{"RunningShowingStop", true, kTrue16, false, kFalse16, "Start"}),
    [](const testing::TestParamInfo<PressCase> &info) { return std::string(info.param.name); });

TEST(RunControlsTest, CounterGainsABlankAndTheCountOfEachRun)
{
    EXPECT_EQ(kCounterAtStart, "N\xB0 Transizioni:");
    EXPECT_EQ(kCounterAfterClear, "N\xB0Transizioni:");
    const Text afterTwo = counterAfterRun(counterAfterRun(kCounterAtStart, 6), 4);
    EXPECT_EQ(afterTwo, "N\xB0 Transizioni: 6 4");
    EXPECT_EQ(counterAfterRun(kCounterAfterClear, 32767), "N\xB0Transizioni: 32767");
    EXPECT_EQ(counterAfterRun("", 0), " 0");
}

TEST(RunControlsTest, ClearTypeInvertsTheFlagsBlanksTheTapeAndForgetsTheInput)
{
    Machine m;
    startUp(m);
    m.TapeInput = "11+1";
    loadTape(m, "-", "000");
    // Changed after the tape was filled with "-", so an "x" below can only come from clearType;
    // cell 10002 keeping "-" shows that clearing stops before it.
    m.Blank = "x";
    clearType(m);
    EXPECT_TRUE(m.Running);
    EXPECT_EQ(m.RunToggle, kTrue16);
    EXPECT_TRUE(m.TapeInput.empty());
    EXPECT_EQ(m.Tape.charAt(5000), "x");
    EXPECT_EQ(m.Tape.charAt(1), "x");
    EXPECT_EQ(m.Tape.charAt(10002), "-");
}

} // namespace
} // namespace zam
