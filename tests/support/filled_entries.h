#pragma once

// How much of a transition table is written: the table itself never needs to
// know, and reading every row makes all of its memory resident.

#include "machine/transition_table.h"

namespace zam::testing_support {

// The number of entries of table that are not empty.
inline int countFilled(const TransitionTable &table)
{
    int filled = 0;
    for (int state = 0; state < TransitionTable::kStates; ++state)
        for (int code = 0; code < TransitionTable::kSymbols; ++code)
            filled += !table.entry(state, code).empty();
    return filled;
}

} // namespace zam::testing_support
