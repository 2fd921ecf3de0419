#pragma once

#include "machine/text.h"

#include <cstddef>
#include <string_view>

namespace zam {

// The fixed columns of a program line, 1-based:
//
//   001 1 002 0 R
//   |   | |   | +-- 13    the move ("R", "L", anything else for none)
//   |   | |   +---- 11    the symbol written
//   |   | +-------- 7-9   the next state
//   |   +---------- 5     the symbol read
//   +-------------- 1-3   the state
//
// The loader stores columns 7-13, the action, as the table entry, so an
// entry holds the same fields six columns to the left. Every reader of a
// line or an entry takes its fields from here; a field of a line cut short
// is shorter or empty.
struct Columns {
    std::size_t first; // 1-based
    std::size_t count;
};

inline constexpr Columns kStateColumns{1, 3};
inline constexpr Columns kReadColumns{5, 1};
inline constexpr Columns kActionColumns{7, 7};

// Within an entry (the action).
inline constexpr Columns kEntryNextColumns{1, 3};
inline constexpr Columns kEntryWrittenColumns{5, 1};
inline constexpr Columns kEntryMoveColumns{7, 1};

// Where columns of an entry stand in the line that stored it.
constexpr Columns inLine(Columns entryColumns)
{
    return {kActionColumns.first - 1 + entryColumns.first, entryColumns.count};
}

inline std::string_view columnsOf(std::string_view text, Columns c)
{
    return mid(text, c.first, c.count);
}

// A program line's fields.
inline std::string_view lineState(std::string_view line)
{
    return columnsOf(line, kStateColumns);
}
inline std::string_view lineRead(std::string_view line)
{
    return columnsOf(line, kReadColumns);
}
inline std::string_view lineAction(std::string_view line)
{
    return columnsOf(line, kActionColumns);
}
inline std::string_view lineNextState(std::string_view line)
{
    return columnsOf(line, inLine(kEntryNextColumns));
}
// Columns 11-13: the symbol written, the column between, the move.
inline std::string_view lineWrittenToMove(std::string_view line)
{
    const Columns written = inLine(kEntryWrittenColumns);
    const Columns move = inLine(kEntryMoveColumns);
    return columnsOf(line, {written.first, move.first + move.count - written.first});
}

// A table entry's fields.
inline std::string_view entryNextState(std::string_view entry)
{
    return columnsOf(entry, kEntryNextColumns);
}
inline std::string_view entryWritten(std::string_view entry)
{
    return columnsOf(entry, kEntryWrittenColumns);
}
inline std::string_view entryMove(std::string_view entry)
{
    return columnsOf(entry, kEntryMoveColumns);
}

} // namespace zam
