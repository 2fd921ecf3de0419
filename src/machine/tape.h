#pragma once

#include "machine/text.h"

namespace zam {

// The tape: a text of one character per cell, positions 1-based. The head
// never moves; a move rolls the cells 1 to 10001 one place under it, losing
// what goes past an end and repeating the end cell inward. Positions after
// 10001 are kept as built and never rolled.
//
// A roll is constant time: the rolled part lives in a wider buffer and a roll
// moves its start, so no character is copied but the repeated end cell.
class TapeText {
public:
    static constexpr std::size_t kRolledCells = 10001;

    TapeText() = default;
    explicit TapeText(std::string_view whole) { assign(whole); }

    void assign(std::string_view whole);

    std::size_t size() const { return rolled_ + tail_.size(); }
    bool empty() const { return size() == 0; }

    // The character at position p as a text: empty when p lies outside.
    std::string_view charAt(std::size_t p) const
    {
        if (p >= 1 && p <= rolled_)
            return {buffer_.data() + start_ + p - 1, 1};
        if (p > rolled_ && p <= size())
            return {tail_.data() + (p - rolled_ - 1), 1};
        return {};
    }

    // Sets position p to the first character of r; nothing when r is empty
    // or p lies outside the tape.
    void replace(std::size_t p, std::string_view r);

    // The characters formerly at 2..10001 to 1..10000; the one at 10001 stays.
    void rollLeft();
    // The characters formerly at 1..10000 to 2..10001; the one at 1 stays.
    void rollRight();
    // Positions 1..10001 set to c.
    void fillRolled(char c);

    Text str() const;
    bool operator==(std::string_view whole) const { return str() == whole; }

private:
    static constexpr std::size_t kSlack = 1 << 16;
    void recentre();

    std::string buffer_;
    std::size_t start_ = 0;  // index in buffer_ of position 1
    std::size_t rolled_ = 0; // positions 1..rolled_ are rolled
    std::string tail_;       // positions after rolled_
};

} // namespace zam
