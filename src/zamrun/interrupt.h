#pragma once

#include <atomic>

namespace zam::cli {

// Set by Ctrl-C (SIGINT) or SIGTERM once watchInterrupt has run; the runs
// look at it and end early, and the command reports what it has (its JUnit
// file complete) with exit status 130.
const std::atomic<bool> &interruptFlag();
bool interrupted();
void watchInterrupt();

} // namespace zam::cli
