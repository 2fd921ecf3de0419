#include "machine/unbounded_tape.h"

#include "machine/machine.h"
#include "machine/tape.h"

namespace zam {

UnboundedTape::UnboundedTape(std::string_view blank, std::string_view tapeInput) : blank_(blank)
{
    // The cells around the head as "Load Type" builds them, the input from
    // the head onward; the buffer grows as the head goes.
    const auto inputSize = std::ssize(tapeInput);
    origin_ = head_ = lowest_ = highest_ = 2 * kMargin;
    buffer_.resize(static_cast<std::size_t>(inputSize + 4 * kMargin));
    fillBlank(buffer_, 0, std::ssize(buffer_), origin_);
    for (std::ptrdiff_t i = 0; i < inputSize; ++i)
        buffer_.data()[origin_ + i] = codeOf(tapeInput[static_cast<std::size_t>(i)]);
    inputEnd_ = origin_ + inputSize;
}

unsigned char UnboundedTape::blankAt(std::ptrdiff_t offset) const
{
    // The built tape repeats the blank from position 1.
    const auto size = std::ssize(blank_);
    const std::ptrdiff_t i = ((kHeadPosition - 1 + offset) % size + size) % size;
    return codeOf(blank_[static_cast<std::size_t>(i)]);
}

void UnboundedTape::fillBlank(std::vector<unsigned char> &cells, std::ptrdiff_t from,
                              std::ptrdiff_t to, std::ptrdiff_t origin) const
{
    for (std::ptrdiff_t i = from; i < to; ++i)
        cells.data()[i] = blankAt(i - origin);
}

void UnboundedTape::makeRoom()
{
    if (room() >= kMargin)
        return;
    // Doubling on the side that is short keeps the growth's copies linear
    // in the cells visited.
    const auto size = std::ssize(buffer_);
    const std::ptrdiff_t left = head_ < kMargin ? size : 0;
    const std::ptrdiff_t right = size - 1 - head_ < kMargin ? size : 0;
    std::vector<unsigned char> grown(static_cast<std::size_t>(size + left + right));
    const std::ptrdiff_t origin = origin_ + left;
    fillBlank(grown, 0, left, origin);
    std::copy(buffer_.begin(), buffer_.end(), grown.data() + left);
    fillBlank(grown, left + size, std::ssize(grown), origin);
    buffer_ = std::move(grown);
    origin_ = origin;
    head_ += left;
    lowest_ += left;
    highest_ += left;
    inputEnd_ += left;
}

std::uint64_t UnboundedTape::roomWithin(std::uint64_t mostCells) const
{
    // The cells visited stay within mostCells of the one farthest from the
    // head, on either side.
    const auto farthest = static_cast<std::uint64_t>(std::max(highest_ - head_, head_ - lowest_));
    return farthest < mostCells ? mostCells - 1 - farthest : 0;
}

bool UnboundedTape::atCellLimit(const CompiledProgram::Action *actions, const Control &at,
                                std::uint64_t mostCells) const
{
    if (static_cast<std::uint64_t>(highest_ - lowest_) + 1 < mostCells)
        return false;
    const unsigned c = buffer_.data()[head_];
    const unsigned code = c == kNoSymbolCode ? at.code : c;
    const std::int8_t move =
        actions[static_cast<std::size_t>(at.state) * CompiledProgram::kSymbols + code].move;
    return (move < 0 && head_ == lowest_) || (move > 0 && head_ == highest_);
}

void UnboundedTape::run(const CompiledProgram::Action *actions, Control &at, std::uint64_t steps,
                        std::uint64_t mostCells)
{
    // The head moves at most one cell a step, so that no more steps than
    // the room stay inside the buffer, and no more than roomWithin() inside
    // the limit; with none left, one step unless it is the one that would
    // go past.
    makeRoom();
    std::uint64_t most = std::min(steps, static_cast<std::uint64_t>(room()));
    if (const std::uint64_t within = roomWithin(mostCells); within < most) {
        if (within == 0 && atCellLimit(actions, at, mostCells))
            return;
        most = std::max<std::uint64_t>(within, 1);
    }
    Reach reach{head_, lowest_, highest_};
    NoEnds ends(buffer_.data());
    walk(actions, buffer_.data(), most, at, reach, ends);
    head_ = reach.head;
    lowest_ = reach.low;
    highest_ = reach.high;
}

unsigned char UnboundedTape::cell(std::size_t p) const
{
    const std::ptrdiff_t i = head_ + static_cast<std::ptrdiff_t>(p) - kHeadPosition;
    if (i >= 0 && i < std::ssize(buffer_))
        return buffer_.data()[i];
    return blankAt(i - origin_);
}

std::string_view UnboundedTape::cells() const
{
    const std::ptrdiff_t end = std::max(highest_ + 1, inputEnd_);
    return {reinterpret_cast<const char *>(buffer_.data() + lowest_),
            static_cast<std::size_t>(end - lowest_)};
}

} // namespace zam
