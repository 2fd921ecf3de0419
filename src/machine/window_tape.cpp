#include "machine/window_tape.h"

#include "machine/machine.h"

#include <algorithm>
#include <cstring>

namespace zam {

// The window's ends at a move: the end cell a roll repeats inward is
// copied and, watching for loss, the cell rolled out is looked at.
template <bool watchLoss> class WindowTape::RollingEnds {
public:
    RollingEnds(unsigned char *b, unsigned char blank) : b_(b), blank_(blank) {}

    bool moved(std::ptrdiff_t h, std::int8_t move)
    {
        // Position 10001 after a roll left, position 1 after a roll right;
        // no copy without a move.
        const std::ptrdiff_t end = h + (move < 0 ? 1 - kHead : kRolled - kHead);
        b_[end] = b_[end - move];
        if constexpr (watchLoss) {
            // The old position 1 after a roll left, the old position 10001
            // after a roll right. It stays in the buffer, just outside the
            // window.
            const std::ptrdiff_t out = h + (move > 0 ? -kHead : kRolled + 1 - kHead);
            if (move != 0 && b_[out] != blank_)
                return loses(move);
        }
        return false;
    }

    // The steps over the run of cells holding c from h, at most `most`: the
    // rolls made, the end cells copied and, watching for loss, the first
    // roll that takes a written cell out ends them.
    std::uint64_t overRun(std::ptrdiff_t h, std::int8_t move, unsigned c, std::uint64_t most)
    {
        // The head reads only cells of the window it starts in: their end
        // cells are being copied.
        most = std::min<std::uint64_t>(most, move > 0 ? kRolled - kHead : kHead - 1);
        std::uint64_t k = cellsHolding(b_, h, move, c, most);
        // The ends of the window as it stands.
        const std::ptrdiff_t left = h + 1 - kHead;
        const std::ptrdiff_t right = h + kRolled - kHead;
        if constexpr (watchLoss)
            k = rollsBeforeLoss(move > 0 ? left : right, move, k);
        // Each roll repeats the end cell behind it inward once more (its
        // code copied first, as in recentre).
        if (move > 0) {
            const unsigned char end = b_[right];
            std::fill_n(b_ + right + 1, k, end);
        } else {
            const unsigned char end = b_[left];
            std::fill_n(b_ + left - static_cast<std::ptrdiff_t>(k), k, end);
        }
        return k;
    }

    bool stopped() const { return watchLoss && lost_; }
    // The end a written cell was lost at, when one was.
    std::optional<LostCell::End> lostAt() const
    {
        return lost_ ? std::optional(end_) : std::nullopt;
    }

private:
    // Of k rolls by `move`, those up to the first that takes a written cell
    // out: from `out` on, position 1 onward after rolls left, position 10001
    // back after rolls right.
    std::uint64_t rollsBeforeLoss(std::ptrdiff_t out, std::int8_t move, std::uint64_t k)
    {
        for (std::uint64_t i = 0; i < k; ++i)
            if (b_[out + move * static_cast<std::ptrdiff_t>(i)] != blank_) {
                loses(move);
                return i + 1;
            }
        return k;
    }

    // A written cell goes out at a move by `move`: past the left end when
    // the head moves right (the cells roll left), past the right end when it
    // moves left.
    bool loses(std::int8_t move)
    {
        lost_ = true;
        end_ = move > 0 ? LostCell::End::Left : LostCell::End::Right;
        return true;
    }

    unsigned char *b_;
    unsigned char blank_;
    bool lost_ = false;
    LostCell::End end_ = LostCell::End::Left;
};

WindowTape::WindowTape(std::string_view blank, std::string_view tapeInput)
{
    build(blank, tapeInput);
    begin(tapeInput.size());
}

void WindowTape::restart(std::string_view blank, std::string_view tapeInput)
{
    if (onlyTouchedCellsDiffer(blank, tapeInput))
        setTouchedCellsBack(tapeInput);
    else
        build(blank, tapeInput);
    begin(tapeInput.size());
}

bool WindowTape::onlyTouchedCellsDiffer(std::string_view blank, std::string_view tapeInput) const
{
    // With a longer blank a roll shifts its pattern under every cell.
    return blank.size() == 1 && blank_.size() == 1 && blank_.front() == blank.front() &&
           tailIsBlank_ && std::ssize(tapeInput) <= kRolled - kHead + 1 &&
           touchedCellsClearOfEnds();
}

void WindowTape::setTouchedCellsBack(std::string_view tapeInput)
{
    unsigned char *b = buffer_.data();
    const unsigned char blank = blankCode_; // as in recentre
    std::fill(b + touchedLow_, b + touchedHigh_ + 1, blank);
    std::copy(tapeInput.begin(), tapeInput.end(), b + headInBuffer());
}

void WindowTape::build(std::string_view blank, std::string_view tapeInput)
{
    // "Load Type": 10002 copies of the blank and LEGGINASTRO's input from the
    // head onward (what lies past the end is lost). The positions after 10001
    // are never rolled, so they stay with the built tape; the rolled cells
    // move into the run's own buffer.
    blank_ = blank;
    blankCode_ = codeOf(blank.front());
    tailIsBlank_ = kHead + std::ssize(tapeInput) - 1 <= kRolled;
    first_ = kSlack;
    built_.build(blank, kLoadedTapeCopies);
    for (std::size_t i = 0; i < tapeInput.size(); ++i)
        built_.replace(kHeadPosition + i, tapeInput.substr(i, 1));
    // The slack too holds the blank, so that the cells next to the window do.
    restBlank_ = blank.size() == 1;
    const std::size_t size = TapeText::kRolledCells + 2 * kSlack + 1;
    if (restBlank_)
        buffer_.assign(size, blankCode_);
    else
        buffer_.resize(size);
    const std::string_view rolled = built_.rolledCells();
    std::copy(rolled.begin(), rolled.end(), buffer_.data() + first_);
}

void WindowTape::begin(std::size_t inputSize)
{
    lost_.reset();
    origin_ = headInBuffer();
    touchedLow_ = origin_;
    touchedHigh_ =
        touchedLow_ + std::max<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(inputSize), 1) - 1;
    restBlank_ = restBlank_ && touchedCellsClearOfEnds();
}

void WindowTape::recentre(std::uint64_t steps)
{
    const auto slide = static_cast<std::ptrdiff_t>(steps);
    if (first_ >= slide && first_ + kRolled + slide <= std::ssize(buffer_))
        return;
    const std::ptrdiff_t shift = kSlack - first_;
    unsigned char *b = buffer_.data();
    std::memmove(b + kSlack, b + first_, TapeText::kRolledCells);
    first_ = kSlack;
    // What the move left behind outside the window are copies of its cells.
    if (restBlank_) {
        // The code held apart from the buffer, whose bytes could alias the
        // member: so that each fill is one memset, not a byte-by-byte loop.
        const unsigned char blank = blankCode_;
        std::fill(b, b + kSlack, blank);
        std::fill(b + kSlack + kRolled, b + std::ssize(buffer_), blank);
    }
    touchedLow_ += shift;
    touchedHigh_ += shift;
    origin_ += shift;
}

std::uint64_t WindowTape::stepsAmidBlanks() const
{
    // A step widens the touched cells by one at most.
    if (!restBlank_ || !touchedCellsClearOfEnds())
        return 0;
    return static_cast<std::uint64_t>(kHead - 2 - (touchedHigh_ - touchedLow_));
}

template <typename Ends>
void WindowTape::walkWith(const CompiledProgram::Action *actions, Control &at, std::uint64_t steps,
                          Ends &ends)
{
    Reach reach{headInBuffer(), touchedLow_, touchedHigh_};
    walk(actions, buffer_.data(), steps, at, reach, ends);
    first_ = reach.head - kHead + 1;
    touchedLow_ = reach.low;
    touchedHigh_ = reach.high;
}

void WindowTape::run(const CompiledProgram::Action *actions, Control &at, std::uint64_t steps)
{
    // The window slides at most one cell a step, so that many steps stay
    // inside the buffer once it is recentred.
    steps = std::min(steps, static_cast<std::uint64_t>(kSlack));
    recentre(steps);
    const std::uint64_t amidBlanks = stepsAmidBlanks();
    if (amidBlanks >= std::min(steps, kFewestStepsAmidBlanks)) {
        NoEnds ends(buffer_.data());
        walkWith(actions, at, std::min(steps, amidBlanks), ends);
        return;
    }
    if (lost_) {
        RollingEnds<false> ends(buffer_.data(), blankCode_);
        walkWith(actions, at, steps, ends);
    } else {
        RollingEnds<true> ends(buffer_.data(), blankCode_);
        walkWith(actions, at, steps, ends);
        if (const std::optional<LostCell::End> end = ends.lostAt())
            lost_ = LostCell{*end, at.transitions};
    }
    // Touched cells this far apart may reach an end, whose copies then
    // write them outside.
    restBlank_ = restBlank_ && touchedCellsClearOfEnds();
}

std::optional<unsigned char> WindowTape::cell(std::size_t p) const
{
    if (p < 1 || p > built_.size())
        return std::nullopt;
    if (p <= TapeText::kRolledCells)
        return buffer_[static_cast<std::size_t>(first_) + p - 1];
    return codeOf(built_.charAt(p).front());
}

std::string_view WindowTape::cells() const
{
    return {reinterpret_cast<const char *>(buffer_.data() + first_), TapeText::kRolledCells};
}

std::optional<std::pair<std::size_t, std::size_t>> WindowTape::touchedPositions() const
{
    if (blank_.size() != 1 || !touchedCellsClearOfEnds())
        return std::nullopt;
    return std::pair{static_cast<std::size_t>(touchedLow_ - first_ + 1),
                     static_cast<std::size_t>(touchedHigh_ - first_ + 1)};
}

Text WindowTape::tape() const
{
    Text whole = built_.str();
    const std::string_view rolled = cells();
    std::copy(rolled.begin(), rolled.end(), whole.begin());
    return whole;
}

} // namespace zam
