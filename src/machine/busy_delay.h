#pragma once

#include <chrono>
#include <cstdint>

namespace zam {

// How long one count of the step delay lasts, on any processor: Lento's
// 10000000 counts last half a second, Veloce's 1000 counts 50 microseconds.
inline constexpr std::chrono::nanoseconds kDelayCountLength{50};

// Counts from 1 to counts, doing nothing else. Each count is performed, then
// waits, reading Clock, until its share of the delay has passed since the
// delay began: the delay is the time counts counts take, whatever the speed
// of the processor. No timer and no sleep: the thread stays busy throughout.
template <typename Clock = std::chrono::steady_clock> void busyDelay(std::int32_t counts)
{
    if (counts <= 0)
        return;
    const typename Clock::time_point start = Clock::now();
    for (std::int32_t i = 1; i <= counts; ++i) {
        asm volatile("" : : "r"(i) : "memory"); // keeps the count from being optimised away
        const auto due = start + i * kDelayCountLength;
        while (Clock::now() < due) {
        }
    }
}

} // namespace zam
