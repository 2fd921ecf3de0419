#pragma once

#include <atomic>

namespace zam::cli {

// Set by Ctrl-C (SIGINT) once watchInterrupt has run; the runs look at it
// and end early, and the command reports what it has with exit status 130.
const std::atomic<bool> &interruptFlag();
bool interrupted();
void watchInterrupt();

} // namespace zam::cli
