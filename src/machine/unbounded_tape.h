#pragma once

#include "machine/step_loop.h"
#include "machine/text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace zam {

// The tape without ends: the head moves over a buffer that grows when the
// head nears one of its ends, its memory in proportion to the cells
// visited. Its cells repeat the blank as "Load Type" repeats it, the input
// from the head onward.
class UnboundedTape {
public:
    // The cells the head has stood on, as offsets from the cell it began
    // on (negative to the left), and where it stands now.
    struct Visited {
        std::int64_t left = 0;
        std::int64_t right = 0;
        std::int64_t head = 0;
    };

    // blank is not empty.
    UnboundedTape(std::string_view blank, std::string_view tapeInput);

    // At most `steps` steps (fewer when the run ends or the head nears an
    // end of the buffer), from and into `at`, the head standing on at most
    // mostCells cells: none when the next step would take it onto one more.
    void run(const CompiledProgram::Action *actions, Control &at, std::uint64_t steps,
             std::uint64_t mostCells);
    // Whether the head has stood on mostCells cells and the step from `at`
    // would take it onto one more.
    bool atCellLimit(const CompiledProgram::Action *actions, const Control &at,
                     std::uint64_t mostCells) const;

    Visited visited() const { return {lowest_ - origin_, highest_ - origin_, head_ - origin_}; }
    // p counts as on the window's tape, the head's cell at kHeadPosition;
    // every p is on the tape.
    unsigned char cell(std::size_t p) const;
    // The cells visited and those the input wrote.
    std::string_view cells() const;
    std::size_t headIndex() const { return static_cast<std::size_t>(head_ - lowest_); }

private:
    // The buffer grows when the head comes this close to an end.
    static constexpr std::ptrdiff_t kMargin = 1 << 12;

    // Room before the head meets an end of the buffer.
    std::ptrdiff_t room() const { return std::min(head_, std::ssize(buffer_) - 1 - head_); }
    // Steps the head may take, whichever way, before it could stand on more
    // than mostCells cells.
    std::uint64_t roomWithin(std::uint64_t mostCells) const;
    void makeRoom();
    // The blank's character at `offset` cells from where the head began.
    unsigned char blankAt(std::ptrdiff_t offset) const;
    // Cells from..to-1 of `cells` set to the blank, cell origin being where
    // the head began.
    void fillBlank(std::vector<unsigned char> &cells, std::ptrdiff_t from, std::ptrdiff_t to,
                   std::ptrdiff_t origin) const;

    std::vector<unsigned char> buffer_;
    Text blank_;
    // Indexes in buffer_ of the head, of the cell it began on, of the
    // leftmost and rightmost cells visited, and the end of what the input
    // wrote.
    std::ptrdiff_t head_ = 0;
    std::ptrdiff_t origin_ = 0;
    std::ptrdiff_t lowest_ = 0;
    std::ptrdiff_t highest_ = 0;
    std::ptrdiff_t inputEnd_ = 0;
};

} // namespace zam
