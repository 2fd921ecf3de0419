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
