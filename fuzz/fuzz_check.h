#pragma once

// What a fuzz target asserts: a broken invariant aborts with its message,
// which libFuzzer reports as a crash with the input that caused it.

#include <cstdio>
#include <cstdlib>

#define ZAM_CHECK(condition)                                                                       \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "invariant broken: %s (%s:%d)\n", #condition, __FILE__,           \
                         __LINE__);                                                                \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)
