/*
 * Lays a stretch of text out as runs of equal blocks around the head, and reads any range of
 * offsets back as text. Both sides are stacks with the nearest run at the back, so laying pushes
 * from the far end inwards and reading walks from the back outwards. Block numbers are not stored
 * with the runs; they follow from index_ and the counts passed on the way.
 */
#include "machine/block_tape.h"

#include <algorithm>

namespace zam {
namespace {

// The block holding offset x: rounded towards minus infinity.
std::int64_t blockOf(std::int64_t x, int width)
{
    // Plain division would round towards zero and put -1 in block 0. With width 4, -1 and -4 give
    // block -1, and -5 gives -2.
    return x >= 0 ? x / width : -((-x + width - 1) / width);
}

} // namespace

BlockTape::BlockTape(int width, unsigned char blank) : width_(width), blank_(blank)
{
    for (int i = 0; i < width_; ++i)
        blankBlock_ = withCell(blankBlock_, i, blank_);
    current_ = blankBlock_;
}

void BlockTape::lay(std::string_view cells, std::int64_t first, std::int64_t head)
{
    left_.clear();
    right_.clear();
    index_ = blockOf(head, width_);
    const auto end = first + static_cast<std::int64_t>(cells.size());
    // Cells outside the text keep the blank, so a block the text only partly covers is filled up,
    // and a head away from the text gets blank blocks between.
    auto blockAt = [&](std::int64_t b) {
        Block block = blankBlock_;
        for (int i = 0; i < width_; ++i) {
            const std::int64_t x = b * width_ + i;
            if (x >= first && x < end)
                block = withCell(block, i, static_cast<unsigned char>(cells[x - first]));
        }
        return block;
    };
    current_ = blockAt(index_);
    if (cells.empty())
        return;
    // The farthest first, so that the nearest ends on top.
    for (std::int64_t b = blockOf(end - 1, width_); b > index_; --b)
        push(right_, blockAt(b), 1);
    for (std::int64_t b = blockOf(first, width_); b < index_; ++b)
        push(left_, blockAt(b), 1);
}
void BlockTape::writeBlock(Block b, std::int64_t index, std::int64_t first, std::int64_t last,
                           std::string &out) const
{
    for (int i = 0; i < width_; ++i) {
        const std::int64_t x = index * width_ + i;
        if (x >= first && x <= last)
            out[static_cast<std::size_t>(x - first)] = static_cast<char>(cellOf(b, i));
    }
}

void BlockTape::writeSide(const Side &side, int move, std::int64_t first, std::int64_t last,
                          std::string &out) const
{
    const std::int64_t lowest = blockOf(first, width_);
    const std::int64_t highest = blockOf(last, width_);
    std::int64_t next = index_ + move; // the nearest block of the next run
    for (auto run = side.rbegin(); run != side.rend(); ++run) {
        const auto count = static_cast<std::int64_t>(run->count);
        // With index_ 2, move -1 and a count of 3, next is 1 and far is -1; the following run
        // begins at -2.
        const std::int64_t far = next + move * (count - 1);
        // Clipping to the blocks asked for keeps a run with a huge count from being walked in
        // full.
        const std::int64_t low = std::max(std::min(next, far), lowest);
        const std::int64_t high = std::min(std::max(next, far), highest);
        for (std::int64_t b = low; b <= high; ++b)
            writeBlock(run->block, b, first, last, out);
        if ((move > 0 && far >= highest) || (move < 0 && far <= lowest))
            break;
        next = far + move;
    }
}

std::string BlockTape::cells(std::int64_t first, std::int64_t last) const
{
    // Blocks beyond the last runs are never written, so they must start out blank. `last` may be
    // no lower than first - 1, which gives an empty string.
    std::string out(static_cast<std::size_t>(last - first + 1), static_cast<char>(blank_));
    writeBlock(current_, index_, first, last, out);
    writeSide(right_, 1, first, last, out);
    writeSide(left_, -1, first, last, out);
    return out;
}

} // namespace zam
