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
// line or an entry takes its fields through LineFields and EntryFields; a
// field of a line cut short is shorter or empty.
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

static_assert(inLine(kEntryNextColumns).first == 7 && inLine(kEntryWrittenColumns).first == 11 &&
              inLine(kEntryMoveColumns).first == 13);

// The columns from the first of `from` to the last of `to`.
constexpr Columns span(Columns from, Columns to)
{
    return {from.first, to.first + to.count - from.first};
}

static_assert(span(kStateColumns, inLine(kEntryMoveColumns)).count == 13);

// The 1-based columns of a line as messages name them.
constexpr int firstColumn(Columns c)
{
    return static_cast<int>(c.first);
}

constexpr int lastColumn(Columns c)
{
    return static_cast<int>(c.first + c.count - 1);
}

inline constexpr int kStateColumn = firstColumn(kStateColumns);
inline constexpr int kReadColumn = firstColumn(kReadColumns);
inline constexpr int kNextColumn = firstColumn(inLine(kEntryNextColumns));
inline constexpr int kWrittenColumn = firstColumn(inLine(kEntryWrittenColumns));
inline constexpr int kMoveColumn = firstColumn(inLine(kEntryMoveColumns));

static_assert(kStateColumn == 1 && kReadColumn == 5 && kNextColumn == 7 && kWrittenColumn == 11 &&
              kMoveColumn == 13);

// The columns c of text; shorter or empty where text ends.
inline std::string_view columnsOf(std::string_view text, Columns c)
{
    return mid(text, c.first, c.count);
}

// The fields of a program line, read in place.
class LineFields {
public:
    explicit LineFields(std::string_view line) : line_(line) {}

    std::string_view state() const { return columnsOf(line_, kStateColumns); }
    std::string_view read() const { return columnsOf(line_, kReadColumns); }
    std::string_view action() const { return columnsOf(line_, kActionColumns); }
    // Columns 1-13: the state, the symbol read and the action.
    std::string_view transition() const
    {
        return columnsOf(line_, span(kStateColumns, inLine(kEntryMoveColumns)));
    }
    std::string_view nextState() const { return columnsOf(line_, inLine(kEntryNextColumns)); }
    // Columns 11-13: the symbol written, the column between, the move.
    std::string_view writtenToMove() const
    {
        return columnsOf(line_, span(inLine(kEntryWrittenColumns), inLine(kEntryMoveColumns)));
    }

private:
    std::string_view line_;
};

// The fields of a table entry, read in place.
class EntryFields {
public:
    explicit EntryFields(std::string_view entry) : entry_(entry) {}

    std::string_view nextState() const { return columnsOf(entry_, kEntryNextColumns); }
    std::string_view written() const { return columnsOf(entry_, kEntryWrittenColumns); }
    std::string_view move() const { return columnsOf(entry_, kEntryMoveColumns); }

private:
    std::string_view entry_;
};

} // namespace zam
