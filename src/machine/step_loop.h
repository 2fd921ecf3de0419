#pragma once

// The step loop both tapes share: read, look up, write, move, over a buffer
// of cells, with what happens at a move left to the tape (its ends).

#include "machine/compiled_program.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace zam {

// What a run carries from step to step besides its tape: the state, the
// symbol code it last read and the count of transitions made.
struct Control {
    std::int32_t state = 0;
    unsigned code = 0;
    std::uint64_t transitions = 0;
};

// Where the head stands in the buffer, and the lowest and highest index it
// has stood on.
struct Reach {
    std::ptrdiff_t head;
    std::ptrdiff_t low;
    std::ptrdiff_t high;
};

// How many of the `most` cells from h on, going by `move`, hold c: the
// steps of an action that repeats, which the head takes over them.
inline std::uint64_t cellsHolding(const unsigned char *b, std::ptrdiff_t h, std::int8_t move,
                                  unsigned c, std::uint64_t most)
{
    std::uint64_t k = 0;
    if (move > 0)
        while (k < most && b[h + static_cast<std::ptrdiff_t>(k)] == c)
            ++k;
    else
        while (k < most && b[h - static_cast<std::ptrdiff_t>(k)] == c)
            ++k;
    return k;
}

// Ends the head cannot reach in the steps asked: nothing is copied or
// looked for at a move.
class NoEnds {
public:
    explicit NoEnds(const unsigned char *b) : b_(b) {}
    // The steps of an action that repeats, at most `most`, from h over the
    // cells holding c.
    std::uint64_t overRun(std::ptrdiff_t h, std::int8_t move, unsigned c, std::uint64_t most) const
    {
        return cellsHolding(b_, h, move, c, most);
    }
    // After a step that moved by `move` to h: whether the run must stop.
    static constexpr bool moved(std::ptrdiff_t, std::int8_t) { return false; }
    static constexpr bool stopped() { return false; }

private:
    const unsigned char *b_;
};

// At most `steps` steps from where `at` and `reach` stand, over buffer b,
// until an action that ends the run or one after which `ends` says stop;
// runs of one step taken at once through ends.overRun. Counts the steps in
// at.transitions.
template <typename Ends>
inline void walk(const CompiledProgram::Action *actions, unsigned char *b, std::uint64_t steps,
                 Control &at, Reach &reach, Ends &ends)
{
    std::int32_t s = at.state;
    unsigned code = at.code;
    std::ptrdiff_t h = reach.head;
    std::ptrdiff_t low = reach.low;
    std::ptrdiff_t high = reach.high;
    std::uint64_t n = 0;
    while (n < steps) {
        const unsigned c = b[h];
        code = c == kNoSymbolCode ? code : c;
        const CompiledProgram::Action a =
            actions[static_cast<std::size_t>(s) * CompiledProgram::kSymbols + code];
        if (a.repeats && c == code) {
            // The steps over the cells holding c ahead, all at once.
            const std::uint64_t k = ends.overRun(h, a.move, c, steps - n);
            h += a.move * static_cast<std::ptrdiff_t>(k);
            n += k;
            low = std::min(low, h);
            high = std::max(high, h);
            if (ends.stopped())
                break;
            continue;
        }
        b[h] = a.write < 0 ? static_cast<unsigned char>(c) : static_cast<unsigned char>(a.write);
        h += a.move;
        low = std::min(low, h);
        high = std::max(high, h);
        s = a.next;
        ++n;
        if (ends.moved(h, a.move) || a.endsRun)
            break;
    }
    at = {s, code, at.transitions + n};
    reach = {h, low, high};
}

} // namespace zam
