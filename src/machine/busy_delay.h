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

// Counts from 1 to counts, doing nothing else. Each count is performed; after
// every countsPerReading counts, and after the last, the delay waits, reading
// Clock, until the share of the counts made so far has passed since it began:
// the delay is the time counts counts take, whatever the speed of the
// processor. No timer and no sleep: the thread stays busy throughout.
//
// On a clock that moves in steps (clockStep), a delay that begins less than
// a step after the last one was due begins where that one was due, so that
// delays one after the other, as a run's steps at Veloce, last their share
// of time together, however coarse the clock.
template <typename Clock = std::chrono::steady_clock,
          std::int32_t countsPerReading = kCountsPerClockReading,
          std::int64_t clockStepNanoseconds = kClockStep.count()>
void busyDelay(std::int32_t counts)
{
    static_assert(countsPerReading >= 1);
    if (counts <= 0)
        return;
    typename Clock::time_point start = Clock::now();
    if constexpr (clockStepNanoseconds > 0) {
        static typename Clock::time_point lastDue{};
        if (start >= lastDue && start - lastDue < std::chrono::nanoseconds{clockStepNanoseconds})
            start = lastDue;
        lastDue = start + counts * kDelayCountLength;
    }
    for (std::int32_t i = 1; i <= counts; ++i) {
        asm volatile("" : : "r"(i) : "memory"); // keeps the count from being optimised away
        if (i % countsPerReading != 0 && i != counts)
            continue;
        const auto due = start + i * kDelayCountLength;
        while (Clock::now() < due) {
        }
    }
}

} // namespace zam
