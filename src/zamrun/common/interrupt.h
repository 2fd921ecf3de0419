#pragma once

#include <atomic>
#include <cstdint>

namespace zam::cli {

// Set by Ctrl-C (SIGINT) or SIGTERM once watchInterrupt has run; the runs
// look at it and end early, and the command reports what it has (its JUnit
// file complete) with exit status 130.
const std::atomic<bool> &interruptFlag();
bool interrupted();
void watchInterrupt();

// Whether an interrupt ended the run; if so, says on standard error, after
// all that standard output holds, how many transitions it made.
bool reportInterrupted(std::uint64_t transitions);

} // namespace zam::cli
