#pragma once

#include "machine/step_loop.h"
#include "machine/tape.h"
#include "machine/text.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace zam {

// The window's tape, built as "Load Type" builds it: the head stands still
// while a move rolls the cells 1..10001 under it, losing what goes past an
// end and repeating the end cell inward. The rolled cells live in a wider
// buffer whose window slides by one cell a move; a move copies the one end
// cell a roll repeats inward.
class WindowTape {
public:
    // The first written cell (one that is not the blank's first character)
    // rolled past an end: which end, and the step.
    struct LostCell {
        enum class End { Left, Right };
        End end;
        std::uint64_t step;
    };

    // blank is not empty.
    WindowTape(std::string_view blank, std::string_view tapeInput);
    // Begins again on a fresh tape, keeping the buffers: with the same
    // one-character blank as before only the cells the last run may have
    // changed are set back.
    void restart(std::string_view blank, std::string_view tapeInput);

    // At most `steps` steps (fewer when the run ends or a loss is first
    // seen), from and into `at`.
    void run(const CompiledProgram::Action *actions, Control &at, std::uint64_t steps);

    const std::optional<LostCell> &lost() const { return lost_; }
    std::optional<unsigned char> cell(std::size_t p) const;
    std::string_view cells() const;
    static constexpr std::size_t headIndex() { return kHeadPosition - 1; }
    // The head's cells from the one it began on, the input's first, negative
    // to its left.
    std::int64_t headOffset() const { return headInBuffer() - origin_; }
    std::optional<std::pair<std::size_t, std::size_t>> touchedPositions() const;
    Text tape() const;

private:
    static constexpr std::ptrdiff_t kRolled = TapeText::kRolledCells;
    static constexpr std::ptrdiff_t kHead = kHeadPosition;
    // Room for the window to slide either way between two recentrings.
    static constexpr std::ptrdiff_t kSlack = 1 << 16;
    // Short of this many steps amid blanks, the loop that copies the end
    // cells costs less than coming back for more.
    static constexpr std::uint64_t kFewestStepsAmidBlanks = 256;

    template <bool watchLoss> class RollingEnds;

    // While the touched cells lie fewer than kHead - 1 apart, the end cells
    // a move copies and the cell it rolls out lie outside them.
    bool touchedCellsClearOfEnds() const { return touchedHigh_ - touchedLow_ < kHead - 1; }
    bool onlyTouchedCellsDiffer(std::string_view blank, std::string_view tapeInput) const;
    void build(std::string_view blank, std::string_view tapeInput);
    void setTouchedCellsBack(std::string_view tapeInput);
    // The input's cells are the first touched, and no cell is lost yet.
    void begin(std::size_t inputSize);
    // Moves the rolled cells back to the middle of the buffer when `steps`
    // could slide them past its edge.
    void recentre(std::uint64_t steps);
    // How many steps may go on amid blanks from here, where every cell
    // outside the touched ones holds the blank and they stay far enough from
    // both ends of the window that nothing need be copied or looked for.
    std::uint64_t stepsAmidBlanks() const;
    template <typename Ends>
    void walkWith(const CompiledProgram::Action *actions, Control &at, std::uint64_t steps,
                  Ends &ends);
    std::ptrdiff_t headInBuffer() const { return first_ + kHead - 1; }

    // The rolled cells at first_..first_+10000.
    std::vector<unsigned char> buffer_;
    std::ptrdiff_t first_ = kSlack;
    TapeText built_; // the tape as "Load Type" built it; its cells after 10001 are never rolled
    Text blank_;
    unsigned char blankCode_ = 0;
    std::optional<LostCell> lost_;
    // Whether every cell after 10001 is still the blank (the input did not
    // reach them).
    bool tailIsBlank_ = false;
    // The buffer indices of the first and last cell the head has stood on
    // since the tape was built or restarted, the input's cells included.
    // Outside them the rolled cells hold the blank, as long as they stay
    // clear of the ends.
    std::ptrdiff_t touchedLow_ = 0;
    std::ptrdiff_t touchedHigh_ = 0;
    // The buffer index of the cell the head began on.
    std::ptrdiff_t origin_ = 0;
    // With a one-character blank: every cell of buffer_ outside the touched
    // ones holds the blank, slack included. It holds from the build on for
    // as long as the touched cells stay clear of the ends.
    bool restBlank_ = false;
};

} // namespace zam
