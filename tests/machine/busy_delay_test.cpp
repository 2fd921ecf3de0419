#include "machine/busy_delay.h"
#include "machine/run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

namespace zam {
namespace {

// A clock that moves on by a fixed tick each time it is read, so that how
// long the delay waits is told by the clock's own time, not by the machine.
struct TickingClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<TickingClock>;
    static constexpr bool is_steady = true;

    static inline duration tick{1};
    static inline duration now_{0};
    static inline long reads = 0;

    static time_point now()
    {
        ++reads;
        now_ += tick;
        return time_point(now_);
    }
    static void reset(duration newTick)
    {
        tick = newTick;
        now_ = duration{0};
        reads = 0;
    }
};

struct DelayCase {
    std::int32_t counts;
    std::chrono::nanoseconds tick;
};

std::string nameOf(const DelayCase &c)
{
    return std::to_string(c.counts) + "counts_" + std::to_string(c.tick.count()) + "nsTick";
}

void PrintTo(const DelayCase &c, std::ostream *os)
{
    *os << nameOf(c);
}

class BusyDelayTest : public testing::TestWithParam<DelayCase> {};

// The delay lasts its counts' share of time on the clock, however fast the
// clock runs against the counting: within one tick of it.
TEST_P(BusyDelayTest, LastsItsCountsShareOfTime)
{
    const DelayCase c = GetParam();
    TickingClock::reset(c.tick);
    busyDelay<TickingClock>(c.counts);
    const std::chrono::nanoseconds wanted = c.counts * kDelayCountLength;
    EXPECT_GE(TickingClock::now_ - c.tick, wanted);
    EXPECT_LE(TickingClock::now_ - c.tick, wanted + c.tick);
}

INSTANTIATE_TEST_SUITE_P(Counts, BusyDelayTest,
                         testing::Values(DelayCase{1, std::chrono::nanoseconds{1}},
                                         DelayCase{1000, std::chrono::nanoseconds{1}},
                                         DelayCase{1000, std::chrono::nanoseconds{7}},
                                         DelayCase{1000, std::chrono::nanoseconds{50}},
                                         DelayCase{1000, std::chrono::nanoseconds{3}}),
                         [](const testing::TestParamInfo<DelayCase> &info) {
                             return nameOf(info.param);
                         });

// A clock slower than the counts still sees every count performed: each count
// reads it at least once.
TEST(BusyDelay, EveryCountIsPerformed)
{
    TickingClock::reset(std::chrono::microseconds{1});
    busyDelay<TickingClock>(1000);
    EXPECT_GE(TickingClock::reads, 1000 + 1);
}

// Read every 64 counts, as in WebAssembly, the delay lasts the same, within
// one tick, and reads the clock once every 64 counts at the least.
TEST_P(BusyDelayTest, LastsItsCountsShareOfTimeReadEvery64Counts)
{
    const DelayCase c = GetParam();
    TickingClock::reset(c.tick);
    busyDelay<TickingClock, 64>(c.counts);
    const std::chrono::nanoseconds wanted = c.counts * kDelayCountLength;
    EXPECT_GE(TickingClock::now_ - c.tick, wanted);
    EXPECT_LE(TickingClock::now_ - c.tick, wanted + c.tick);
    EXPECT_GE(TickingClock::reads, c.counts / 64 + 1);
}

// A clock as slow to read as a browser's, read every 64 counts: the delay
// still lasts its share, and the clock is read far less often than at every
// count (its 50 microseconds take about 50 readings of a microsecond each).
TEST(BusyDelay, ReadEvery64CountsASlowClockIsNotReadAtEveryCount)
{
    TickingClock::reset(std::chrono::microseconds{1});
    busyDelay<TickingClock, 64>(1000);
    EXPECT_GE(TickingClock::now_ - TickingClock::tick, 1000 * kDelayCountLength);
    EXPECT_LT(TickingClock::reads, 100);
}

// A clock that moves in steps of 100 microseconds, as a browser's does, over
// a time that moves on one microsecond at every reading.
struct SteppingClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<SteppingClock>;
    static constexpr bool is_steady = true;
    static constexpr duration kStep = std::chrono::microseconds{100};

    static inline duration elapsed{0};

    static time_point now()
    {
        elapsed += std::chrono::microseconds{1};
        return time_point((elapsed / kStep) * kStep);
    }
};

// Veloce's delays one after the other on that clock last their share of
// time together, not a step of the clock each.
TEST(BusyDelay, DelaysOneAfterTheOtherKeepTheirTimeOnASteppingClock)
{
    SteppingClock::elapsed = std::chrono::hours{1}; // far from any earlier delay
    const std::chrono::nanoseconds begin = SteppingClock::elapsed;
    for (int step = 0; step < 1000; ++step)
        busyDelay<SteppingClock, 64, SteppingClock::kStep.count()>(kFastDelay);
    const std::chrono::nanoseconds wanted = 1000 * kFastDelay * kDelayCountLength;
    EXPECT_GE(SteppingClock::elapsed - begin, wanted - SteppingClock::kStep);
    EXPECT_LE(SteppingClock::elapsed - begin, wanted + 2 * SteppingClock::kStep);
}

struct GapCase {
    const char *name;
    std::chrono::nanoseconds catchUp;
    std::chrono::nanoseconds gap;
    // The time ten Veloce delays with a gap before each take, from the
    // first one's start, without the clock's readings.
    std::chrono::nanoseconds lasting;
};

void PrintTo(const GapCase &c, std::ostream *os)
{
    *os << c.name;
}

class DelayLineTest : public testing::TestWithParam<GapCase> {};

TEST_P(DelayLineTest, TakesGapsShorterThanItsCatchUpOutOfTheNextDelays)
{
    const GapCase &c = GetParam();
    // 100 nanoseconds a reading, and the gaps the test adds.
    TickingClock::reset(std::chrono::nanoseconds{100});
    TickingClock::now_ = std::chrono::hours{1}; // far from the line's beginning
    DelayLine<TickingClock, 64> line(c.catchUp);
    const std::chrono::nanoseconds begin = TickingClock::now_;
    for (int step = 0; step < 10; ++step) {
        line.delay(kFastDelay);
        TickingClock::now_ += c.gap;
    }
    const std::chrono::nanoseconds took = TickingClock::now_ - c.gap - begin;
    // Each delay reads the clock about 16 times, 100 nanoseconds a reading.
    EXPECT_GE(took, c.lasting);
    EXPECT_LE(took, c.lasting + 10 * std::chrono::microseconds{3});
}

constexpr std::chrono::nanoseconds kVeloce = kFastDelay * kDelayCountLength;
INSTANTIATE_TEST_SUITE_P(
    Gaps, DelayLineTest,
    testing::Values(
        // The page painting for 20 microseconds between delays, a catch-up
        // of 100 microseconds: the ten delays last their 500 together.
        GapCase{"ShortGapsTakenOut", std::chrono::microseconds{100}, std::chrono::microseconds{20},
                10 * kVeloce},
        // Gaps longer than the catch-up: each delay begins afresh after one.
        GapCase{"LongGapsBeginAfresh", std::chrono::microseconds{100}, std::chrono::milliseconds{1},
                10 * kVeloce + std::chrono::milliseconds{1} * 9},
        // A delay beginning the whole catch-up late (the gap and the
        // clock's reading at its start) begins afresh too.
        GapCase{"GapOfTheWholeCatchUpBeginsAfresh", std::chrono::microseconds{100},
                std::chrono::nanoseconds{99900},
                10 * kVeloce + std::chrono::nanoseconds{99900} * 9},
        // No catch-up, as the desktop runs: each delay from its own start.
        GapCase{"NoCatchUpEachDelayItsOwn", std::chrono::nanoseconds{0},
                std::chrono::microseconds{20}, 10 * kVeloce + std::chrono::microseconds{20} * 9}),
    [](const testing::TestParamInfo<GapCase> &info) { return std::string(info.param.name); });

TEST(BusyDelay, NoCountsNoDelay)
{
    for (std::int32_t counts : {0, -1}) {
        TickingClock::reset(std::chrono::nanoseconds{1});
        busyDelay<TickingClock>(counts);
        EXPECT_EQ(TickingClock::now_, std::chrono::nanoseconds{0}) << counts;
    }
}

// The two speeds: about two steps a second at Lento, about 20000 at Veloce.
TEST(BusyDelay, TheSpeedsLastHalfASecondAndFiftyMicroseconds)
{
    EXPECT_EQ(kSlowDelay * kDelayCountLength, std::chrono::milliseconds{500});
    EXPECT_EQ(kFastDelay * kDelayCountLength, std::chrono::microseconds{50});
}

} // namespace
} // namespace zam
