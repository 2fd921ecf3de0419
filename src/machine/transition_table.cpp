#include "machine/transition_table.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace zam {

TransitionTable::TransitionTable()
{
    // calloc of this size maps zero pages that become resident only when a
    // row is written; value-initialising would touch all 20 MB at once.
    void *memory = std::calloc(static_cast<std::size_t>(kStates) * kSymbols, sizeof(Entry));
    if (!memory)
        throw std::bad_alloc();
    entries_.reset(static_cast<Entry *>(memory));
}

void TransitionTable::FreeMemory::operator()(Entry *p) const
{
    std::free(p);
}

void TransitionTable::set(int state, int code, std::string_view action)
{
    Entry &e = entries_[index(state, code)];
    std::size_t n = std::min(action.size(), kActionLength);
    std::copy_n(action.data(), n, e.chars);
    e.length = static_cast<std::uint8_t>(n);
}

} // namespace zam
