#pragma once

#include "machine/line_layout.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace zam {

// The dense table of actions: one entry for every state 0-10000 and every
// symbol code 0-255, found by two direct indexes. An entry is empty or holds
// at most seven characters (an action). The table is reserved whole but its
// memory is only made real for the rows that are written.
class TransitionTable {
public:
    static constexpr int kStates = 10001;
    static constexpr int kSymbols = 256;
    static constexpr std::size_t kActionLength = kActionColumns.count;

    TransitionTable();

    // The entry at (state, code); both must lie within the table.
    std::string_view entry(int state, int code) const
    {
        const Entry &e = entries_[index(state, code)];
        return {e.chars, e.length};
    }
    // Stores the first seven characters of action.
    void set(int state, int code, std::string_view action);
    void clear(int state, int code) { entries_[index(state, code)].length = 0; }

private:
    struct Entry {
        char chars[kActionLength];
        std::uint8_t length;
    };
    static_assert(sizeof(Entry) == 8);
    struct FreeMemory {
        void operator()(Entry *p) const;
    };

    static std::size_t index(int state, int code)
    {
        return static_cast<std::size_t>(state) * kSymbols + static_cast<std::size_t>(code);
    }

    std::unique_ptr<Entry[], FreeMemory> entries_;
};

} // namespace zam
