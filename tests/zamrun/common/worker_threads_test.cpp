#include "zamrun/common/worker_threads.h"

#include <gtest/gtest.h>

#include <sched.h>

namespace zam::cli {
namespace {

// A process held to one processor (as taskset -c 0 holds it) is told one,
// however many the machine has.
TEST(UsableProcessors, AreThoseTheProcessMayRunOn)
{
    cpu_set_t all;
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(usableProcessors(), static_cast<unsigned>(CPU_COUNT(&all)));
    int first = 0;
    while (!CPU_ISSET(first, &all))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    const unsigned held = usableProcessors();
    ASSERT_EQ(::sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(held, 1u);
}

} // namespace
} // namespace zam::cli
