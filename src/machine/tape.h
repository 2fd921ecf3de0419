#pragma once

#include "machine/text.h"

#include <cstdint>
#include <map>

namespace zam {

// "Load Type" builds the tape from this many copies of the blank.
inline constexpr std::size_t kLoadedTapeCopies = 10002;
// The head's position on the tape, from start-up on; it never changes.
inline constexpr std::int16_t kHeadPosition = 5000;
// The window shows kShownCells cells of the tape, numbered from 0; the
// head's is cell kShownHeadCell, with as many cells on either side.
inline constexpr int kShownCells = 41;
inline constexpr int kShownHeadCell = 20;

// The tape: a text of one character per cell, positions 1-based. The head
// never moves; a move rolls the cells 1 to 10001 one place under it, losing
// what goes past an end and repeating the end cell inward. Positions after
// 10001 are kept as built and never rolled.
//
// A roll is constant time: the rolled part lives in a wider buffer and a roll
// moves its start, so no character is copied but the repeated end cell.
//
// The positions after 10001 are only ever the blank the tape was built from,
// repeated, save for a cell written there by hand; they are kept as that
// pattern, their count and the cells written, so that a blank of thousands
// of characters costs no more than a blank of one.
class TapeText {
public:
    static constexpr std::size_t kRolledCells = 10001;

    TapeText() = default;

    // The tape becomes `copies` copies of `blank` one after the other; an
    // empty blank gives an empty tape. The previous tape's memory goes.
    void build(std::string_view blank, std::size_t copies);

    std::size_t size() const { return rolled_ + tailSize_; }
    bool empty() const { return size() == 0; }

    // The character at position p as a text: empty when p lies outside.
    std::string_view charAt(std::size_t p) const
    {
        if (p >= 1 && p <= rolled_)
            return {buffer_.data() + start_ + p - 1, 1};
        if (p > rolled_ && p <= size())
            return tailCharAt(p - rolled_ - 1);
        return {};
    }

    // Positions 1..10001 (fewer on a shorter tape) one after the other.
    std::string_view rolledCells() const { return {buffer_.data() + start_, rolled_}; }

    // Sets position p to the first character of r; nothing when r is empty
    // or p lies outside the tape.
    void replace(std::size_t p, std::string_view r);

    // The characters formerly at 2..10001 to 1..10000; the one at 10001 stays.
    void rollLeft();
    // The characters formerly at 1..10000 to 2..10001; the one at 1 stays.
    void rollRight();
    // Positions 1..10001 set to c.
    void fillRolled(char c);

    // The whole tape written out, every position.
    Text str() const;

private:
    static constexpr std::size_t kSlack = 1 << 16;
    void recentre();
    // The character at index i of the part after the rolled cells.
    std::string_view tailCharAt(std::size_t i) const;

    std::string buffer_;
    std::size_t start_ = 0;  // index in buffer_ of position 1
    std::size_t rolled_ = 0; // positions 1..rolled_ are rolled

    Text pattern_;                            // the blank the tail repeats
    std::size_t tailPhase_ = 0;               // index in pattern_ of the tail's first cell
    std::size_t tailSize_ = 0;                // positions after rolled_
    std::map<std::size_t, char> tailWritten_; // tail index -> character written there
};

} // namespace zam
