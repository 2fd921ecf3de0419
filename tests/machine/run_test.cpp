#include "machine/run.h"
#include "support/programs.h"

#include <gtest/gtest.h>

#include <functional>

namespace zam {
namespace {

using testing_support::cacheLines;
using testing_support::kUnaryAdderWithInput;

// A window stand-in: plays a handler at a chosen event point and counts the
// redraws.
class ScriptedHost : public RunHost {
public:
    // point counts the event points from 1 (two per step).
    std::function<void(int point)> atEventPoint;
    int eventPoints = 0;
    int redraws = 0;
    bool ending = false;

    void handlePendingEvents() override
    {
        ++eventPoints;
        if (atEventPoint)
            atEventPoint(eventPoints);
    }
    void showTape() override { ++redraws; }
    bool programEnding() const override { return ending; }
};

class RunTest : public testing::Test {
protected:
    void SetUp() override
    {
        startUp(m);
        cacheLines(m, kUnaryAdderWithInput);
        LEGGIPROG(m);
        m.TapeInput = "11+1";
        loadTape(m, "-", "000");
        m.Running = true;
    }
    std::string around(int from, int to) const
    {
        return m.Tape.str().substr(from - 1, to - from + 1);
    }
    std::int16_t run(const char *qinit = "001", const char *qend = "000")
    {
        return runMachine(m, qinit, qend, host);
    }
    Machine m;
    ScriptedHost host;
};

TEST_F(RunTest, WorkedTraceMakesSixTransitions)
{
    EXPECT_EQ(run(), 6);
    EXPECT_EQ(m.StepCount, 6);
    EXPECT_EQ(m.CurState, "000");
    EXPECT_FALSE(m.Running);
    EXPECT_EQ(around(4997, 5001), "111--");
    EXPECT_EQ(m.Tape.size(), 10002u);
    EXPECT_EQ(host.redraws, 6);
    EXPECT_EQ(host.eventPoints, 12);
}

TEST_F(RunTest, ResumableRunStopsTwiceAStepAndAfterEachShownStep)
{
    using Stop = ResumableRun::Stop;
    ResumableRun resumable(m, "001", "000");
    std::string stops;
    for (Stop stop = resumable.next(host); stop != Stop::Ended; stop = resumable.next(host))
        stops += stop == Stop::EventPoint ? 'e' : 's';
    std::string expected;
    for (int step = 1; step <= 6; ++step)
        expected += "ees";
    EXPECT_EQ(stops, expected);
    EXPECT_EQ(m.StepCount, 6);
    EXPECT_EQ(host.redraws, 6);
    EXPECT_EQ(around(4997, 5001), "111--");
    EXPECT_FALSE(m.Running);
    m.Running = true;
    EXPECT_EQ(resumable.next(host), Stop::Ended);
    EXPECT_EQ(m.StepCount, 6);
}

TEST_F(RunTest, ResumableRunAbandonsTheStepStoppedAt)
{
    using Stop = ResumableRun::Stop;
    ResumableRun resumable(m, "001", "000");
    ASSERT_EQ(resumable.next(host), Stop::EventPoint); // step 1, first event point
    ASSERT_EQ(resumable.next(host), Stop::EventPoint); // step 1, second event point
    m.Running = false;
    EXPECT_EQ(resumable.next(host), Stop::Ended);
    EXPECT_EQ(m.StepCount, 0);
    EXPECT_EQ(around(5000, 5003), "11+1");
    EXPECT_EQ(host.redraws, 0);
}

TEST_F(RunTest, NoStepWhenQinitEqualsQendOrNotRunning)
{
    EXPECT_EQ(run("000", "000"), 0);
    EXPECT_FALSE(m.Running);
    m.Running = false;
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(host.eventPoints, 0);
}

TEST_F(RunTest, LowerCaseMoveWritesWithoutMoving)
{
    m.Transitions.set(1, '1', "000 x r");
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(around(5000, 5001), "x1");
}

TEST_F(RunTest, MissingEntryRunsEmptyStepsToTheCap)
{
    m.Transitions.set(1, '1', "005 x R"); // state 005 has nothing on "1"
    EXPECT_EQ(run(), kMaxSteps);
    EXPECT_EQ(m.CurState, "");
    EXPECT_EQ(around(5000, 5003), "1+1-");
    EXPECT_FALSE(m.Running);
}

TEST_F(RunTest, StateOutsideTheTableActsAsAnEmptyEntry)
{
    for (const char *state : {"-01", "2e4", "9E9", "9E999"}) {
        SetUp();
        m.Transitions.set(0, '1', "000 y R"); // an empty next state lands here
        EXPECT_EQ(run(state), 2) << state;
        EXPECT_EQ(m.CurState, "000");
        EXPECT_EQ(around(4999, 5001), "y1+") << state; // y written, then a roll left
    }
}

TEST_F(RunTest, EmptyQendEndsOnTheEmptyState)
{
    m.Transitions.clear(1, '1'); // an empty entry gives an empty next state
    EXPECT_EQ(run("001", ""), 1);
    EXPECT_EQ(m.CurState, "");
}

TEST_F(RunTest, UnbuiltTapeReadsNothingAndChangesNothing)
{
    Machine fresh;
    startUp(fresh);
    fresh.Transitions.set(1, 0, "000 x R"); // the lookup of nothing keeps code 0
    fresh.Running = true;
    EXPECT_EQ(runMachine(fresh, "001", "000", host), 1);
    EXPECT_TRUE(fresh.Tape.empty());
}

struct AbandonCase {
    const char *name;
    // The event point the handler runs at, counted from 1 over the run, two
    // per step: 5 comes before the third step's fetch, 6 after it.
    int point;
    std::function<void(Machine &, ScriptedHost &)> handler;
    int steps;
    std::string tape;
    // What the last fetch left: step 2's when the third step fetched nothing.
    char symbol;
    const char *nextState;
};

TEST_F(RunTest, AStepIsAbandonedWhenAnEventPointStopsTheRun)
{
    const std::string cleared(5, '-');
    const AbandonCase cases[] = {
        {"stop at point 1", 5, [](Machine &r, ScriptedHost &) { r.Running = false; }, 2, "11+1-",
         '1', "001"},
        {"stop at point 2", 6, [](Machine &r, ScriptedHost &) { r.Running = false; }, 2, "11+1-",
         '+', "002"},
        {"clear type", 6,
         [](Machine &r, ScriptedHost &) {
             r.Running = false;
             PULISCINASTRO(r);
         },
         2, cleared, '+', "002"},
        {"load type", 5,
         [](Machine &r, ScriptedHost &) {
             r.TapeInput = "1";
             loadTape(r, "-", "000");
         },
         2, "--1--", '1', "001"},
        {"end", 6, [](Machine &, ScriptedHost &h) { h.ending = true; }, 2, "11+1-", '+', "002"},
        {"stop and start again", 6,
         [](Machine &r, ScriptedHost &) {
             r.Running = false;
             r.Running = true;
         },
         6, "11---", '1', "000"},
    };
    for (const AbandonCase &c : cases) {
        SetUp();
        host = ScriptedHost();
        host.atEventPoint = [&](int point) {
            if (point == c.point)
                c.handler(m, host);
        };
        EXPECT_EQ(run(), c.steps) << c.name;
        EXPECT_EQ(around(4998, 5002), c.tape) << c.name;
        EXPECT_FALSE(m.Running) << c.name;
        EXPECT_EQ(m.SymbolCode, c.symbol) << c.name;
        EXPECT_EQ(m.NextState, c.nextState) << c.name;
    }
}

TEST_F(RunTest, HandlersChangeTheRestOfTheRun)
{
    // A roll by hand at the first event point moves the tape under the
    // machine; a new Qend at the fourth is seen at the next test.
    host.atEventPoint = [&](int point) {
        if (point == 1)
            ROLLASINISTRA(m);
        if (point == 4)
            m.Qend = "002";
    };
    EXPECT_EQ(run(), 2);
    EXPECT_EQ(m.CurState, "002");
    EXPECT_EQ(around(4997, 5001), "1111-");
}

TEST_F(RunTest, DelaysDoNotChangeTheResult)
{
    for (std::int32_t delay : {0, 1000, 100000}) {
        SetUp();
        m.StepDelay = delay;
        EXPECT_EQ(run(), 6) << delay;
        EXPECT_EQ(around(4997, 5001), "111--") << delay;
    }
}

} // namespace
} // namespace zam
