#pragma once

#include <chrono>
#include <cstdint>

namespace zam {

// How long one count of the step delay lasts, on any processor: Lento's
// 10000000 counts last half a second, Veloce's 1000 counts 50 microseconds.
inline constexpr std::chrono::nanoseconds kDelayCountLength{50};

// How many counts the delay performs between two readings of its clock: one
// where reading the clock costs less than a count's share of time, as a
// native clock does; more in WebAssembly, where each reading is a call out to
// the browser's clock of some hundreds of nanoseconds, and reading it at
// every count would make the delay last that much longer a count.
//
// And the step in which the clock moves: none natively; in WebAssembly the
// browser's clock moves in steps of 100 microseconds (it is coarsened for
// pages that are not isolated), longer than Veloce's whole delay, so that a
// delay timed on it alone would wait for the clock's next step, twice
// Veloce's time on average.
#if defined(__EMSCRIPTEN__)
inline constexpr std::int32_t kCountsPerClockReading = 64;
inline constexpr std::chrono::nanoseconds kClockStep = std::chrono::microseconds{100};
#else
inline constexpr std::int32_t kCountsPerClockReading = 1;
inline constexpr std::chrono::nanoseconds kClockStep{0};
#endif

// The delays of one run, on one time line. Each delay counts from 1 to its
// counts, doing nothing else. Each count is performed; after every
// countsPerReading counts, and after the last, the delay waits, reading
// Clock, until the share of the counts made so far has passed since it began:
// the delay is the time its counts take, whatever the speed of the processor.
// No timer and no sleep: the thread stays busy throughout.
//
// A delay that begins less than catchUp after the previous one was due begins
// where that one was due: the time spent between two delays (the step, and
// what a front end does at its event points) is then taken out of the next
// ones, so that the run keeps its counts' share of time together. With a
// catchUp of nothing each delay begins when it is called; on a clock that
// moves in steps a catchUp of at least a step keeps delays one after the
// other, as a run's steps at Veloce, from lasting a step of the clock each;
// a front end that paints between its slices of a run takes a catchUp of a
// few frames. A longer gap (a handler that ran long) begins the line again
// from the delay's own start, with no rush of steps to catch up.
template <typename Clock = std::chrono::steady_clock,
          std::int32_t countsPerReading = kCountsPerClockReading>
class DelayLine {
public:
    explicit DelayLine(std::chrono::nanoseconds catchUp) : catchUp_(catchUp)
    {
        static_assert(countsPerReading >= 1);
    }

    void delay(std::int32_t counts)
    {
        if (counts <= 0)
            return;
        typename Clock::time_point start = Clock::now();
        if (start >= lastDue_ && start - lastDue_ < catchUp_)
            start = lastDue_;
        lastDue_ = start + counts * kDelayCountLength;
        for (std::int32_t i = 1; i <= counts; ++i) {
            asm volatile("" : : "r"(i) : "memory"); // keeps the count from being optimised away
            if (i % countsPerReading != 0 && i != counts)
                continue;
            const auto due = start + i * kDelayCountLength;
            while (Clock::now() < due) {
            }
        }
    }

private:
    std::chrono::nanoseconds catchUp_;
    typename Clock::time_point lastDue_{};
};

// One delay of counts counts on the time line all such calls share, whose
// catchUp is the clock's step (clockStep).
template <typename Clock = std::chrono::steady_clock,
          std::int32_t countsPerReading = kCountsPerClockReading,
          std::int64_t clockStepNanoseconds = kClockStep.count()>
void busyDelay(std::int32_t counts)
{
    static DelayLine<Clock, countsPerReading> line{std::chrono::nanoseconds{clockStepNanoseconds}};
    line.delay(counts);
}

} // namespace zam
