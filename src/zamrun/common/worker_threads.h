#pragma once

#include <functional>

namespace zam::cli {

// Runs task on `count` threads at once, the calling one among them, and
// returns when every one has returned. Where the operating system refuses a
// thread (a memory or process limit), half of those started leave before the
// task begins anywhere, so that their stacks are given back for the others'
// work; the task then runs on the rest. An exception a task throws (out of memory)
// is thrown again here once all have returned.
void runOnThreads(unsigned count, const std::function<void()> &task);

// The processors this process may run on (its affinity, as taskset or a
// container's CPU set limits it), at least 1.
unsigned usableProcessors();

} // namespace zam::cli
