#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace zam::cli {

// Set by Ctrl-C (SIGINT) or SIGTERM once watchInterrupt has run; the runs
// look at it and end early, and the command reports what it has (its JUnit
// file complete) with exit status 130.
const std::atomic<bool> &interruptFlag();
bool interrupted();
void watchInterrupt();

// What a command says on standard error when an interrupt ended its run
// after `transitions` transitions.
std::string interruptedAfter(std::uint64_t transitions);

} // namespace zam::cli
