/*
 * Turns signals into a flag that running code polls. The handler does nothing but set it, and all
 * reporting happens later in ordinary code.
 */
#include "zamrun/common/interrupt.h"

#include "zamrun/common/decimal.h"

#include <csignal>
#include <iostream>

namespace zam::cli {
namespace {

std::atomic<bool> flag{false};
// A signal handler may touch only lock-free atomics.
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void onInterrupt(int)
{
    flag.store(true, std::memory_order_relaxed);
}

} // namespace

const std::atomic<bool> &interruptFlag()
{
    return flag;
}

bool interrupted()
{
    return flag.load(std::memory_order_relaxed);
}

void watchInterrupt()
{
    // sa_flags stays zero, so without SA_RESTART a blocking read may return early with EINTR.
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    for (int number : {SIGINT, SIGTERM})
        sigaction(number, &action, nullptr);
}

bool reportInterrupted(std::uint64_t transitions)
{
    if (!interrupted())
        return false;
    std::cout.flush();
    std::cerr << "zam-run: interrupted after " << decimal(transitions) << " transitions\n";
    return true;
}

} // namespace zam::cli
